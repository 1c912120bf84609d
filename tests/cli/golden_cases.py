"""The golden outputs of quorvel-cli: which runs, and where their expected bytes are kept."""

from pathlib import Path

import quorvel_model as model

GOLDEN_FOLDER = Path(__file__).resolve().parent / "golden"


def case(name, tick, one_per_line=False, bare_arguments=None, start=model.START_SETTINGS, **changes):
    """A run with the desktop program's start values but `changes`, every setting spelled out."""
    settings = dict(start, **changes)
    arguments = bare_arguments or model.cli_arguments(settings, tick, one_per_line)
    return {"name": name, "settings": settings, "tick": tick, "lines": one_per_line, "arguments": arguments}


S, A = model.SIMPLE, model.ADVANCED
CASES = [
    # The desktop program's start values; quorvel-cli's own, reached through its defaults.
    case("start-values-tick-1000", 1000),
    case("cli-start-values-tick-1000", 1000, True, bare_arguments=["--tick", "1000"], start=model.CLI_START_SETTINGS),
    case("simple-numbers-lcg-largest", 0, mode=S, key_set=model.NUMBERS_ONLY, length=34, quantity=60),
    case("simple-letters-case-bitshift", 4294967295, mode=S, key_set=model.LETTERS_ONLY,
         case_option=model.CASE_SENSITIVE, method=model.BIT_SHIFT, length=20, quantity=12),
    case("simple-all-case-lcg", 123456789, mode=S, key_set=model.ALL_KEYBOARD,
         case_option=model.CASE_SENSITIVE, length=30, quantity=10),
    case("simple-numbers-letters-bitshift-zero-state", model.tick_for_state(0), mode=S,
         method=model.BIT_SHIFT, length=8, quantity=4),
    case("advanced-all-bitshift", 86400000, key_set=model.ALL_KEYBOARD, method=model.BIT_SHIFT,
         length=20, quantity=6),
    case("advanced-letters-case-lcg", 1, key_set=model.LETTERS_ONLY, case_option=model.CASE_SENSITIVE,
         length=7, quantity=3),
    case("advanced-numbers-letters-case-bitshift", 2147483648, case_option=model.CASE_SENSITIVE,
         method=model.BIT_SHIFT, length=34, quantity=60),
    case("advanced-numbers-lcg-lines", 4000000000, True, key_set=model.NUMBERS_ONLY, length=12, quantity=8),
    case("simple-all-lcg-lines", 65535, True, mode=S, key_set=model.ALL_KEYBOARD, length=16, quantity=6),
]


def golden_path(entry):
    return GOLDEN_FOLDER / (entry["name"] + ".out")
