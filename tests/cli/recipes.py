"""The README's recipes for a split search, as the tests run them: the lines
of each shell block, and the list that they search."""

import os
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


def made_from(method, length, tick, first_digits="2"):
    """The first password of the first tick from `tick` on whose password
    begins with one of `first_digits`: a list of few first digits is swept
    by value, the quick way."""
    while True:
        completed = program.run(["--method", method, "--keys", "numbers", "--length", str(length), "--tick",
                                 str(tick)])
        assert completed.returncode == 0, completed.stderr
        password = completed.stdout.decode("ascii").strip()
        if password[0] in first_digits:
            return password
        tick += 1


def numbers_list():
    """Simple digits of 9 and 10 made by both methods, a few start states
    each, with a repeat, a blank line and a password never made, as a list
    written on Windows holds them: 6 passwords, 5 of them found."""
    made = [made_from(method, length, tick) for method, length, tick in
            [("lcg", 9, 1000), ("lcg", 9, 2000), ("bitshift", 10, 77), ("bitshift", 10, 7700), ("lcg", 10, 31337)]]
    return ("\r\n".join(made + [made[0], "", "99999a"]) + "\r\n").encode("ascii")


# A build with sanitizers is many times slower: there the searches of the
# tests that split one take one method.
SANITIZED = os.environ.get("QUORVEL_SANITIZED") == "1"

# What narrows the searches of a split: Simple digits, two threads a node.
NUMBERS = "--mode simple --keys numbers" + (" --method lcg" if SANITIZED else "")
NARROWING = NUMBERS + " --threads 2"
# The sweeps of the list for NUMBERS: two lengths, one method or two; and
# the passwords they find: those of the one method, or all but one.
NUMBERS_SWEEPS = 2 if SANITIZED else 4
NUMBERS_FOUND = 3 if SANITIZED else 5
