"""quorvel-cli --find as a process: planted passwords found with their tick and
position, lists from standard input, what needs no sweep, bad input, streams."""

import os
import subprocess
import unittest

import program

# Full sweeps of all 2^32 states: kept to a few, on the narrowest settings; a
# build with sanitizers, many times slower, runs only the one of the list.
SANITIZED = os.environ.get("QUORVEL_SANITIZED") == "1"
SIMPLE = ["--method", "lcg", "--mode", "simple", "--keys", "all", "--case"]
ADVANCED_NUMBERS = ["--method", "bitshift", "--mode", "advanced", "--keys", "numbers"]


def run(arguments, input_bytes=None, stdout=subprocess.PIPE, stderr=subprocess.PIPE):
    return subprocess.run(program.PROGRAM_COMMAND + list(arguments), input=input_bytes, stdout=stdout,
                          stderr=stderr, timeout=900)


def generated(arguments):
    """The passwords quorvel-cli generates, one per line."""
    completed = program.run(arguments + ["--lines"])
    assert completed.returncode == 0, completed.stderr
    return completed.stdout.decode("ascii").split("\n")[:-1]


def match_lines(stdout):
    return [line.split("\t") for line in stdout.decode("ascii").split("\n")[:-1]]


def settings_options(fields):
    """The generating options of an output line's method, mode, keys and case."""
    method, mode, keys, case = fields[1:5]
    options = ["--method", method, "--mode", mode, "--keys", keys]
    return options + (["--case"] if case == "case" else [])


class PlantedPasswords(unittest.TestCase):
    def check_found(self, password, options, tick, position, length):
        completed = run(["--find"] + options + [password])
        self.assertEqual(completed.returncode, 0, completed.stderr)
        lines = match_lines(completed.stdout)
        self.assertIn([password] + lines[0][1:5] + [str(tick), str(position)], lines)
        for fields in lines:
            self.assertEqual(len(fields), 7, fields)
            self.assertEqual(fields[0], password)
            self.assertTrue(1 <= int(fields[6]) <= 60, fields)
        # Some of the pairs, generated again, give the password at their position.
        for fields in lines[:3] + lines[-2:]:
            again = generated(settings_options(fields) + ["--length", str(length), "--count", "60",
                                                          "--tick", fields[5]])
            self.assertEqual(again[int(fields[6]) - 1], password, fields)
        summary = completed.stderr.decode("ascii")
        self.assertTrue(summary.startswith("quorvel-cli: 1 password(s): 1 found"), summary)
        self.assertEqual(summary.count("\n"), 1, summary)
        return lines

    @unittest.skipIf(SANITIZED, "a full sweep; the list test makes one")
    def test_simple_password_at_every_position(self):
        tick = 3141592653
        passwords = generated(SIMPLE + ["--length", "11", "--count", "3", "--tick", str(tick)])
        lines = self.check_found(passwords[2], SIMPLE, tick, 3, 11)
        # In Simple mode every start state stands at each position once.
        self.assertEqual(sorted(int(fields[6]) for fields in lines), list(range(1, 61)))
        self.assertEqual(lines[0][1:5], ["lcg", "simple", "all", "case"])

    def test_advanced_password_far_into_a_generation(self):
        if program.is_run_under_wine() or SANITIZED:
            self.skipTest("one full Advanced sweep is enough, on the host")
        tick = 271828
        passwords = generated(ADVANCED_NUMBERS + ["--length", "14", "--count", "60", "--tick", str(tick)])
        lines = self.check_found(passwords[44], ADVANCED_NUMBERS, tick, 45, 14)
        self.assertEqual(lines[0][1:5], ["bitshift", "advanced", "numbers", "any"])


class NoSweepNeeded(unittest.TestCase):
    def test_characters_no_window_or_sequence_holds(self):
        for password in ['abc"defg', "abcdefgh?", "{}{}"]:
            with self.subTest(password):
                completed = run(["--find", password])
                self.assertEqual(completed.returncode, 0, completed.stderr)
                self.assertEqual(completed.stdout, (password + "\tnot found\n").encode())
                self.assertIn(b"0 combination(s) searched", completed.stderr)

    def test_an_order_no_advanced_walk_has(self):
        # An Advanced walk over the digits alternates even and odd ones.
        completed = run(["--find", "--mode", "advanced", "--keys", "numbers", "0246"])
        self.assertEqual(completed.returncode, 0, completed.stderr)
        self.assertEqual(completed.stdout, b"0246\tnot found\n")
        self.assertIn(b"0 combination(s) searched", completed.stderr)


class Lists(unittest.TestCase):
    def test_standard_input_with_repeats_blank_lines_and_carriage_returns(self):
        tick = 1000
        first, second = generated(SIMPLE + ["--length", "9", "--count", "2", "--tick", str(tick)])
        text = f"{second}\r\n\n{first}\n{second}\nzz?zzzzz\n\n".encode()
        completed = run(["--find"] + SIMPLE + ["-"], input_bytes=text)
        self.assertEqual(completed.returncode, 0, completed.stderr)
        lines = match_lines(completed.stdout)
        # Each password once, in the order first given, its matches together.
        order = []
        for fields in lines:
            if not order or order[-1] != fields[0]:
                order.append(fields[0])
        self.assertEqual(order, [second, first, "zz?zzzzz"])
        self.assertIn([second, "lcg", "simple", "all", "case", str(tick), "2"], lines)
        self.assertIn([first, "lcg", "simple", "all", "case", str(tick), "1"], lines)
        self.assertEqual(lines[-1], ["zz?zzzzz", "not found"])
        self.assertTrue(completed.stderr.startswith(b"quorvel-cli: 3 password(s): 2 found"), completed.stderr)


class BadInput(unittest.TestCase):
    CASES = [
        (["--find"], None, "needs passwords"),
        (["--find", "--method", "system", "abcdefgh"], None, "--method system"),
        (["--find", "--method", "xorshift", "abcdefgh"], None, "lcg|bitshift"),
        (["--find", "--mode", "expert", "abcdefgh"], None, "simple|advanced"),
        (["--find", "--keys", "symbols", "abcdefgh"], None, "all|numbers|letters|numbers-letters"),
        (["--find", "--tick", "5", "abcdefgh"], None, "--tick does not go with --find"),
        (["--find", "--bogus", "abcdefgh"], None, "--bogus"),
        (["--find", "-h", "abcdefgh"], None, "-h does not go with --find"),
        (["--quiet", "--tick", "5"], None, "--quiet goes only with --find"),
        (["--find", "abc"], None, "has 3 characters"),
        (["--find", "a" * 35], None, "has 35 characters"),
        (["--find", "abc\u00e9defg"], None, "not printable ASCII"),
        (["--find", "-", "abcdefgh"], None, "not both"),
        (["--find", "-"], b"abcdefgh\nabc\n", "standard input, line 2: password 'abc'"),
        (["--find", "-"], b"abcd\tefgh\n", "abcd\\tefgh"),
    ]

    def test_exit_2_with_one_line(self):
        for arguments, input_bytes, expected in self.CASES:
            with self.subTest(" ".join(arguments)):
                completed = run(arguments, input_bytes=input_bytes)
                self.assertEqual(completed.returncode, 2, completed.stderr)
                self.assertEqual(completed.stdout, b"")
                message = completed.stderr.decode("ascii", "replace")
                self.assertTrue(message.startswith("quorvel-cli: "), message)
                self.assertEqual(message.count("\n"), 1, message)
                self.assertIn(expected, message)


class Streams(unittest.TestCase):
    def test_quiet_writes_nothing_on_standard_error(self):
        completed = run(["--find", "--quiet", "abc?defg"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))

    def test_after_double_dash_every_argument_is_a_password(self):
        completed = run(["--find", "--quiet", "--", "--quiet?", "-"])
        self.assertEqual(completed.returncode, 2)
        self.assertIn(b"password '-' has 1 characters", completed.stderr)
        completed = run(["--find", "--quiet", "--", "--mode??"])
        self.assertEqual((completed.returncode, completed.stdout), (0, b"--mode??\tnot found\n"))

    @unittest.skipUnless(os.path.exists("/dev/full"), "needs /dev/full, a device that is always full")
    def test_output_that_cannot_be_written(self):
        with open("/dev/full", "wb") as full:
            completed = run(["--find", "abc?defg"], stdout=full)
        self.assertEqual(completed.returncode, 1)
        self.assertIn(b"cannot write the matches", completed.stderr)

    def test_progress_bar_on_a_terminal(self):
        # Wine's console draws the bar with escape sequences of its own.
        if program.is_run_under_wine() or os.name != "posix" or SANITIZED:
            self.skipTest("a terminal of the host")
        import pty
        main, terminal = pty.openpty()
        try:
            completed = run(["--find"] + SIMPLE + ["bcdefghijk"], stderr=terminal)
            os.close(terminal)
            terminal = None
            shown = b""
            while True:
                try:
                    block = os.read(main, 65536)
                except OSError:
                    break
                if not block:
                    break
                shown += block
        finally:
            if terminal is not None:
                os.close(terminal)
            os.close(main)
        self.assertEqual(completed.returncode, 0)
        self.assertIn(b"\r[", shown)
        self.assertIn(b"%", shown)
        self.assertIn(b"quorvel-cli: 1 password(s)", shown)


if __name__ == "__main__":
    program.main()
