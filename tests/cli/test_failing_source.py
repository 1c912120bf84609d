"""quorvel-cli built with a system random source that always fails: the
program says so, writes nothing to stdout and exits 1, for passwords and
passphrases alike; the seeded methods, which do not use the source, still
work, and so does --strength, which draws nothing."""

import unittest

import program


class FailingSystemSource(unittest.TestCase):
    def test_exit_1_with_a_message_and_no_passwords(self):
        for arguments in ([], ["--method", "system", "--mode", "simple", "--count", "60", "--length", "34"],
                          ["--no-lookalikes", "--every-class", "--keys", "all"],
                          ["--symbols", "!?", "--min-digits", "2"], ["--count", "100000"], ["--length", "1024"],
                          ["--words", "6"], ["-W", "64", "-N", "60", "-d", "-"], ["-W", "4", "-N", "100000"]):
            with self.subTest(" ".join(arguments)):
                completed = program.run(arguments)
                self.assertEqual(completed.returncode, 1)
                self.assertEqual(completed.stdout, b"")
                message = completed.stderr.decode("ascii").replace("\r\n", "\n")  # stderr is text on Windows
                self.assertTrue(message.startswith("quorvel-cli: the system's random source failed ("), message)
                self.assertTrue(message.endswith("); no passwords made\n"), message)
                self.assertEqual(message.count("\n"), 1, message)

    def test_strength_draws_nothing(self):
        completed = program.run(["--words", "6", "--strength"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        self.assertTrue(completed.stdout.startswith(b"password: 77.55 bits (exact)\n"), completed.stdout)

    def test_seeded_methods_do_not_use_it(self):
        completed = program.run(["--mode", "advanced", "--keys", "numbers-letters", "--no-case", "--length", "4",
                                 "--count", "2", "--tick", "1000", "--text"])
        self.assertEqual((completed.returncode, completed.stdout), (0, b"29m7      abg9      \n"))


if __name__ == "__main__":
    program.main()
