"""quorvel-cli's default, the system method: every value from the operating
system's random source, through the same composers as the other methods."""

import subprocess
import unittest

import program
import quorvel_model as model

KEY_SETS = [(model.ALL_KEYBOARD, model.CASE_SENSITIVE), (model.ALL_KEYBOARD, model.NOT_CASE_SENSITIVE),
            (model.NUMBERS_ONLY, model.NOT_CASE_SENSITIVE), (model.LETTERS_ONLY, model.CASE_SENSITIVE),
            (model.LETTERS_ONLY, model.NOT_CASE_SENSITIVE), (model.NUMBERS_AND_LETTERS, model.CASE_SENSITIVE),
            (model.NUMBERS_AND_LETTERS, model.NOT_CASE_SENSITIVE)]


class ManyRunsAtOnce(unittest.TestCase):
    def test_give_no_password_twice(self):
        # Without options: one password of quorvel-cli's start values on a line of
        # its own. Started together, runs that read the clock would share its milliseconds.
        runs = 20 if program.is_run_under_wine() else 200
        processes = [subprocess.Popen(program.PROGRAM_COMMAND, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                     for _ in range(runs)]
        characters = set(model.characters_of(model.select_composer(model.CLI_START_SETTINGS)))
        passwords = []
        for process in processes:
            stdout, stderr = process.communicate(timeout=120)
            self.assertEqual((process.returncode, stderr), (0, b""))
            self.assertRegex(stdout, rb"^[^\n]{16}\n$")
            passwords.append(stdout.decode("ascii")[:-1])
            self.assertLessEqual(set(passwords[-1]), characters)
        self.assertEqual(len(set(passwords)), runs)


class Passwords(unittest.TestCase):
    def test_hold_the_characters_of_their_variant_at_the_length_and_count_asked(self):
        for mode in (model.SIMPLE, model.ADVANCED):
            for key_set, case_option in KEY_SETS:
                settings = dict(model.START_SETTINGS, mode=mode, key_set=key_set, case_option=case_option,
                                length=34, quantity=60)
                variant = model.select_composer(settings)
                with self.subTest(variant):
                    completed = program.run(model.system_arguments(settings, one_per_line=True))
                    self.assertEqual((completed.returncode, completed.stderr), (0, b""))
                    lines = completed.stdout.decode("ascii").split("\n")
                    self.assertEqual(lines.pop(), "")
                    self.assertEqual([len(line) for line in lines], [34] * 60)
                    self.assertLessEqual(set("".join(lines)), set(model.characters_of(variant)))
                    self.assertEqual(len(set(lines)), 60)

    def test_odd_length_and_one_password(self):
        completed = program.run(["--mode", "simple", "--length", "21", "--count", "1", "--text"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        text = completed.stdout.decode("ascii")
        self.assertEqual(len(text), 21 + 6 + 1)
        self.assertTrue(text.endswith(" " * 6 + "\n"), text)


if __name__ == "__main__":
    program.main()
