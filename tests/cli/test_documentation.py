"""The man page and the bash completion against the program's own --help: every
option and every named value in all three, the completion offering them as a
shell would ask, the characters of each key set, and the man page free of
formatting warnings. The examples of the man page and the README whose output
is fixed give that output."""

import os
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import program
import quorvel_model as model

ROOT = Path(__file__).resolve().parents[2]
PACKAGING = ROOT / "packaging"
MAN_PAGE = PACKAGING / "quorvel-cli.1"
README = ROOT / "README.md"
COMPLETION = PACKAGING / "quorvel-cli.bash-completion"


def usage():
    completed = program.run(["--help"])
    assert completed.returncode == 0, completed.stderr
    return completed.stdout.decode("ascii")


# An option cut short, as the help and the man page show that it may be.
SHORTENED = {"--len": "--length"}


def options_in(text):
    """The options that `text` names: each --name whole, and of a short option
    with its value attached or a bundle of them (-L16, -B1) the first letter."""
    return set(re.findall(r"(?<![\w-])(--[a-zA-Z][\w-]*|-[a-zA-Z0-9])", text)) - set(SHORTENED)


def named_values(text):
    """{option: [values]} for the options whose usage lists names like a|b|c."""
    return {option: values.split("|") for option, values in re.findall(r"(--\w+) ([\w-]+(?:\|[\w-]+)+)", text)}


def complete(*words):
    """What the completion offers for the command line `words`, the last being completed."""
    return [word for line in complete_lines(*words) for word in line.split()]


def complete_lines(*words):
    """The same, one offer a line, as the shell takes them."""
    script = f"""
        source {COMPLETION}
        COMP_WORDS=({" ".join(repr(word) for word in ("quorvel-cli",) + words)})
        COMP_CWORD={len(words)}
        _quorvel_cli
        printf '%s\\n' "${{COMPREPLY[@]}}"
    """
    # The completion asks the program for its help, as quorvel-cli on the path.
    path = os.path.dirname(os.path.abspath(program.PROGRAM_COMMAND[-1])) + os.pathsep + os.environ.get("PATH", "")
    completed = subprocess.run(["bash", "--norc", "--noprofile", "-c", script], capture_output=True, text=True,
                               check=True, env=dict(os.environ, PATH=path))
    return completed.stdout.splitlines()


def characters_listed(listing):
    """The characters of a listing like "4 b-z A-Z and the space"."""
    characters = set(" ") if listing.endswith(" and the space") else set()
    for word in listing.removesuffix(" and the space").split(" "):
        if len(word) == 3 and word[1] == "-" and word[0].isalnum():
            characters |= {chr(code) for code in range(ord(word[0]), ord(word[2]) + 1)}
        else:
            characters |= set(word)
    return characters


def shown_runs(text, indent):
    """(arguments, output) of each example run in `text` whose output is fixed: a
    line "$ quorvel-cli ..." (continued after a backslash) with --tick or
    --strength, or one that fails, and the output lines after it."""
    lines = text.splitlines()
    for at, line in enumerate(lines):
        if not line.startswith(indent + "$ quorvel-cli "):
            continue
        command = line[len(indent) + 2:]
        while command.endswith("\\"):
            at += 1
            command = command[:-1] + lines[at].strip()
        output = []
        for following in lines[at + 1:]:
            if not following.startswith(indent) or following.startswith(indent + "$") or following == ".fi":
                break
            output.append(following[len(indent):])
        arguments = shlex.split(command)[1:]  # as a shell hands them over, quotes taken away
        fails = bool(output) and output[0].startswith("quorvel-cli: ")
        if ("--tick" in arguments or "--strength" in arguments or fails) and "--find" not in arguments:
            yield arguments, "".join(line + "\n" for line in output)


class Documentation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.usage = usage()
        # The manual page's text as it reads: roff's escaped hyphens and backslashes plain.
        cls.man = MAN_PAGE.read_text(encoding="ascii").replace("\\-", "-").replace("\\\\", "\\")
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

    def test_shortened_options_are_examples_that_work(self):
        for shortened, option in SHORTENED.items():
            with self.subTest(shortened):
                self.assertIn(shortened, self.usage)
                self.assertIn(option, options_in(self.usage))
                self.assertEqual([name for name in options_in(self.usage) if name.startswith(shortened)], [option])
                self.assertEqual(program.run([shortened, "12", "--strength"]).stdout,
                                 program.run([option, "12", "--strength"]).stdout)

    def test_completion_offers_the_numbers_the_help_allows(self):
        for option, short in (("--length", "-L"), ("--count", "-N"), ("--words", "-W")):
            with self.subTest(option):
                lowest, highest = re.search(rf"^  {short}, {option} N .*?(\d+) to (\d+)", self.usage,
                                            re.MULTILINE).groups()
                numbers = [str(number) for number in range(int(lowest), int(highest) + 1)]
                self.assertEqual(complete(option, ""), numbers)
                self.assertEqual(complete(short, ""), numbers)

    def test_completion_as_a_shell_asks(self):
        self.assertEqual(complete("--le"), ["--length"])
        self.assertEqual(complete("--method", "b"), ["bitshift"])
        # bash hands "--length=3" over as three words.
        self.assertEqual(complete("--length", "=", "3"), ["30", "31", "32", "33", "34"])
        self.assertEqual(complete("--count", "="), [str(count) for count in range(1, 61)])
        self.assertEqual(complete("--tick", ""), [])
        self.assertEqual(complete("--exclude", ""), [])
        self.assertEqual(complete("-r", ""), [])
        self.assertEqual(complete("--no-l"), ["--no-lookalikes"])
        self.assertEqual(complete("--no-e"), ["--no-every-class"])
        self.assertEqual(complete("--min-"), ["--min-digits", "--min-lower", "--min-upper", "--min-symbols"])
        self.assertEqual(complete("--symbols", ""), [])
        self.assertEqual(complete("--characters", ""), [])
        self.assertEqual(complete("--min-upper", ""), [])
        self.assertEqual(complete("--wo"), ["--words", "--wordlist"])
        self.assertEqual(complete("-L", "1"), ["10", "11", "12", "13", "14", "15", "16", "17", "18", "19"])
        self.assertEqual(complete("--separator", ""), [])

    def test_completion_offers_files_for_a_word_list(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("words one.txt", "words-two.txt", "other.txt"):
                Path(folder, name).write_text("a\nb\n")
            for option in ("--wordlist", "-w"):
                with self.subTest(option):
                    self.assertEqual(sorted(complete_lines(option, os.path.join(folder, "wo"))),
                                     [os.path.join(folder, "words one.txt"), os.path.join(folder, "words-two.txt")])

    def test_key_sets_listed_with_their_characters(self):
        # "  all               0-9 a-z ..." and below it "  ... with --case: ...".
        listing = self.usage.split("key set in Simple mode")[1].split("\nAdvanced mode")[0].splitlines()[1:]
        listed = {}
        for line in listing:
            name, _, characters = line.strip().partition(" ")
            if name == "with":
                listed[(keys, True)] = characters.strip().removeprefix("--case: ")
            else:
                keys = name
                listed[(keys, False)] = listed[(keys, True)] = characters.strip()
        for key_set, name in model.KEY_SET_NAMES.items():
            for with_case in (False, True):
                settings = dict(model.CLI_START_SETTINGS, key_set=key_set,
                                case_option=model.CASE_SENSITIVE if with_case else model.NOT_CASE_SENSITIVE)
                with self.subTest(name, with_case=with_case):
                    self.assertEqual(characters_listed(listed[(name, with_case)]),
                                     set(model.characters_of(model.select_composer(settings))))
        for line in listing:
            self.assertIn(line, self.man)

    def test_examples_give_the_output_they_show(self):
        examples = list(shown_runs(self.man.split(".SH EXAMPLES")[1], "")) + list(
            shown_runs(README.read_text(encoding="utf-8"), "    "))
        self.assertGreaterEqual(len(examples), 5)
        for arguments, shown in examples:
            with self.subTest(" ".join(arguments)):
                completed = program.run(arguments)
                output = completed.stdout if completed.returncode == 0 else completed.stderr
                self.assertEqual(output.decode("ascii"), shown)

    @unittest.skipUnless(shutil.which("groff"), "needs groff")
    def test_man_page_formats_without_warnings(self):
        completed = subprocess.run(["groff", "-man", "-ww", "-z", str(MAN_PAGE)], capture_output=True, text=True)
        self.assertEqual((completed.returncode, completed.stderr), (0, ""))


if __name__ == "__main__":
    program.main()
