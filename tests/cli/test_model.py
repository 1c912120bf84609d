"""The reference model against the known vectors, so that it is trusted on its own
and not only because it agrees with the program."""

import itertools
import unittest

import quorvel_model as model


def fixed_fraction(fraction):
    """A fraction source that gives `fraction` for every test and counts the tests."""
    def draw():
        draw.count += 1
        return fraction
    draw.count = 0
    return draw


class RandomSourceVectors(unittest.TestCase):
    def test_seeding(self):
        self.assertEqual(model.lcg_step(1000), 25186849)
        self.assertEqual(model.seed(1000), 2668371214)
        self.assertEqual(model.seed(0), 348634726)

    def test_lcg_from_zero(self):
        source = model.RandomSource(0, model.LCG)
        values = [source.next_random() for _ in range(3)]
        self.assertEqual(values, [6924, 174317363, 781892859])
        self.assertEqual(source.state, 1563785719)

    def test_bit_shift_from_one(self):
        states = list(itertools.accumulate(range(3), lambda state, _: model.bit_shift_step(state), initial=1))[1:]
        self.assertEqual(states, [3019898880, 1158676480, 795820032])
        self.assertEqual([state >> 1 for state in states], [1509949440, 579338240, 397910016])

    def test_bit_shift_zero_is_a_fixed_point(self):
        source = model.RandomSource(0, model.BIT_SHIFT)
        self.assertEqual([source.next_random() for _ in range(5)], [0] * 5)

    def test_tick_for_state_undoes_the_seeding(self):
        for state in (0, 1, 2668371214, 2 ** 32 - 1):
            self.assertEqual(model.seed(model.tick_for_state(state)), state)
            self.assertEqual(model.lcg_step(model.lcg_step_back(state)), state)

    def test_unit_fraction(self):
        cases = [
            (1250000000, 0.0), (625000000, 0.0), (1500000000, 0.19999999999999996),
            (1249999999, 0.9999999983999999), (2147483647, 0.7179869176),
            (1, 0.7179869184000001), (2, 0.7179869184000001), (1000, 0.6777215999999999), (0, -1.0),
        ]
        for r, fraction in cases:
            with self.subTest(r=r):
                self.assertEqual(model.unit_fraction(r), fraction)


class SimpleVectors(unittest.TestCase):
    def character(self, variant, r):
        start, count = model.SIMPLE_WINDOWS[variant]
        return model.compose_simple((start, count), 1, lambda: model.unit_fraction(r))

    def test_window_edges(self):
        # variant: (r = 1250000000, r = 1249999999, r = 2147483647)
        cases = {
            "SimpleLetters": ("b", "b", "u"),
            "SimpleLettersCase": ("b", "4", "M"),
            "SimpleNumbers": ("4", "1", "0"),
            "SimpleAllKeyboard": ("b", "b", "@"),
            "SimpleAllKeyboardCase": ("b", " ", "6"),
            "SimpleNumbersLettersCase": ("b", "b", "U"),
            "SimpleNumbersLetters": ("b", "b", "9"),
        }
        for variant, expected in cases.items():
            with self.subTest(variant=variant):
                found = tuple(self.character(variant, r) for r in (1250000000, 1249999999, 2147483647))
                self.assertEqual(found, expected)

    def test_ties_round_to_even(self):
        cases = [
            ("SimpleAllKeyboard", 29296875, "0"), ("SimpleLetters", 68359375, "u"),
            ("SimpleNumbersLettersCase", 48828125, "q"), ("SimpleLettersCase", 107421875, "u"),
            ("SimpleNumbersLetters", 107421875, "o"),
        ]
        for variant, r, expected in cases:
            with self.subTest(variant=variant, r=r):
                self.assertEqual(self.character(variant, r), expected)

    def test_zero_value_gives_index_one(self):
        for variant, (start, _) in model.SIMPLE_WINDOWS.items():
            with self.subTest(variant=variant):
                self.assertEqual(self.character(variant, 0), model.CHARACTER_POOL[start + 1])


class AdvancedVectors(unittest.TestCase):
    def compose(self, variant, length, fraction):
        draw = fixed_fraction(fraction)
        password = model.compose_advanced(model.ADVANCED_SEQUENCES[variant], length, draw)
        return password, draw.count

    def test_fraction_zero_takes_the_first_entries(self):
        self.assertEqual(self.compose("AdvancedLetters", 4, 0.0), ("abcd", 4))
        self.assertEqual(self.compose("AdvancedNumbers", 12, 0.0), ("012345678901", 12))
        self.assertEqual(self.compose("AdvancedNumbers", 12, -1.0), ("012345678901", 12))

    def test_fraction_near_one_rejects_until_the_end(self):
        self.assertEqual(self.compose("AdvancedNumbers", 4, 0.99), ("6789", 77))
        self.assertEqual(self.compose("AdvancedLetters", 4, 0.99), ("qrst", 77))
        self.assertEqual(self.compose("AdvancedAllKeyboardCase", 4, 0.99), ("*(_-", 77))

    def test_fraction_half_rejects_ties(self):
        self.assertEqual(self.compose("AdvancedNumbers", 4, 0.5), ("0369", 77))


class GenerationVectors(unittest.TestCase):
    def test_start_values(self):
        text = model.generate_passwords(model.START_SETTINGS, 1000)
        self.assertEqual(len(text), 20)
        self.assertEqual(text[4:10] + text[14:20], " " * 12)

    def test_numbers_only_ignores_the_case_option(self):
        settings = dict(model.START_SETTINGS, key_set=model.NUMBERS_ONLY, length=20, quantity=10)
        self.assertEqual(model.generate_passwords(dict(settings, case_option=model.CASE_SENSITIVE), 77),
                         model.generate_passwords(dict(settings, case_option=model.NOT_CASE_SENSITIVE), 77))

    def test_bit_shift_zero_state_in_simple_mode(self):
        tick = model.tick_for_state(0)
        settings = dict(model.START_SETTINGS, mode=model.SIMPLE, key_set=model.NUMBERS_ONLY,
                        method=model.BIT_SHIFT, length=5)
        self.assertEqual(model.generate_passwords(settings, tick), ("4" * 5 + model.SEPARATOR) * 2)


class FrequencyCounts(unittest.TestCase):
    def test_simple_numbers_index_counts(self):
        # The known counts over r = 1 to 2^31 - 1, and r = 0 at index 1.
        self.assertEqual(model.window_index_counts(9),
                         [0, 138888889 + 1, 277777779, 277777776, 277777779, 277777774, 277777786, 272483651,
                          138888885, 138888885, 69444443])

    def test_every_window_counts_every_value_once(self):
        for variant, (_, count) in model.SIMPLE_WINDOWS.items():
            with self.subTest(variant):
                self.assertEqual(sum(model.window_index_counts(count)), model.VALUE_COUNT)

    def test_counting_below_a_threshold_agrees_with_the_values_one_by_one(self):
        # The lowest bands, and the edges of the two highest.
        for first, last in [(0, 3000), (624999000, 625001000), (1249999000, 1250001000)]:
            for threshold in (0.25, 0.5, 0.7179869176, 0.9999999):
                with self.subTest(first=first, threshold=threshold):
                    one_by_one = sum(1 for r in range(first, last + 1) if model.unit_fraction(r) < threshold)
                    counted = model.values_with_fraction_below(threshold, last) - (
                        model.values_with_fraction_below(threshold, first - 1) if first else 0)
                    self.assertEqual(counted, one_by_one)


class RuledEntropy(unittest.TestCase):
    def test_built_up_by_classes_held_agrees_with_every_password_one_by_one(self):
        # Small windows: all characters but those kept are excluded. Among them
        # characters that stand at two places of the window ("b", the space) and
        # characters of no class of their keys (the space and the 4 of letters).
        cases = [
            (model.ALL_KEYBOARD, model.CASE_SENSITIVE, "b27Z@ ", 4),
            (model.ALL_KEYBOARD, model.CASE_SENSITIVE, "b7Z@ ", 5),
            (model.NUMBERS_AND_LETTERS, model.CASE_SENSITIVE, "b0aZ", 5),
            (model.LETTERS_ONLY, model.CASE_SENSITIVE, "bcXY 4", 4),
            (model.NUMBERS_ONLY, model.NOT_CASE_SENSITIVE, "01234", 6),
        ]
        for key_set, case_option, kept, length in cases:
            settings = dict(model.CLI_START_SETTINGS, key_set=key_set, case_option=case_option, length=length)
            window = set(model.characters_of(model.select_composer(settings)))
            self.assertLessEqual(set(kept), window)
            excluded = "".join(window - set(kept))
            for every_class in (False, True):
                with self.subTest(kept=kept, length=length, every_class=every_class):
                    self.assertAlmostEqual(model.ruled_password_entropy(settings, excluded, every_class),
                                           model.brute_force_entropy(settings, excluded, every_class), places=9)


if __name__ == "__main__":
    unittest.main()
