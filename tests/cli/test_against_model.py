"""quorvel-cli against the reference model, byte for byte, over a few hundred
random legal settings and ticks, the ticks at the ends of the range among them."""

import random
import unittest

import program
import quorvel_model as model

CASE_COUNT = 300

EDGE_TICKS = [
    0, 1, 2, 999, 1000, 2 ** 31 - 1, 2 ** 31, 2 ** 32 - 2, 2 ** 32 - 1,
    model.tick_for_state(0),  # BitShift stays at 0 from here
    model.tick_for_state(model.lcg_step_back(0)),  # the first Lcg draw gives the value 0
    model.tick_for_state(model.lcg_step_back(1)),  # and here too, from the state 1
]


def random_case(chooser, tick, mode=None, method=None):
    settings = {
        "mode": mode or chooser.choice([model.SIMPLE, model.ADVANCED]),
        "key_set": chooser.choice([model.ALL_KEYBOARD, model.NUMBERS_ONLY, model.LETTERS_ONLY,
                                   model.NUMBERS_AND_LETTERS]),
        "length": chooser.choice(model.LEGAL_LENGTHS),
        "case_option": chooser.choice([model.CASE_SENSITIVE, model.NOT_CASE_SENSITIVE]),
        "quantity": chooser.choice(model.LEGAL_QUANTITIES),
        "method": method or chooser.choice([model.LCG, model.BIT_SHIFT]),
    }
    return settings, tick, chooser.random() < 0.1


def cases():
    """Each edge tick in both modes with both methods, then random ticks, some near the ends."""
    chooser = random.Random(20260101)
    chosen = [random_case(chooser, tick, mode, method)
              for tick in EDGE_TICKS
              for mode in (model.SIMPLE, model.ADVANCED)
              for method in (model.LCG, model.BIT_SHIFT)]
    while len(chosen) < CASE_COUNT:
        tick = chooser.choice([
            chooser.randrange(0, 100),
            chooser.randrange(2 ** 32 - 100, 2 ** 32),
            chooser.randrange(0, 2 ** 32),
        ])
        chosen.append(random_case(chooser, tick))
    return chosen


class AgainstModel(unittest.TestCase):
    def test_random_settings_and_ticks(self):
        for settings, tick, one_per_line in cases():
            arguments = model.cli_arguments(settings, tick, one_per_line)
            with self.subTest(" ".join(arguments)):
                completed = program.run(arguments)
                self.assertEqual(completed.returncode, 0, completed.stderr)
                self.assertEqual(completed.stdout, model.cli_output(settings, tick, one_per_line))

    def test_zero_state_tick_in_simple_mode_repeats_index_one(self):
        settings = dict(model.START_SETTINGS, mode=model.SIMPLE, key_set=model.NUMBERS_ONLY,
                        method=model.BIT_SHIFT, length=34, quantity=60)
        completed = program.run(model.cli_arguments(settings, model.tick_for_state(0)))
        self.assertEqual(completed.stdout, (("4" * 34 + model.SEPARATOR) * 60 + "\n").encode())


if __name__ == "__main__":
    program.main()
