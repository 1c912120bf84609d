"""quorvel-cli as a process: exit status and streams for good and bad command lines."""

import os
import signal
import subprocess
import unittest

import program
import quorvel_model as model

LENGTHS = "a whole number from 4 to 1024"
QUANTITIES = "a whole number from 1 to 1000000"
# The desktop program's, which lcg, bitshift and Advanced mode keep.
DESKTOP_LENGTHS = "a whole number from 4 to 34 with lcg, bitshift and Advanced mode"
OPTIONS = ["--method", "--mode", "--keys", "--length", "-L", "--count", "-N", "--tick", "--exclude", "-x", "-r",
           "--symbols", "--characters", "--min-digits", "--min-lower", "--min-upper", "--min-symbols", "--words", "-W",
           "--separator", "-d", "--wordlist", "-w", "--case", "--no-case", "-A", "--lines", "-1", "--text",
           "--no-lookalikes", "-B", "--every-class", "--no-every-class", "--strength", "--help", "-h", "--version",
           "-V"]
# The desktop program's start values, which quorvel-cli no longer starts with.
DESKTOP_START = ["--mode", "advanced", "--keys", "numbers-letters", "--no-case", "--length", "4", "--count", "2"]
RULES = "--exclude, --no-lookalikes and --every-class"

BAD_COMMAND_LINES = [
    (["--bogus"], " ".join(OPTIONS)),
    (["--length"], LENGTHS),
    (["--length", "35", "--tick", "1"], DESKTOP_LENGTHS),
    (["--length", "1025"], LENGTHS),
    (["--count", "61", "--mode", "advanced"], "a whole number from 1 to 60 with lcg, bitshift and Advanced mode"),
    (["--length=abc"], LENGTHS),
    (["--count", "0"], QUANTITIES),
    (["--count", "-2"], QUANTITIES),
    (["--tick", "4294967296"], "0 to 4294967295"),
    (["--tick", "-1"], "0 to 4294967295"),
    (["--method", "xorshift"], "system|lcg|bitshift"),
    (["--method", "system", "--tick", "5"], "--method system"),
    # An echoed value keeps the message on one line.
    (["--length", "1\n2"], "'1\\n2'"),
    (["--keys", "x" * 500], "'" + "x" * 40 + "...'"),
    (["--mode", "expert"], "simple|advanced"),
    (["--keys", "symbols"], "all|numbers|letters|numbers-letters"),
    # Character rules want the system method in Simple mode, and something left to draw.
    (["--tick", "1000", "--no-lookalikes"], RULES + " go only with the system method"),
    (["--mode", "advanced", "--every-class"], RULES + " go only with Simple mode"),
    (["--keys", "numbers", "--exclude", "123456789"], "leave 1 character(s) of --keys numbers"),
    (["--keys", "letters", "--every-class", "--exclude", "bcdefghijklmnopqrstuvwxyz"],
     "--every-class asks for lower-case letters with --keys letters --case"),
    # The user's characters and minimum counts.
    (["--symbols", "ab"], "legal: symbols, printable ASCII characters but digits and letters"),
    (["--characters", "a\x7fb"], "'a\\x7fb' for --characters; legal: printable ASCII characters"),
    (["--characters", "x"], "--characters needs at least 2 different characters"),
    (["--tick", "1", "--min-digits", "2"], "the minimum counts (--min-digits and the like) go only with the system"),
    (["--min-digits", "9", "--min-upper", "9"], "the minimum counts add up to 18, more than --length 16"),
    (["--min-symbols", "1"], "--min-symbols asks for symbols, but the characters of --keys numbers-letters --case"),
    # Short options, prefixes and pwgen's operands.
    (["-l16"], "-l is not an option; the length is -L N or --length N"),
    (["--wo", "6"], "option '--wo' is ambiguous; it could be --words or --wordlist"),
    (["16", "3", "1"], "'1' is one argument too many"),
    (["sixteen"], "'sixteen' is not an option, nor a LENGTH (a whole number from 4 to 1024); options: "),
    (["-W", "6", "-L", "8"], "-L does not go with --words"),
    (["--separator", "-"], "--separator goes only with --words N"),
]


class BadCommandLines(unittest.TestCase):
    def test_exit_2_with_one_line_naming_what_is_legal(self):
        for arguments, legal in BAD_COMMAND_LINES:
            with self.subTest(" ".join(arguments)):
                completed = program.run(arguments)
                self.assertEqual(completed.returncode, 2)
                self.assertEqual(completed.stdout, b"")
                message = completed.stderr.decode("ascii")
                self.assertTrue(message.startswith("quorvel-cli: "), message)
                self.assertTrue(message.endswith("\n"), message)
                self.assertEqual(message.count("\n"), 1, message)
                self.assertIn(legal, message)


class OutputThatCannotBeWritten(unittest.TestCase):
    @unittest.skipUnless(os.path.exists("/dev/full"), "needs /dev/full, a device that is always full")
    def test_exit_1_with_a_message(self):
        for arguments, what in [(["--tick", "1000"], "the passwords"), ([], "the passwords"),
                                (["--count", "100000"], "the passwords"), (["--characters", "ab"], "the passwords"),
                                (["--help"], "the help"), (["-V"], "the version"),
                                (["--strength"], "the strength figures"), (["-W", "6"], "the passwords"),
                                (["-W", "6", "--strength"], "the strength figures")]:
            with self.subTest(" ".join(arguments)), open("/dev/full", "wb") as full:
                completed = program.run(arguments, stdout=full)
                self.assertEqual(completed.returncode, 1)
                message = completed.stderr.decode("ascii")
                self.assertTrue(message.startswith(f"quorvel-cli: cannot write {what}: "), message)
                self.assertEqual(message.count("\n"), 1, message)


class NonAsciiArguments(unittest.TestCase):
    def test_are_escaped_in_the_message(self):
        # Windows hands the program its arguments in its code page, which has
        # these two characters: the bytes that arrive differ, but every one
        # outside printable ASCII is escaped.
        for arguments in (["--keys", "caf\u00e9"], ["\u2014length", "12"]):
            with self.subTest(" ".join(arguments)):
                completed = program.run(arguments)
                self.assertEqual((completed.returncode, completed.stdout), (2, b""))
                message = completed.stderr.decode("ascii")
                self.assertEqual(message.count("\n"), 1, message)
                self.assertIn("\\x", message)
        if not program.is_run_under_wine():
            completed = program.run(["--length", "\ufeff12"])
            self.assertIn(b"invalid value '\\xef\\xbb\\xbf12' for --length", completed.stderr)


def run_to_a_reader_that_has_gone(arguments, sigpipe_ignored=False):
    """The program writing into a pipe whose reading end is closed before it starts."""
    reading, writing = os.pipe()
    os.close(reading)
    try:
        return subprocess.run(program.PROGRAM_COMMAND + arguments, stdout=writing, stderr=subprocess.PIPE,
                              timeout=120, preexec_fn=ignore_sigpipe if sigpipe_ignored else None)
    finally:
        os.close(writing)


def ignore_sigpipe():
    signal.signal(signal.SIGPIPE, signal.SIG_IGN)


class ReaderThatGoesAway(unittest.TestCase):
    """| head: the help and the passwords end without a word, on Windows as SIGPIPE
    ends them on POSIX systems; --find says that it stopped and exits 1."""

    GENERATIONS = [["--help"], ["-V"], ["--count", "60", "--length", "34"], ["--tick", "5", "-N", "60"],
                   ["--words", "6", "-N", "60"], ["--strength"], ["--count", "100000"], ["-W", "4", "-N", "100000"]]

    def test_ends_the_help_and_the_passwords_quietly(self):
        # Natively SIGPIPE ends the program; Windows has no SIGPIPE and quorvel-cli.exe exits 141.
        expected = 141 if program.is_run_under_wine() else -signal.SIGPIPE
        for arguments in self.GENERATIONS:
            with self.subTest(" ".join(arguments)):
                completed = run_to_a_reader_that_has_gone(arguments)
                self.assertEqual((completed.returncode, completed.stderr), (expected, b""))

    @unittest.skipIf(program.is_run_under_wine(), "Windows has no SIGPIPE")
    def test_ends_them_quietly_with_141_where_sigpipe_is_ignored(self):
        for arguments in self.GENERATIONS:
            with self.subTest(" ".join(arguments)):
                completed = run_to_a_reader_that_has_gone(arguments, sigpipe_ignored=True)
                self.assertEqual((completed.returncode, completed.stderr), (141, b""))

    def test_find_stops_and_says_so(self):
        completed = run_to_a_reader_that_has_gone(["--find", "--method", "lcg", "--mode", "simple", "--keys",
                                                   "numbers", "--no-case", "--quiet", "1234"])
        self.assertEqual(completed.returncode, 1)
        message = completed.stderr.decode("ascii").replace("\r\n", "\n")  # stderr is text on Windows
        self.assertEqual(message, "quorvel-cli: cannot write the matches: Broken pipe\n")


class GoodCommandLines(unittest.TestCase):
    def test_help(self):
        for option in ("--help", "-h"):
            with self.subTest(option):
                completed = program.run([option])
                self.assertEqual((completed.returncode, completed.stderr), (0, b""))
                usage = completed.stdout.decode("ascii")
                self.assertTrue(usage.startswith("Usage: quorvel-cli"), usage)
                for name in OPTIONS:
                    self.assertIn(name, usage)
                self.assertNotIn("\r", usage)

    def test_version(self):
        for option in ("--version", "-V"):
            with self.subTest(option):
                completed = program.run([option])
                self.assertEqual((completed.returncode, completed.stderr), (0, b""))
                self.assertEqual(completed.stdout, f"quorvel-cli {os.environ['QUORVEL_VERSION']}\n".encode())

    def test_desktop_start_values_at_tick_1000(self):
        # The two passwords the engine gives for the desktop program's start values and this tick.
        completed = program.run(DESKTOP_START + ["--tick", "1000", "--text"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        self.assertEqual(completed.stdout, b"29m7      abg9      \n")

    def test_each_password_on_its_own_line_by_default_and_with_lines(self):
        for output in ([], ["--lines"], ["--text", "--lines"]):
            with self.subTest(" ".join(output)):
                completed = program.run(DESKTOP_START + ["--tick", "1000"] + output)
                self.assertEqual((completed.returncode, completed.stderr), (0, b""))
                self.assertEqual(completed.stdout, b"29m7\nabg9\n")

    def test_a_tick_alone_gives_one_password_of_quorvel_cli_start_values(self):
        settings = model.CLI_START_SETTINGS
        completed = program.run(["--tick", "1000"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        self.assertEqual(completed.stdout, model.cli_output(settings, 1000, one_per_line=True))
        self.assertEqual(len(completed.stdout), 16 + 1)

    def test_lines_keeps_spaces_inside_passwords(self):
        # Tick 123456789 puts a space inside a password of this case (see the golden files).
        settings = dict(model.START_SETTINGS, mode=model.SIMPLE, key_set=model.ALL_KEYBOARD,
                        case_option=model.CASE_SENSITIVE, length=30, quantity=10)
        completed = program.run(model.cli_arguments(settings, 123456789, one_per_line=True))
        lines = completed.stdout.decode("ascii").split("\n")
        self.assertEqual(lines[-1], "")
        self.assertEqual([len(line) for line in lines[:-1]], [30] * 10)
        self.assertTrue(any(" " in line for line in lines), lines)

    def test_count_1(self):
        completed = program.run(DESKTOP_START + ["--tick", "1000", "--count", "1", "--text"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        self.assertEqual(completed.stdout, b"29m7      \n")

    def test_lcg_without_a_tick_reads_the_system_clock(self):
        completed = program.run(["--method", "lcg", "--keys", "numbers", "--length", "34", "--count", "60", "--text"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        text = completed.stdout.decode("ascii")
        self.assertEqual(len(text), 60 * 40 + 1)
        self.assertEqual(text[-7:], " " * 6 + "\n")
        self.assertTrue(text.replace(" ", "").strip().isdigit(), text)


if __name__ == "__main__":
    program.main()
