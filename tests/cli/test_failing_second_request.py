"""quorvel-cli built with a system random source that answers its first request
and fails from the second on, always with the same bytes: the first request
holds every value a generation without rules draws, so those still work; rules
that then need more values stop the program with a message and an empty
standard output."""

import unittest

import program


def failed_quietly(test, completed):
    test.assertEqual(completed.returncode, 1)
    test.assertEqual(completed.stdout, b"")
    message = completed.stderr.decode("ascii").replace("\r\n", "\n")  # stderr is text on Windows
    test.assertTrue(message.startswith("quorvel-cli: the system's random source failed ("), message)
    test.assertEqual(message.count("\n"), 1, message)


class FailingSecondRequest(unittest.TestCase):
    def test_one_request_is_enough_without_rules(self):
        # Without the rule of every class, which the system method has by default.
        completed = program.run(["--length", "34", "--count", "60", "--no-every-class"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        # Every value the same: every character too.
        lines = completed.stdout.decode("ascii").splitlines()
        self.assertEqual(len(lines), 60)
        self.assertEqual(len(set("".join(lines))), 1)

    def test_one_request_is_enough_for_passphrases(self):
        # Every value the same, and one that picks a word: every word too.
        completed = program.run(["--words", "64", "--count", "60"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        lines = completed.stdout.decode("ascii").splitlines()
        self.assertEqual(len(lines), 60)
        self.assertEqual(len(set(" ".join(lines).split(" "))), 1)

    def test_rules_that_need_more_values_write_nothing(self):
        character = program.run(["--count", "1", "--no-every-class"]).stdout.decode("ascii")[0]
        # That character excluded, every draw is drawn again; with every class
        # asked for, no password of one character is ever whole.
        for rules in (["--exclude", character], ["--every-class"], ["--count", "60", "--every-class"]):
            with self.subTest(" ".join(rules)):
                failed_quietly(self, program.run(rules))


    def test_a_long_run_writes_what_it_made_and_says_how_many(self):
        # Beyond the desktop program's counts the passwords are written as they
        # are made: those of the first request's values are written, then the
        # failure, with their number.
        completed = program.run(["--count", "100000", "--no-every-class"])
        self.assertEqual(completed.returncode, 1)
        written = completed.stdout.decode("ascii").splitlines()
        self.assertTrue(0 < len(written) < 100000, len(written))
        self.assertEqual({len(line) for line in written}, {16})
        message = completed.stderr.decode("ascii").replace("\r\n", "\n")
        self.assertTrue(message.startswith("quorvel-cli: the system's random source failed ("), message)
        self.assertTrue(message.endswith(f") after {len(written)} passwords, which were written\n"), message)
        self.assertEqual(message.count("\n"), 1, message)


if __name__ == "__main__":
    program.main()
