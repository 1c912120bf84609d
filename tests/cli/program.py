"""How the Python tests start quorvel-cli: the command line they were given,
for example `wine-run.sh build/cli/quorvel-cli.exe` or just `build/cli/quorvel-cli`."""

import subprocess
import sys
import unittest

PROGRAM_COMMAND = []


def run(arguments, stdout=subprocess.PIPE):
    """The completed process, stdout (unless redirected) and stderr as bytes."""
    return subprocess.run(PROGRAM_COMMAND + list(arguments), stdout=stdout, stderr=subprocess.PIPE, timeout=120)


def is_run_under_wine():
    return bool(PROGRAM_COMMAND) and PROGRAM_COMMAND[0].endswith("wine-run.sh")


def main():
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM-COMMAND...")
    PROGRAM_COMMAND[:] = sys.argv[1:]
    # A line a case, so that the list of skipped tests can give each reason.
    unittest.main(argv=sys.argv[:1], verbosity=2)
