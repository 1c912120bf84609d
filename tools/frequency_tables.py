#!/usr/bin/env python3
"""Writes engine/frequency_tables.cpp: how the 2^31 random values, 0 to
2147483647, each taken once, fall on the composers' outcomes.

- For each Simple window count N: how many values give each window index,
  1 to N + 1. A value of 0 gives the fraction -1, which the composer takes as 0:
  index 1.
- For each pair of `unseen` (1 to 77) and `needed` (1 to 34, at most `unseen`):
  how many values make the Advanced test accept, f * unseen < needed. A value
  of 0 (fraction -1) always accepts.

Counting 2^31 values one by one would take Python hours. For r >= 1 the
fraction is x / 2^e - 1 with x = r / 10^9 / 10, and x never falls as r rises,
so within one band of e the fraction rises with r, and so do the window index
and the product f * unseen (rounding is monotone). Each band's values therefore
fall on the outcomes in runs, whose ends bisection finds. The exhaustive engine
test checks every count against the engine itself.

Usage: frequency_tables.py OUTPUT    (run it after a change to the composers)
"""

import math
import re
import sys
from pathlib import Path

HIGHEST_VALUE = 2 ** 31 - 1
SIMPLE_COMPOSER = Path(__file__).resolve().parents[1] / "engine" / "simple_composer.h"
CANDIDATE_TABLE_SIZE = 77
LONGEST_PASSWORD = 34


def window_counts():
    """The counts of the Simple windows that engine/simple_composer.h defines, each
    once, smallest first: CountedWindowCounts, which the written file is checked
    against when it is compiled."""
    text = SIMPLE_COMPOSER.read_text(encoding="ascii")
    windows = re.findall(r"constexpr SimpleWindow \w+\{(\d+), (\d+)\};", text)
    return sorted({int(count) for _, count in windows})


def unit_fraction(r):
    if r == 0:
        return -1.0
    x = r / 1000000000  # int / int: one correctly rounded division
    x = x / 10
    return math.frexp(x)[0] * 2 - 1


def window_index(f, window_count):
    return round(max(f, 0.0) * window_count + 1)  # round() takes an exact half to even


def band(r):
    return math.frexp(r / 1000000000 / 10)[1]


def last_alike(key, first, last):
    """The last r in [first, last] with key(r) == key(first); key never falls."""
    wanted = key(first)
    while first < last:
        middle = (first + last + 1) // 2
        if key(middle) == wanted:
            first = middle
        else:
            last = middle - 1
    return first


def runs(key, first, last):
    """(key, count) for each run of equal keys from `first` to `last`."""
    while first <= last:
        end = last_alike(key, first, last)
        yield key(first), end - first + 1
        first = end + 1


def value_bands():
    """The (first, last) values of each band, for r from 1 up."""
    bands = []
    first = 1
    for _, count in runs(band, 1, HIGHEST_VALUE):
        bands.append((first, first + count - 1))
        first += count
    return bands


def index_counts(window_count, bands):
    counts = [0] * (window_count + 2)
    counts[window_index(unit_fraction(0), window_count)] += 1
    for first, last in bands:
        for index, count in runs(lambda r: window_index(unit_fraction(r), window_count), first, last):
            counts[index] += count
    return counts


def accept_count(unseen, needed, bands):
    accepts = lambda r: unit_fraction(r) * unseen < needed
    count = 1  # r = 0
    for first, last in bands:
        # Accepting values come first in a band, where the fraction is smallest.
        if accepts(first):
            count += last_alike(accepts, first, last) - first + 1
    return count


def braced(numbers):
    return "{" + ", ".join(str(number) for number in numbers) + "}"


def write_source(path):
    bands = value_bands()
    simple_rows = []
    for window_count in window_counts():
        counts = index_counts(window_count, bands)
        assert sum(counts) == 2 ** 31
        simple_rows.append((window_count, counts))
    accept_rows = []
    for unseen in range(CANDIDATE_TABLE_SIZE + 1):
        accept_rows.append([accept_count(unseen, needed, bands) if 1 <= needed <= unseen else 0
                            for needed in range(LONGEST_PASSWORD + 1)])

    simple_text = "\n".join(f"    {{{window_count}, {braced(counts)}}}," for window_count, counts in simple_rows)
    accept_text = "\n".join(f"    {braced(row)}," for row in accept_rows)
    source = f"""// Written by tools/frequency_tables.py; do not edit. Run the tool after a change
// to unitFraction, windowIndex or testCandidate; the exhaustive test checks it.
#include "engine/frequency_tables.h"

namespace quorvel::engine {{

constexpr WindowIndexCounts SimpleIndexCounts[SimpleWindowCounts] = {{
{simple_text}
}};
static_assert(countsEachWindowCount(SimpleIndexCounts), "not the window counts of the Simple variants");

const std::uint32_t AcceptCounts[CandidateTableSize + 1][MaxLength + 1] = {{
{accept_text}
}};

}}  // namespace quorvel::engine
"""
    with open(path, "w", encoding="ascii", newline="\n") as output:
        output.write(source)


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} OUTPUT")
    write_source(sys.argv[1])


if __name__ == "__main__":
    main()
