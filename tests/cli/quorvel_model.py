"""A reference model of the password engine, written on its own, without the C++.

It follows the written rules step by step, with none of the engine's shortcuts,
so that agreement between the two means something. Python floats are IEEE 754
doubles and int / int division rounds correctly, as the rules ask.
"""

import collections
import functools
import itertools
import math
from fractions import Fraction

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

# quorvel-cli's own start values, for every method.
CLI_START_SETTINGS = {
    "mode": SIMPLE, "key_set": NUMBERS_AND_LETTERS, "length": 16,
    "case_option": CASE_SENSITIVE, "quantity": 1, "method": LCG,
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
    """Every setting spelled out, and the form of the output: --lines or --text."""
    arguments = [
        "--method", METHOD_NAMES[settings["method"]],
        "--mode", MODE_NAMES[settings["mode"]],
        "--keys", KEY_SET_NAMES[settings["key_set"]],
        "--length", str(settings["length"]),
        "--count", str(settings["quantity"]),
        "--tick", str(tick_count),
    ]
    arguments.append("--case" if settings["case_option"] == CASE_SENSITIVE else "--no-case")
    arguments.append("--lines" if one_per_line else "--text")
    return arguments


def system_arguments(settings, one_per_line=False):
    """The options of `settings` without --method and --tick: the system method."""
    arguments = cli_arguments(settings, 0, one_per_line)
    for option in ("--method", "--tick"):
        at = arguments.index(option)
        del arguments[at:at + 2]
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


# Strength: the entropy of the passwords when every random value is uniform over
# 0 to 2^31 - 1, worked out from how many of those values lead to each outcome.
# The counts come from thresholds: within a band of x = r / 10^9 / 10 (one power
# of two) the fraction rises with r, so an outcome that needs f < t holds for the
# r whose x lies below (1 + t) * 2^e, which exact rational arithmetic locates.

VALUE_COUNT = 2 ** 31
HIGHEST_VALUE = VALUE_COUNT - 1
BANDS = range(-34, -2)  # exponents e of x for r = 1 to 2^31 - 1


def x_of(r):
    return r / 1000000000 / 10


def values_below(limit, highest):
    """How many r from 1 to `highest` have x_of(r) < limit, a Fraction."""
    r = min(math.floor(limit * 10 ** 10), highest)  # x_of(r) is r / 10^10 within rounding
    while r > 0 and Fraction(x_of(r)) >= limit:
        r -= 1
    while r < highest and Fraction(x_of(r + 1)) < limit:
        r += 1
    return r


def values_with_fraction_below(threshold, highest=HIGHEST_VALUE):
    """How many r from 0 to `highest` have unit_fraction(r) < threshold (0 < threshold <= 1)."""
    count = 1  # r = 0: the fraction -1
    for e in BANDS:
        low = Fraction(2) ** e
        count += values_below(min(low * (1 + Fraction(threshold)), 2 * low), highest) - values_below(low, highest)
    return count


def smallest_fraction_where(holds, guess):
    """The smallest double f in [0, 1) with holds(f), for a `holds` that stays true once true."""
    f = guess
    while f > 0 and holds(math.nextafter(f, 0)):
        f = math.nextafter(f, 0)
    while not holds(f):
        f = math.nextafter(f, 1)
    return f


@functools.lru_cache(maxsize=None)
def window_index_counts(window_count):
    """How many of the 2^31 values give each index 1 .. N + 1 (list by index, [0] = 0)."""
    below = [values_with_fraction_below(smallest_fraction_where(
        lambda f, k=k: window_index(f, window_count) >= k, (k - 1.5) / window_count))
        for k in range(2, window_count + 2)]
    edges = [0] + below + [VALUE_COUNT]
    return [0] + [edges[k] - edges[k - 1] for k in range(1, window_count + 2)]


@functools.lru_cache(maxsize=None)
def accept_count(unseen, needed):
    if needed >= unseen:
        return VALUE_COUNT
    return values_with_fraction_below(smallest_fraction_where(lambda f: f * unseen >= needed, needed / unseen))


def entropy_term(count):
    p = count / VALUE_COUNT
    return -p * math.log2(p) if count else 0.0


def simple_character_entropy(window):
    start, count = window
    by_character = collections.Counter()
    for index, values in enumerate(window_index_counts(count)[1:], start=1):
        by_character[CHARACTER_POOL[start + index]] += values
    return sum(entropy_term(values) for values in by_character.values())


def advanced_decision_entropy(length):
    @functools.lru_cache(maxsize=None)
    def rest(seen, selected):
        """The entropy of the decisions still to come, by the chain rule."""
        if selected == length:
            return 0.0
        accepting = accept_count(CANDIDATE_TABLE_SIZE - seen, length - selected)
        p = accepting / VALUE_COUNT
        here = entropy_term(accepting) + entropy_term(VALUE_COUNT - accepting)
        rejected = rest(seen + 1, selected) if accepting < VALUE_COUNT else 0.0
        return here + p * rest(seen + 1, selected + 1) + (1 - p) * rejected
    return rest(0, 0)


def advanced_text_determines_decisions(sequence, length):
    """True when no two runs of rejections that fit in one password (0 to 77 - length)
    move the walk to the same place, so a password's characters give back its decisions."""
    runs = range(CANDIDATE_TABLE_SIZE - length + 1)
    return len({(2 * rejections) % len(sequence) for rejections in runs}) == len(runs)


def characters_of(variant):
    if variant in SIMPLE_WINDOWS:
        start, count = SIMPLE_WINDOWS[variant]
        return CHARACTER_POOL[start + 1:start + count + 2]
    return "".join(CANDIDATE_TABLE[entry] for entry in ADVANCED_SEQUENCES[variant])


def strength(settings, system):
    """((password bits, exact), (generation bits, exact)) as quorvel-cli --strength reports them."""
    variant = select_composer(settings)
    length, quantity = settings["length"], settings["quantity"]
    every_text = length * math.log2(len(set(characters_of(variant))))
    if not system:
        return (min(32, every_text), False), (min(32, quantity * every_text), False)
    if variant in SIMPLE_WINDOWS:
        password, exact = length * simple_character_entropy(SIMPLE_WINDOWS[variant]), True
    else:
        password = advanced_decision_entropy(length)
        exact = advanced_text_determines_decisions(ADVANCED_SEQUENCES[variant], length)
        if not exact:
            password = min(password, every_text)
    return (password, exact), (quantity * password, exact)


def strength_text(settings, system):
    lines = []
    for name, (bits, exact) in zip(("password", "generation"), strength(settings, system)):
        lines.append(f"{name}: {bits:.2f} bits ({'exact' if exact else 'at most'})\n")
    return "".join(lines)


# Character rules of quorvel-cli, Simple mode with system values: excluded
# characters are drawn again, and with every class a password missing a class of
# its keys is drawn again whole.

LOOKALIKES = "0Oo1lI| "
CLASSES = {
    "digits": "0123456789",
    "lower": "abcdefghijklmnopqrstuvwxyz",
    "upper": "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "symbols": "~!@#$%^&*()+=_-",
}


def key_set_classes(settings):
    """The names of the classes that the settings' keys name."""
    with_case = settings["case_option"] == CASE_SENSITIVE
    named = {
        NUMBERS_ONLY: ["digits"],
        LETTERS_ONLY: ["lower"] + (["upper"] if with_case else []),
        NUMBERS_AND_LETTERS: ["digits", "lower"] + (["upper"] if with_case else []),
        ALL_KEYBOARD: ["digits", "lower", "symbols"] + (["upper"] if with_case else []),
    }
    return named[settings["key_set"]]


def character_chances(settings, excluded=""):
    """{character: exact chance per drawn character} of a Simple variant, the
    excluded characters left out and the rest renormalised."""
    start, count = SIMPLE_WINDOWS[select_composer(settings)]
    values = collections.Counter()
    for index, counted in enumerate(window_index_counts(count)[1:], start=1):
        if CHARACTER_POOL[start + index] not in excluded:
            values[CHARACTER_POOL[start + index]] += counted
    total = sum(values.values())
    return {character: Fraction(counted, total) for character, counted in values.items()}


def ruled_password_entropy(settings, excluded="", every_class=False):
    """The entropy of one ruled password, built up character by character: for
    each set of classes held so far, the chance of the passwords begun that way
    and their sum of p log2 p. The passwords that hold every class make up E;
    the entropy of p / P(E) over E is log2 P(E) - (sum over E of p log2 p) / P(E)."""
    chances = {character: float(chance) for character, chance in character_chances(settings, excluded).items()}
    required = key_set_classes(settings) if every_class else []

    def held(character):
        return frozenset(name for name in required if character in CLASSES[name])

    mass = {frozenset(): 1.0}
    p_log_p = {frozenset(): 0.0}
    for _ in range(settings["length"]):
        next_mass = collections.defaultdict(float)
        next_p_log_p = collections.defaultdict(float)
        for classes, begun in mass.items():
            for character, chance in chances.items():
                reached = classes | held(character)
                next_mass[reached] += begun * chance
                next_p_log_p[reached] += p_log_p[classes] * chance + begun * chance * math.log2(chance)
        mass, p_log_p = next_mass, next_p_log_p
    every = frozenset(required)
    return math.log2(mass[every]) - p_log_p[every] / mass[every]


def brute_force_entropy(settings, excluded="", every_class=False):
    """The same entropy from every sequence of window indices one by one, for a
    small window: each password's chance summed over the index sequences that
    spell it, those without every class dropped, the rest renormalised."""
    start, count = SIMPLE_WINDOWS[select_composer(settings)]
    weights = {index: counted for index, counted in enumerate(window_index_counts(count)[1:], start=1)
               if CHARACTER_POOL[start + index] not in excluded}
    required = [set(CLASSES[name]) for name in (key_set_classes(settings) if every_class else [])]
    chances = collections.Counter()
    for indices in itertools.product(weights, repeat=settings["length"]):
        password = "".join(CHARACTER_POOL[start + index] for index in indices)
        if all(characters & set(password) for characters in required):
            chances[password] += math.prod(weights[index] for index in indices)
    total = sum(chances.values())
    return -sum(counted / total * math.log2(counted / total) for counted in chances.values())


def ruled_strength_text(settings, excluded="", every_class=False):
    password = ruled_password_entropy(settings, excluded, every_class)
    return (f"password: {password:.2f} bits (exact)\n"
            f"generation: {settings['quantity'] * password:.2f} bits (exact)\n")


# The user's own characters (--symbols, --characters) and the minimum counts.
# A password's characters are independent draws by weight: how many of the 2^31
# values give each character of a window, 1 for each of the user's own; with
# every class and minimum counts the passwords are those draws that hold them.

CLASS_NAMES = ["digits", "lower", "upper", "symbols"]
MINIMUM_OPTIONS = {"digits": "--min-digits", "lower": "--min-lower", "upper": "--min-upper",
                   "symbols": "--min-symbols"}


def chosen_class(character):
    """The class of a character the user chose: every one that is no digit or letter is a symbol."""
    for name in ("digits", "lower", "upper"):
        if character in CLASSES[name]:
            return name
    return "symbols"


def symbols_set(symbols, with_case=True):
    """The characters of --symbols: digits, letters and exactly these symbols."""
    return CLASSES["digits"] + CLASSES["lower"] + (CLASSES["upper"] if with_case else "") + symbols


def rule_choice(settings, chosen=None, excluded=""):
    """[(character, weight, class or None)] that the rules leave, in byte order."""
    if chosen is not None:
        return [(character, 1, chosen_class(character)) for character in sorted(set(chosen) - set(excluded))]
    start, count = SIMPLE_WINDOWS[select_composer(settings)]
    weights = collections.Counter()
    for index, counted in enumerate(window_index_counts(count)[1:], start=1):
        weights[CHARACTER_POOL[start + index]] += counted
    named = key_set_classes(settings)

    def window_class(character):
        return next((name for name in named if character in CLASSES[name]), None)
    return [(character, weights[character], window_class(character))
            for character in sorted(weights) if character not in excluded]


def rule_least_counts(choice, minimums=None, every_class=False):
    """{class: at least so many}: the minimums, and one of each class of the choice with every class."""
    least = {name: (minimums or {}).get(name, 0) for name in CLASS_NAMES}
    if every_class:
        for _, _, name in choice:
            if name is not None:
                least[name] = max(least[name], 1)
    return least


def rule_groups(choice, least):
    """[(weight, least, [(character, weight)])]: one group per class with a minimum, the rest last."""
    groups = [[0, least[name], []] for name in CLASS_NAMES if least[name] > 0]
    constrained = [name for name in CLASS_NAMES if least[name] > 0]
    rest = [0, 0, []]
    for character, weight, name in choice:
        group = groups[constrained.index(name)] if name in constrained else rest
        group[0] += weight
        group[2].append((character, weight))
    if rest[0]:
        groups.append(rest)
    return groups


def binomial_convolution(first, second, top):
    """c(r) = sum over k of C(r, k) first(k) second(r - k), for r = 0 .. top, in whole numbers."""
    return [sum(math.comb(r, k) * first[k] * second[r - k] for k in range(r + 1)) for r in range(top + 1)]


def weighted_counts(groups, length, counted=None):
    """The sum over the count vectors that meet the minimums of length! / prod n! * prod w^n
    (times n of group `counted`, when given): every password that holds them with its weight,
    one group at a time in whole numbers."""
    if not groups:
        return int(length == 0)
    sequences = [[weight ** k * (k if place == counted else 1) if k >= least else 0 for k in range(length + 1)]
                 for place, (weight, least, _) in enumerate(groups)]
    total = sequences[0]
    for sequence in sequences[1:-1]:
        total = binomial_convolution(total, sequence, length)
    if len(sequences) == 1:
        return total[length]
    last = sequences[-1]
    return sum(math.comb(length, k) * last[k] * total[length - k] for k in range(length + 1))


def covering_counts(groups, length, counted=None):
    """The same where no minimum exceeds 1, by inclusion and exclusion over the sets S of
    groups with a minimum that a password misses: sum (-1)^|S| (W - w_S)^length, and for
    the count of group g, sum over S without g of (-1)^|S| length w_g (W - w_S)^(length - 1)."""
    all_weights = sum(weight for weight, _, _ in groups)
    asked = [place for place, (_, least, _) in enumerate(groups) if least == 1]
    total = 0
    for size in range(len(asked) + 1):
        for missed in itertools.combinations(asked, size):
            left = all_weights - sum(groups[place][0] for place in missed)
            if counted is None:
                total += (-1) ** size * left ** length
            elif counted not in missed:
                total += (-1) ** size * length * groups[counted][0] * left ** (length - 1)
    return total


def rule_entropy(settings, chosen=None, excluded="", minimums=None, every_class=False):
    """The exact entropy of one password: with E the event that it holds its minimums,
    log2 P(E) - E[log2 p | E], and log2 p the sum over its characters; P(E) and the mean
    count of each group in whole numbers, as fractions of the weighted counts."""
    choice = rule_choice(settings, chosen, excluded)
    groups = rule_groups(choice, rule_least_counts(choice, minimums, every_class))
    length = settings["length"]
    all_weights = sum(weight for _, weight, _ in choice)
    counts = covering_counts if all(least <= 1 for _, least, _ in groups) else weighted_counts
    total = counts(groups, length)
    entropy = math.log2(total) - length * math.log2(all_weights)
    for place, (group_weight, _, characters) in enumerate(groups):
        mean_count = Fraction(counts(groups, length, counted=place), total)
        mean_log = sum(weight / group_weight * math.log2(weight / all_weights) for _, weight in characters)
        entropy -= float(mean_count) * mean_log
    return entropy


def brute_force_rule_entropy(settings, chosen=None, excluded="", minimums=None, every_class=False):
    """The same from every string of the choice's characters one by one, for a small choice."""
    choice = rule_choice(settings, chosen, excluded)
    least = rule_least_counts(choice, minimums, every_class)
    chances = []
    for characters in itertools.product(choice, repeat=settings["length"]):
        held = collections.Counter(name for _, _, name in characters)
        if all(held[name] >= least[name] for name in CLASS_NAMES):
            chances.append(math.prod(weight for _, weight, _ in characters))
    total = sum(chances)
    return -sum(chance / total * math.log2(chance / total) for chance in chances)


def count_distribution(settings, name, chosen=None, excluded="", minimums=None, every_class=False):
    """{n: exact chance} of the count of class `name` in a password under the rules:
    C(L, n) w^n times the weighted counts of the other characters in the other places."""
    choice = rule_choice(settings, chosen, excluded)
    least = rule_least_counts(choice, minimums, every_class)
    length = settings["length"]
    weight = sum(character_weight for _, character_weight, class_name in choice if class_name == name)
    others = rule_groups([entry for entry in choice if entry[2] != name], dict(least, **{name: 0}))
    weights = {n: math.comb(length, n) * weight ** n * weighted_counts(others, length - n)
               for n in range(least[name], length + 1)}
    total = sum(weights.values())
    return {n: Fraction(counted, total) for n, counted in weights.items() if counted}


def rule_strength_text(settings, **rules):
    password = rule_entropy(settings, **rules)
    return (f"password: {password:.2f} bits (exact)\n"
            f"generation: {settings['quantity'] * password:.2f} bits (exact)\n")
