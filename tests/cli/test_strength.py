"""quorvel-cli --strength against the reference model, which works the figures
out on its own: its own frequency counts, its own entropy of the Advanced
decisions, its own test of when a password gives back its decisions."""

import unittest

import program
import quorvel_model as model

S, A = model.SIMPLE, model.ADVANCED
ALL, NUMBERS, LETTERS, BOTH = model.ALL_KEYBOARD, model.NUMBERS_ONLY, model.LETTERS_ONLY, model.NUMBERS_AND_LETTERS
CASE, LOWER = model.CASE_SENSITIVE, model.NOT_CASE_SENSITIVE

# (mode, key set, case option, length, count)
SETTINGS = [
    (S, BOTH, CASE, 12, 2),
    (S, BOTH, LOWER, 16, 1),
    (S, ALL, CASE, 34, 60),
    (S, ALL, LOWER, 20, 5),
    (S, NUMBERS, LOWER, 4, 3),
    (S, LETTERS, CASE, 9, 2),
    (S, LETTERS, LOWER, 30, 7),
    (A, BOTH, CASE, 12, 2),
    (A, BOTH, LOWER, 4, 2),
    (A, ALL, CASE, 4, 1),
    (A, ALL, CASE, 20, 10),
    (A, ALL, LOWER, 26, 2),  # the sequence's 51 places: walks still share texts
    (A, ALL, LOWER, 27, 2),  # from here every text tells its walk
    (A, NUMBERS, LOWER, 12, 4),
    (A, LETTERS, CASE, 34, 60),
    (A, LETTERS, LOWER, 8, 3),
]


def settings_of(mode, key_set, case_option, length, quantity, method=model.LCG):
    return dict(mode=mode, key_set=key_set, case_option=case_option, length=length, quantity=quantity,
                method=method)


class Strength(unittest.TestCase):
    def check(self, arguments, settings, system):
        completed = program.run(arguments + ["--strength"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        self.assertEqual(completed.stdout.decode("ascii"), model.strength_text(settings, system))

    def test_system_method(self):
        # Without the rule that the system method has by default in Simple mode.
        for entry in SETTINGS:
            settings = settings_of(*entry)
            arguments = model.system_arguments(settings) + ["--no-every-class"]
            with self.subTest(" ".join(arguments)):
                self.check(arguments, settings, system=True)
    def test_start_values(self):
        # quorvel-cli's own: one password of 16 digits and letters of both cases,
        # 94.40 bits without the rule of every class.
        settings = settings_of(S, BOTH, CASE, 16, 1)
        self.assertEqual(model.strength_text(settings, True),
                         "password: 94.40 bits (exact)\ngeneration: 94.40 bits (exact)\n")
        for arguments in ([], ["--method", "system"]):
            with self.subTest(" ".join(arguments)):
                self.check(arguments + ["--no-every-class"], settings, system=True)

    def test_start_values_hold_every_class(self):
        # By default each password holds a digit, a lower-case and an upper-case letter: 94.43 bits.
        settings = settings_of(S, BOTH, CASE, 16, 1)
        self.assertEqual(model.ruled_strength_text(settings, every_class=True),
                         "password: 94.43 bits (exact)\ngeneration: 94.43 bits (exact)\n")
        for arguments in ([], ["--method", "system"], ["--every-class"]):
            with self.subTest(" ".join(arguments)):
                completed = program.run(arguments + ["--strength"])
                self.assertEqual((completed.returncode, completed.stderr), (0, b""))
                self.assertEqual(completed.stdout.decode("ascii"), model.ruled_strength_text(settings, every_class=True))

    def test_the_figures_of_the_example(self):
        # Twice the password's figure, rounded once: 141.61, not twice the rounded 70.80.
        settings = settings_of(S, BOTH, CASE, 12, 2)
        self.assertEqual(model.strength_text(settings, True),
                         "password: 70.80 bits (exact)\ngeneration: 141.61 bits (exact)\n")
        self.check(model.system_arguments(settings) + ["--no-every-class"], settings, system=True)

    def test_seeded_methods(self):
        cases = [(settings_of(A, BOTH, LOWER, 4, 2), ["--tick", "7"]),
                 (settings_of(S, LETTERS, CASE, 4, 1, model.BIT_SHIFT), ["--method", "bitshift"]),
                 (settings_of(S, ALL, CASE, 5, 1), ["--tick", "1000"]),
                 (settings_of(A, NUMBERS, LOWER, 34, 60, model.BIT_SHIFT), ["--method", "bitshift", "--tick", "0"])]
        for settings, source in cases:
            arguments = model.system_arguments(settings) + source
            with self.subTest(" ".join(arguments)):
                self.check(arguments, settings, system=False)


if __name__ == "__main__":
    program.main()
