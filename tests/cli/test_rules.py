"""quorvel-cli's character rules as a process: over many passwords the rules
hold, the characters left come up in their shares, and --strength gives the
figures that the reference model works out on its own."""

import math
import unittest

import program
import quorvel_model as model

S = model.SIMPLE
ALL, NUMBERS, LETTERS, BOTH = model.ALL_KEYBOARD, model.NUMBERS_ONLY, model.LETTERS_ONLY, model.NUMBERS_AND_LETTERS
CASE, LOWER = model.CASE_SENSITIVE, model.NOT_CASE_SENSITIVE
KEY_SETS = [(ALL, CASE), (ALL, LOWER), (NUMBERS, LOWER), (LETTERS, CASE), (LETTERS, LOWER), (BOTH, CASE),
            (BOTH, LOWER)]
# (options, excluded characters, every class)
# Without --no-every-class, the system method in Simple mode asks for every class.
RULES = [
    (["--no-lookalikes", "--no-every-class"], model.LOOKALIKES, False),
    (["--exclude", "bcz9@ ", "--no-every-class"], "bcz9@ ", False),
    (["--exclude", "bcz9@ "], "bcz9@ ", True),
    (["--every-class"], "", True),
    (["--no-lookalikes", "--every-class", "--exclude", "4"], model.LOOKALIKES + "4", True),
]


def settings_of(key_set, case_option, length, quantity):
    return dict(model.CLI_START_SETTINGS, key_set=key_set, case_option=case_option, length=length, quantity=quantity)


def passwords(settings, options):
    completed = program.run(model.system_arguments(settings, one_per_line=True) + options)
    assert (completed.returncode, completed.stderr) == (0, b""), completed.stderr
    return completed.stdout.decode("ascii").split("\n")[:-1]


class RulesHold(unittest.TestCase):
    def test_over_many_passwords_of_every_key_set(self):
        runs = 2 if program.is_run_under_wine() else 5
        for key_set, case_option in KEY_SETS:
            # As short as every class allows, where a missing class is likeliest.
            settings = settings_of(key_set, case_option, 4, 60)
            window = set(model.characters_of(model.select_composer(settings)))
            for options, excluded, every_class in RULES:
                with self.subTest(" ".join(model.system_arguments(settings) + options)):
                    made = [password for _ in range(runs) for password in passwords(settings, options)]
                    self.assertEqual(len(made), 60 * runs)
                    self.assertEqual({len(password) for password in made}, {4})
                    self.assertLessEqual(set("".join(made)), window - set(excluded))
                    for password in made if every_class else []:
                        for name in model.key_set_classes(settings):
                            self.assertTrue(set(password) & set(model.CLASSES[name]), (password, name))

    def test_the_characters_left_come_up_in_their_shares(self):
        # Digits without 5 to 9 keep their weights among themselves: "0" about
        # twice "2", "3" and "4", and those twice "1". The chi-square statistic of
        # five characters (four degrees of freedom) has the tail e^(-x/2) (1 + x/2).
        settings = settings_of(NUMBERS, LOWER, 34, 60)
        drawn = "".join(passwords(settings, ["--exclude", "56789"]) + passwords(settings, ["--exclude", "56789"]))
        shares = model.character_chances(settings, "56789")
        self.assertEqual(set(shares), set("01234"))
        statistic = sum((drawn.count(character) - len(drawn) * share) ** 2 / (len(drawn) * share)
                        for character, share in shares.items())
        self.assertGreater(math.exp(-statistic / 2) * (1 + statistic / 2), 1e-6, (statistic, drawn.count("0")))

    def test_more_values_are_fetched_when_the_rules_need_them(self):
        # Four classes in four characters: most passwords are drawn again, many
        # times more values than the first fetch holds.
        settings = settings_of(ALL, CASE, 4, 60)
        made = passwords(settings, ["--every-class"])
        self.assertEqual(len(made), 60)
        # Values fetched again would give the same passwords again.
        self.assertGreater(len(set(made)), 55)
        for password in made:
            held = {name for name, characters in model.CLASSES.items() if set(password) & set(characters)}
            self.assertEqual(held, set(model.CLASSES), password)


# (key set, case, length, count, options, excluded, every class)
STRENGTHS = [
    (BOTH, CASE, 16, 1, ["--no-lookalikes", "--no-every-class"], model.LOOKALIKES, False),
    (BOTH, CASE, 16, 1, ["--no-lookalikes"], model.LOOKALIKES, True),
    (BOTH, CASE, 16, 1, ["--every-class"], "", True),
    (BOTH, LOWER, 34, 60, ["--no-lookalikes", "--every-class"], model.LOOKALIKES, True),
    (ALL, CASE, 4, 3, ["--every-class"], "", True),
    (ALL, LOWER, 12, 2, ["--exclude", "~!@", "--every-class"], "~!@", True),
    (LETTERS, CASE, 5, 1, ["--every-class"], "", True),  # the space and the 4 hold no class of letters
    (LETTERS, CASE, 8, 2, ["--every-class", "--exclude", " 4"], " 4", True),
    (LETTERS, LOWER, 6, 2, ["--exclude", "b", "--no-every-class"], "b", False),  # b stands at two places of the window
    (NUMBERS, LOWER, 10, 5, ["--exclude", "0", "--every-class"], "0", True),
]


class Strength(unittest.TestCase):
    def test_exact_figures_under_every_rule(self):
        for key_set, case_option, length, count, options, excluded, every_class in STRENGTHS:
            settings = settings_of(key_set, case_option, length, count)
            arguments = model.system_arguments(settings) + options + ["--strength"]
            with self.subTest(" ".join(arguments)):
                completed = program.run(arguments)
                self.assertEqual((completed.returncode, completed.stderr), (0, b""))
                self.assertEqual(completed.stdout.decode("ascii"),
                                 model.ruled_strength_text(settings, excluded, every_class))


if __name__ == "__main__":
    program.main()
