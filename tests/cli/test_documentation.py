"""The man page and the bash completion against the program's own --help: every
option and every named value in all three, the completion offering them as a
shell would ask, and the man page free of formatting warnings."""

import re
import shutil
import subprocess
import unittest
from pathlib import Path

import program

PACKAGING = Path(__file__).resolve().parents[2] / "packaging"
MAN_PAGE = PACKAGING / "quorvel-cli.1"
COMPLETION = PACKAGING / "quorvel-cli.bash-completion"


def usage():
    completed = program.run(["--help"])
    assert completed.returncode == 0, completed.stderr
    return completed.stdout.decode("ascii")


def options_in(text):
    return set(re.findall(r"(?<![\w-])(--?[a-zA-Z][\w-]*)", text))


def named_values(text):
    """{option: [values]} for the options whose usage lists names like a|b|c."""
    return {option: values.split("|") for option, values in re.findall(r"(--\w+) ([\w-]+(?:\|[\w-]+)+)", text)}


def complete(*words):
    """What the completion offers for the command line `words`, the last being completed."""
    script = f"""
        source {COMPLETION}
        COMP_WORDS=({" ".join(repr(word) for word in ("quorvel-cli",) + words)})
        COMP_CWORD={len(words)}
        _quorvel_cli
        printf '%s\\n' "${{COMPREPLY[@]}}"
    """
    completed = subprocess.run(["bash", "--norc", "--noprofile", "-c", script], capture_output=True, text=True,
                               check=True)
    return completed.stdout.split()


class Documentation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.usage = usage()
        cls.man = MAN_PAGE.read_text(encoding="ascii").replace("\\-", "-")
        cls.completion = COMPLETION.read_text(encoding="ascii")

    def test_every_option_and_value(self):
        options = options_in(self.usage)
        self.assertGreaterEqual(len(options), 13, options)
        self.assertEqual(options_in(self.man.split(".SH OPTIONS")[1].split(".SH")[0]), options)
        self.assertEqual(set(complete("")), options)
        for option, values in named_values(self.usage).items():
            with self.subTest(option):
                self.assertEqual(complete(option, ""), values)
                self.assertIn(f"{option} \" \" {'|'.join(values)}", self.man.replace(" | ", "|"))

    def test_completion_as_a_shell_asks(self):
        self.assertEqual(complete("--le"), ["--length"])
        self.assertEqual(complete("--method", "b"), ["bitshift"])
        # bash hands "--length=3" over as three words.
        self.assertEqual(complete("--length", "=", "3"), ["30", "31", "32", "33", "34"])
        self.assertEqual(complete("--count", "="), [str(count) for count in range(1, 61)])
        self.assertEqual(complete("--tick", ""), [])

    @unittest.skipUnless(shutil.which("groff"), "needs groff")
    def test_man_page_formats_without_warnings(self):
        completed = subprocess.run(["groff", "-man", "-ww", "-z", str(MAN_PAGE)], capture_output=True, text=True)
        self.assertEqual((completed.returncode, completed.stderr), (0, ""))


if __name__ == "__main__":
    program.main()
