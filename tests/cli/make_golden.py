"""Writes the golden outputs of quorvel-cli from the reference model.

Run it after a deliberate change of the passwords, then review the difference:
    python3 tests/cli/make_golden.py
"""

import quorvel_model as model
from golden_cases import CASES, GOLDEN_FOLDER, golden_path


def main():
    GOLDEN_FOLDER.mkdir(exist_ok=True)
    for entry in CASES:
        output = model.cli_output(entry["settings"], entry["tick"], entry["lines"])
        golden_path(entry).write_bytes(output)
        print(f"{golden_path(entry).name}: quorvel-cli {' '.join(entry['arguments'])}")


if __name__ == "__main__":
    main()
