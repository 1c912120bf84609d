"""quorvel-cli's characters of the user's choice, minimum counts, long passwords and
many, as a process: the passwords hold only their characters and keep every rule,
each character and each count of a class comes up as often as the reference model's
exact chances say, and --strength gives the figures the model works out on its own,
in whole numbers."""

import collections
import math
import unittest

import program
import quorvel_model as model

ALL, NUMBERS, LETTERS, BOTH = model.ALL_KEYBOARD, model.NUMBERS_ONLY, model.LETTERS_ONLY, model.NUMBERS_AND_LETTERS
CASE, LOWER = model.CASE_SENSITIVE, model.NOT_CASE_SENSITIVE
SCALE = 0.2 if program.is_run_under_wine() else 1.0


def settings_of(length=16, quantity=1, key_set=BOTH, case_option=CASE):
    return dict(model.CLI_START_SETTINGS, key_set=key_set, case_option=case_option, length=length, quantity=quantity)


def run_passwords(arguments):
    completed = program.run(arguments)
    assert (completed.returncode, completed.stderr) == (0, b""), (arguments, completed.stderr)
    return completed.stdout.decode("ascii").split("\n")[:-1]


def minimum_options(minimums):
    return [word for name, least in minimums.items() for word in (model.MINIMUM_OPTIONS[name], str(least))]


def chi_square_tail(statistic, freedom):
    """An upper bound of the chance of a chi-square statistic this large: the
    normal approximation of (X / k)^(1/3), Wilson and Hilferty's, bounded by the
    normal tail's exp(-z^2 / 2)."""
    z = ((statistic / freedom) ** (1 / 3) - (1 - 2 / (9 * freedom))) / math.sqrt(2 / (9 * freedom))
    return 1.0 if z <= 0 else math.exp(-z * z / 2)


# (name, options, settings, rules for the model)
RULE_CASES = [
    ("site's symbols, two digits, a symbol", ["--symbols", "!#$%", "--min-digits", "2", "--min-symbols", "1"],
     settings_of(), dict(chosen=model.symbols_set("!#$%"), minimums={"digits": 2, "symbols": 1}, every_class=True)),
    ("thirty symbols in thirty-four of all keys", ["--keys", "all", "--no-case", "--min-symbols", "30"],
     settings_of(34, key_set=ALL, case_option=LOWER), dict(minimums={"symbols": 30}, every_class=True)),
    ("a few characters, the rest by minimums", ["--characters", "a1!", "--min-digits", "3", "--min-symbols", "3"],
     settings_of(8), dict(chosen="a1!", minimums={"digits": 3, "symbols": 3}, every_class=True)),
    ("window of letters with case, its 4 and space of no class",
     ["--keys", "letters", "--min-upper", "5", "--no-every-class"], settings_of(8, key_set=LETTERS),
     dict(minimums={"upper": 5})),
    ("minimums fill the length", ["--keys", "all", "--min-digits", "4", "--min-lower", "4", "--min-upper", "4",
                                  "--min-symbols", "4"],
     settings_of(16, key_set=ALL), dict(minimums={name: 4 for name in model.CLASS_NAMES}, every_class=True)),
    ("no look-alikes, excluded, long", ["--no-lookalikes", "--exclude", "xyz", "--min-digits", "40", "--length", "64"],
     settings_of(64), dict(excluded=model.LOOKALIKES + "xyz", minimums={"digits": 40}, every_class=True)),
]


class RulesHold(unittest.TestCase):
    def test_every_password_holds_its_characters_and_minimums(self):
        for name, options, settings, rules in RULE_CASES:
            with self.subTest(name):
                choice = model.rule_choice(settings, rules.get("chosen"), rules.get("excluded", ""))
                least = model.rule_least_counts(choice, rules.get("minimums"), rules.get("every_class", False))
                class_of = {character: class_name for character, _, class_name in choice}
                count = max(1, int(2000 * SCALE))
                made = run_passwords(options + ["--length", str(settings["length"]), "--count", str(count)])
                self.assertEqual(len(made), count)
                for password in made:
                    self.assertEqual(len(password), settings["length"])
                    self.assertLessEqual(set(password), set(class_of), password)
                    held = collections.Counter(class_of[character] for character in password)
                    for class_name in model.CLASS_NAMES:
                        self.assertGreaterEqual(held[class_name], least[class_name], (password, class_name))

    def test_the_counts_of_a_class_come_up_as_the_exact_distribution_says(self):
        # The count of the class with the largest minimum, over many passwords,
        # against its exact distribution given every rule: what drawing the counts
        # from their distribution must give.
        for name, options, settings, rules in RULE_CASES:
            if settings["length"] > 34:
                continue
            with self.subTest(name):
                minimums = rules.get("minimums", {})
                class_name = max(minimums, key=minimums.get)
                exact = model.count_distribution(settings, class_name, **rules)
                count = max(200, int(10000 * SCALE))
                made = run_passwords(options + ["--length", str(settings["length"]), "--count", str(count)])
                class_of = {character: chosen for character, _, chosen in
                            model.rule_choice(settings, rules.get("chosen"), rules.get("excluded", ""))}
                seen = collections.Counter(sum(class_of[c] == class_name for c in password) for password in made)
                self.assertLessEqual(set(seen), set(exact), seen)
                # Counts expected fewer than 5 times pooled into one cell.
                statistic, freedom = 0.0, -1
                pooled_expected = pooled_seen = 0.0
                for n, chance in exact.items():
                    expected = float(chance) * count
                    if expected < 5:
                        pooled_expected += expected
                        pooled_seen += seen[n]
                        continue
                    statistic += (seen[n] - expected) ** 2 / expected
                    freedom += 1
                if pooled_expected > 0:
                    statistic += (pooled_seen - pooled_expected) ** 2 / pooled_expected
                    freedom += 1
                if freedom >= 1:
                    self.assertGreater(chi_square_tail(statistic, freedom), 1e-6, (statistic, freedom, seen))

    def test_the_users_characters_each_equally_likely(self):
        for options, characters in ((["--characters", "abcdefgh!"], "abcdefgh!"),
                                    (["--symbols", " ~", "--no-case"], model.symbols_set(" ~", with_case=False)),
                                    (["--characters", "aab", "--characters", "cb"], "abc")):
            with self.subTest(" ".join(options)):
                length, count = 1024, max(4, int(40 * SCALE))
                drawn = "".join(run_passwords(options + ["--no-every-class", "--length", str(length),
                                                         "--count", str(count)]))
                self.assertEqual(set(drawn), set(characters))
                expected = len(drawn) / len(characters)
                statistic = sum((drawn.count(character) - expected) ** 2 / expected for character in set(characters))
                self.assertGreater(chi_square_tail(statistic, len(characters) - 1), 1e-6, statistic)


# (options, settings, rules for the model)
STRENGTHS = [
    (["--characters", "23456789", "--length", "6"], settings_of(6), dict(chosen="23456789", every_class=True)),
    # By default every class of the characters left: no digit is asked for once all are excluded.
    (["--exclude", "0123456789"], settings_of(), dict(excluded="0123456789", every_class=True)),
    (["--symbols", "!#", "--no-case", "--min-lower", "3"], settings_of(),
     dict(chosen=model.symbols_set("!#", with_case=False), minimums={"lower": 3}, every_class=True)),
    (["--symbols", "!#$%"], settings_of(), dict(chosen=model.symbols_set("!#$%"), every_class=True)),
    (["--symbols", "!#$%", "--min-digits", "2", "--min-symbols", "1", "--count", "3"], settings_of(16, 3),
     dict(chosen=model.symbols_set("!#$%"), minimums={"digits": 2, "symbols": 1}, every_class=True)),
    (["--characters", "ab1!", "--min-digits", "2", "--min-symbols", "2", "--length", "6", "--no-every-class"],
     settings_of(6), dict(chosen="ab1!", minimums={"digits": 2, "symbols": 2})),
    (["--keys", "all", "--no-case", "--length", "34", "--min-symbols", "30"],
     settings_of(34, key_set=ALL, case_option=LOWER), dict(minimums={"symbols": 30}, every_class=True)),
    (["--keys", "letters", "--length", "9", "--min-upper", "5", "--exclude", "QXZ"],
     settings_of(9, key_set=LETTERS), dict(excluded="QXZ", minimums={"upper": 5}, every_class=True)),
    (["--no-lookalikes", "--length", "20", "--count", "60", "--min-lower", "12"], settings_of(20, 60),
     dict(excluded=model.LOOKALIKES, minimums={"lower": 12}, every_class=True)),
    # Long: whole numbers of thousands of digits on the model's side, scaled
    # doubles on the program's.
    (["--length", "1024"], settings_of(1024), dict(every_class=True)),
    (["--length", "1024", "--count", "1000000", "--no-every-class"], settings_of(1024, 1000000), {}),
    (["--characters", "abc!", "--length", "1024", "--min-symbols", "1000"], settings_of(1024),
     dict(chosen="abc!", minimums={"symbols": 1000}, every_class=True)),
    (["--keys", "numbers", "--length", "1024", "--min-digits", "1024"], settings_of(1024, key_set=NUMBERS),
     dict(minimums={"digits": 1024}, every_class=True)),
    (["--characters", "a!", "--length", "300", "--min-symbols", "200", "--count", "7"], settings_of(300, 7),
     dict(chosen="a!", minimums={"symbols": 200}, every_class=True)),
    # The window's weights, out of 2^31 each, at long lengths.
    (["--no-case", "--length", "1024", "--min-digits", "500"], settings_of(1024, case_option=LOWER),
     dict(minimums={"digits": 500}, every_class=True)),
    (["--length", "200", "--min-upper", "100", "--exclude", "AB"], settings_of(200),
     dict(excluded="AB", minimums={"upper": 100}, every_class=True)),
]


class Strength(unittest.TestCase):
    def test_exact_figures_under_every_rule(self):
        for options, settings, rules in STRENGTHS:
            with self.subTest(" ".join(options)):
                completed = program.run(options + ["--strength"])
                self.assertEqual((completed.returncode, completed.stderr), (0, b""))
                self.assertEqual(completed.stdout.decode("ascii"), model.rule_strength_text(settings, **rules))

    def test_the_model_agrees_with_every_password_one_by_one(self):
        small = [(settings_of(5), dict(chosen="ab1!", minimums={"digits": 2, "symbols": 1})),
                 (settings_of(5), dict(chosen="aB1! ", every_class=True)),
                 (settings_of(6, key_set=ALL), dict(excluded="".join(c for c, _, _ in model.rule_choice(
                     settings_of(6, key_set=ALL)) if c not in "7bQ! "), minimums={"symbols": 2}, every_class=True))]
        for settings, rules in small:
            with self.subTest(rules):
                self.assertAlmostEqual(model.rule_entropy(settings, **rules),
                                       model.brute_force_rule_entropy(settings, **rules), places=9)
        # Every class alone, by inclusion and exclusion, against the model's
        # character-by-character figure and its count vectors one group at a time.
        for length in (4, 16, 34):
            settings = settings_of(length, key_set=ALL)
            self.assertAlmostEqual(model.rule_entropy(settings, every_class=True),
                                   model.ruled_password_entropy(settings, every_class=True), places=9)
            groups = model.rule_groups(model.rule_choice(settings), {name: 1 for name in model.CLASS_NAMES})
            for counted in (None, 0, 4):
                self.assertEqual(model.covering_counts(groups, length, counted),
                                 model.weighted_counts(groups, length, counted))


class LongAndMany(unittest.TestCase):
    def test_many_passwords_written_as_they_are_made(self):
        count = int(1000000 * SCALE)
        completed = program.run(["--length", "4", "--count", str(count)])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        lines = completed.stdout.decode("ascii").splitlines()
        self.assertEqual(len(lines), count)
        self.assertEqual({len(line) for line in lines}, {4})
        # Some 14.8 million passwords, some likelier than others: a million of
        # them repeat some (about 10 %), not most.
        self.assertGreater(len(set(lines)), count * 0.8)

    def test_the_desktop_text_of_many_long_passwords(self):
        completed = program.run(["--length", "1024", "--count", "100", "--text"])
        self.assertEqual((completed.returncode, completed.stderr), (0, b""))
        text = completed.stdout.decode("ascii")
        self.assertEqual(len(text), 100 * (1024 + 6) + 1)
        passwords = text[:-1].split(" " * 6)
        self.assertEqual(passwords[-1], "")
        self.assertEqual({len(password) for password in passwords[:-1]}, {1024})

    def test_the_tick_methods_and_advanced_mode_keep_the_desktop_programs_limits(self):
        for arguments in (["--tick", "1", "--length", "35"], ["--mode", "advanced", "--count", "61"],
                          ["--method", "lcg", "--length", "1024"]):
            with self.subTest(" ".join(arguments)):
                completed = program.run(arguments)
                self.assertEqual((completed.returncode, completed.stdout), (2, b""))
                self.assertIn(b"with lcg, bitshift and Advanced mode", completed.stderr)


if __name__ == "__main__":
    program.main()
