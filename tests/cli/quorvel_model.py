"""A reference model of the password engine, written on its own, without the C++.

It follows the written rules step by step, with none of the engine's shortcuts,
so that agreement between the two means something. Python floats are IEEE 754
doubles and int / int division rounds correctly, as the rules ask.
"""

import math

MODULUS = 2 ** 32

LCG, BIT_SHIFT = 51, 52
SIMPLE, ADVANCED = 31, 32
ALL_KEYBOARD, NUMBERS_ONLY, LETTERS_ONLY, NUMBERS_AND_LETTERS = 41, 42, 43, 44
CASE_SENSITIVE, NOT_CASE_SENSITIVE = 7, 8

LEGAL_LENGTHS = list(range(4, 21)) + [30, 34]
LEGAL_QUANTITIES = [2, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 30, 32, 34,
                    36, 38, 40, 42, 46, 50, 54, 56, 60]

START_SETTINGS = {
    "mode": ADVANCED, "key_set": NUMBERS_AND_LETTERS, "length": 4,
    "case_option": NOT_CASE_SENSITIVE, "quantity": 2, "method": LCG,
}

SEPARATOR = " " * 6

CHARACTER_POOL = (
    "abcdefghijklmnopqrstuvwxyz"
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    " "
    "4569870321"
    "abcdefghijklmnopqrstuvwxyz"
    "0987654321"
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "0987654321"
    "abcdefghijklmnopqrstuvwxyz"
    "0987654321"
    "~!@#$%^&*()+=_-"
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "0987654321"
    "~!@#$%^&*()+=_-"
    "      "
)
assert len(CHARACTER_POOL) == 321

CANDIDATE_TABLE = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*(_-+=~)"
CANDIDATE_TABLE_SIZE = 77
assert len(CANDIDATE_TABLE) == CANDIDATE_TABLE_SIZE

# (window start, window count) of each Simple variant.
SIMPLE_WINDOWS = {
    "SimpleLetters": (0, 26),
    "SimpleLettersCase": (26, 52),
    "SimpleNumbers": (78, 9),
    "SimpleAllKeyboard": (187, 51),
    "SimpleAllKeyboardCase": (238, 77),
    "SimpleNumbersLettersCase": (125, 62),
    "SimpleNumbersLetters": (89, 36),
}

# Table entries of each Advanced sequence, in walk order.
ADVANCED_SEQUENCES = {
    "AdvancedNumbers": list(range(0, 10)),
    "AdvancedLetters": list(range(10, 36)),
    "AdvancedLettersCase": list(range(10, 62)),
    "AdvancedNumbersLetters": list(range(0, 36)),
    "AdvancedNumbersLettersCase": list(range(0, 62)),
    "AdvancedAllKeyboard": list(range(0, 36)) + list(range(62, 77)),
    "AdvancedAllKeyboardCase": list(range(0, 77)),
}


def lcg_step(state):
    return (state * 25173 + 13849) % MODULUS


def bit_shift_step(state):
    for _ in range(33):
        feedback = ((state >> 0) ^ (state >> 2) ^ (state >> 3) ^ (state >> 5)) & 1
        state = (state >> 1) | (feedback << 31)
    return state


def seed(tick_count):
    return lcg_step(lcg_step(tick_count))


class RandomSource:
    def __init__(self, state, method):
        self.state = state
        self.method = method

    def next_random(self):
        if self.method == BIT_SHIFT:
            self.state = bit_shift_step(self.state)
        else:
            self.state = lcg_step(self.state)
        return self.state >> 1


def unit_fraction(r):
    x = r / 1000000000
    x = x / 10
    if x == 0:
        return 0.0 - 1.0
    mantissa, _ = math.frexp(x)  # x = mantissa * 2^e with 0.5 <= mantissa < 1
    significand = mantissa * 2
    return significand - 1


def window_index(f, count):
    t = f * count
    u = t + 1
    return round(u)  # Python rounds an exact half to the even integer


def select_composer(settings):
    key_set = settings["key_set"]
    if key_set not in (ALL_KEYBOARD, NUMBERS_ONLY, LETTERS_ONLY, NUMBERS_AND_LETTERS):
        key_set = ALL_KEYBOARD
    classes = {
        (ALL_KEYBOARD, True): "AllKeyboard",
        (ALL_KEYBOARD, False): "AllKeyboardCase",
        (LETTERS_ONLY, True): "Letters",
        (LETTERS_ONLY, False): "LettersCase",
        (NUMBERS_AND_LETTERS, True): "NumbersLetters",
        (NUMBERS_AND_LETTERS, False): "NumbersLettersCase",
    }
    if key_set == NUMBERS_ONLY:
        character_class = "Numbers"
    else:
        character_class = classes[(key_set, settings["case_option"] == NOT_CASE_SENSITIVE)]
    return ("Simple" if settings["mode"] == SIMPLE else "Advanced") + character_class


def compose_simple(window, length, draw):
    start, count = window
    password = ""
    for _ in range(length):
        f = draw()
        if f < 0:
            f = 0.0  # a random value of 0 counts as the fraction 0: index 1
        password += CHARACTER_POOL[start + window_index(f, count)]
    return password


def compose_advanced(sequence, length, draw):
    seen = selected = position = 0
    password = ""
    while True:
        needed = length - selected
        unseen = CANDIDATE_TABLE_SIZE - seen
        accepted = draw() * unseen < needed
        seen += 1
        if accepted:
            password += CANDIDATE_TABLE[sequence[position]]
            selected += 1
            if selected == length:
                return password
            position = (position + 1) % len(sequence)
        else:
            position = (position + 2) % len(sequence)


def generate_passwords(settings, tick_count, draw=None):
    """The output text of one generation, as a str."""
    source = RandomSource(seed(tick_count), settings["method"])
    if draw is None:
        def draw():
            return unit_fraction(source.next_random())
    variant = select_composer(settings)
    text = ""
    for _ in range(settings["quantity"]):
        if variant in SIMPLE_WINDOWS:
            password = compose_simple(SIMPLE_WINDOWS[variant], settings["length"], draw)
        else:
            password = compose_advanced(ADVANCED_SEQUENCES[variant], settings["length"], draw)
        text += password + SEPARATOR
    return text


# What quorvel-cli prints for its options.
METHOD_NAMES = {LCG: "lcg", BIT_SHIFT: "bitshift"}
MODE_NAMES = {SIMPLE: "simple", ADVANCED: "advanced"}
KEY_SET_NAMES = {ALL_KEYBOARD: "all", NUMBERS_ONLY: "numbers", LETTERS_ONLY: "letters",
                 NUMBERS_AND_LETTERS: "numbers-letters"}


def cli_arguments(settings, tick_count, one_per_line=False):
    arguments = [
        "--method", METHOD_NAMES[settings["method"]],
        "--mode", MODE_NAMES[settings["mode"]],
        "--keys", KEY_SET_NAMES[settings["key_set"]],
        "--length", str(settings["length"]),
        "--count", str(settings["quantity"]),
        "--tick", str(tick_count),
    ]
    if settings["case_option"] == CASE_SENSITIVE:
        arguments.append("--case")
    if one_per_line:
        arguments.append("--lines")
    return arguments


def cli_output(settings, tick_count, one_per_line=False):
    """The bytes quorvel-cli writes to stdout."""
    text = generate_passwords(settings, tick_count)
    if one_per_line:
        step = settings["length"] + len(SEPARATOR)
        lines = [text[at:at + settings["length"]] + "\n" for at in range(0, len(text), step)]
        return "".join(lines).encode("ascii")
    return (text + "\n").encode("ascii")


def lcg_step_back(state):
    """The state that one LCG step takes to `state`; the multiplier is odd, so invertible."""
    return ((state - 13849) * pow(25173, -1, MODULUS)) % MODULUS


def tick_for_state(state):
    """The tick count whose two seeding steps give `state`."""
    return lcg_step_back(lcg_step_back(state))
