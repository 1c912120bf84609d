"""How the Python tests start quorvel-cli: the command line they were given,
for example `wine-run.sh build/cli/quorvel-cli.exe` or just `build/cli/quorvel-cli`."""

import subprocess
import sys
import unittest

PROGRAM_COMMAND = []


def run(arguments):
    """The completed process, stdout and stderr as bytes."""
    return subprocess.run(PROGRAM_COMMAND + list(arguments), capture_output=True, timeout=120)


def main():
    if len(sys.argv) < 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM-COMMAND...")
    PROGRAM_COMMAND[:] = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
