"""The README's recipes for a split search, as the tests run them: the lines
of each shell block, and the list that they search."""

import re
from pathlib import Path

import program

README = Path(__file__).resolve().parents[2] / "README.md"


def readme_block(first_words):
    """The README's indented shell block whose first command begins with
    `first_words`, its continued lines joined, one command a line."""
    lines = README.read_text(encoding="utf-8").splitlines()
    start = next(at for at, line in enumerate(lines) if line.startswith("    " + first_words))
    block = []
    for line in lines[start:]:
        if not line.startswith("    "):
            break
        block.append(line[4:])
    return re.sub(r"\\\n\s*", "", "\n".join(block)).splitlines()


def narrowed(command, options):
    """The command with --find's options narrowed, so each node runs a few seconds."""
    assert "quorvel-cli --find " in command, command
    return command.replace("quorvel-cli --find ", "quorvel-cli --find " + options + " ")


def numbers_list():
    """Simple digits made by both methods, of two lengths, one never made, and
    the lines of a list written on Windows."""
    made = []
    for method, length, tick in [("lcg", 6, 1000), ("bitshift", 7, 77), ("lcg", 7, 31337)]:
        completed = program.run(["--method", method, "--keys", "numbers", "--length", str(length), "--count", "2",
                                 "--tick", str(tick)])
        assert completed.returncode == 0, completed.stderr
        made += completed.stdout.decode("ascii").split()
    return ("\r\n".join(made + ["99999a"]) + "\r\n").encode("ascii")


# What narrows the recipes' searches: Simple digits only, two threads a node.
NARROWING = "--mode simple --keys numbers --threads 2"
