#!/usr/bin/env python3
"""What a user of `quorvel-cli --find` waits for: the whole command, from the
list on standard input to the last line written (to /dev/null), beside the
sweep alone (quorvel_find_benchmark) on the same list, in the same run.

The lists are made by quorvel_find_lists (the engine's own composer, on all
cores) and kept in a folder, so every run gets the same lists: passwords of 12
characters, each the first of its generation, from scattered ticks (the same
ticks as the sweep-alone benchmark): digits and letters of both cases, Simple
or Advanced, and digits alone, Advanced (the kinds in MODES), with the --find
options of their known combination or with none (every combination that could
hold them); Simple passwords of five lengths, most made with Lcg and every 16th
with BitShift, searched with Lcg, so that most are found and some not; and a
list that fits no combination. Peak memory is the largest resident set of the
process, from os.wait4; bytes a password is that over the list's length.

Each round runs every measurement once, in turn, so that a change of the
machine's load touches all of them alike; the figures are medians with the
fastest and slowest run; a list of --once-from passwords or more runs in the
first round only (a hundred million take minutes), and its row says so. Given several programs (two builds, say), each runs
every list in every round, one after the other, and each gets its rows. The
sweep alone is the benchmark's own list where it registers one of that kind and
length, otherwise the list's file read by its Find/ListFile. Run it by hand on a
Release build; the figures belong in docs/performance.md.

Usage: find_whole_command.py [--sizes 1,100,10000] [--modes simple,advanced,advanced-digits,simple-unknown,...]
           [--rounds N] [--once-from SIZE] [--lists FOLDER] [--list-maker PATH] [--sweep-benchmark PATH] PATH-TO-QUORVEL-CLI...
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

KNOWN_SIMPLE = ["--method", "lcg", "--mode", "simple", "--keys", "numbers-letters", "--case"]
KNOWN_ADVANCED = ["--method", "lcg", "--mode", "advanced", "--keys", "numbers-letters", "--case"]
# Each kind of list: the list maker's kind, its --find options, and the name of
# its sweep alone in quorvel_find_benchmark where it registers one.
MODES = {
    "simple": ("simple", KNOWN_SIMPLE, "Simple/List"),
    "advanced": ("advanced", KNOWN_ADVANCED, "Advanced/List"),
    # Digits only, where the walk back from a start branches most.
    "advanced-digits": ("advanced-digits", ["--method", "lcg", "--mode", "advanced", "--keys", "numbers"],
                        "AdvancedDigits/List"),
    # No options: every combination whose characters hold the passwords.
    "simple-unknown": ("simple", [], "Simple/UnknownSettings"),
    "advanced-unknown": ("advanced", [], "Advanced/UnknownSettings"),
    # Five lengths, some passwords not found.
    "simple-lengths": ("simple-lengths", KNOWN_SIMPLE, None),
}
# A list that fits no combination: what only reading and planning cost.
NO_FIT = "nofit"


# What makes the lists, in the native preset's build.
LIST_MAKER = "build/native/tests/benchmark/quorvel_find_lists"


def list_file(folder, mode_name, size, maker=LIST_MAKER):
    """The list's file, made on first use by `maker`."""
    kind = MODES[mode_name][0] if mode_name != NO_FIT else NO_FIT
    path = Path(folder) / f"{kind}-{size}.txt"
    if path.exists():
        return path
    path.parent.mkdir(parents=True, exist_ok=True)
    part = path.with_suffix(".part")
    with open(part, "wb") as out:
        subprocess.run([maker, kind, str(size)], stdout=out, check=True)
    part.rename(path)
    return path


def run_whole(program, options, path):
    """(seconds, user seconds, system seconds, peak resident MB, load average at
    the end) of one command."""
    with open(path, "rb") as list_in, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        process = subprocess.Popen([program, "--find", "--quiet"] + options + ["-"], stdin=list_in, stdout=null)
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"quorvel-cli exited with {process.returncode} on {path}")
    return seconds, usage.ru_utime, usage.ru_stime, usage.ru_maxrss / 1024, os.getloadavg()[0]


def registered(benchmark):
    """The names of the benchmarks that quorvel_find_benchmark registers."""
    listed = subprocess.run([benchmark, "--benchmark_list_tests"], capture_output=True, text=True, check=True)
    return set(listed.stdout.split())


def run_sweep(benchmark, names, mode_name, size, path):
    """Seconds of one iteration of the sweep alone: the benchmark's own list of
    this kind and length, or else the list's file."""
    name = f"Find/{MODES[mode_name][2]}/{size}/real_time"
    environment = dict(os.environ)
    if name not in names:
        name = "Find/ListFile/real_time"
        environment.update(QUORVEL_FIND_LIST=str(path), QUORVEL_FIND_OPTIONS=" ".join(MODES[mode_name][1]))
    completed = subprocess.run([benchmark, f"--benchmark_filter=^{name}$", "--benchmark_format=json",
                                "--benchmark_min_time=0.01"], capture_output=True, text=True, check=True,
                               env=environment)
    (result,) = json.loads(completed.stdout)["benchmarks"]
    assert result["time_unit"] == "s", result
    return result["real_time"]


def spread(values, unit, digits):
    if len(values) == 1:
        return f"{values[0]:.{digits}f} {unit} (one run)"
    return f"{statistics.median(values):.{digits}f} {unit} ({min(values):.{digits}f} to {max(values):.{digits}f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sizes", default="1,100,10000", help="list sizes, comma-separated")
    parser.add_argument("--modes", default="simple,advanced", help=f"{', '.join(MODES)}, {NO_FIT}")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--once-from", type=int, help="lists of this size or more run in the first round only")
    parser.add_argument("--lists", default="build/find-lists", help="where the lists are kept")
    parser.add_argument("--list-maker", default=LIST_MAKER,
                        help="quorvel_find_lists, which makes the lists")
    parser.add_argument("--sweep-benchmark", help="quorvel_find_benchmark, for the sweep alone")
    parser.add_argument("programs", nargs="+", metavar="program")
    arguments = parser.parse_args()
    sizes = [int(size) for size in arguments.sizes.split(",")]
    modes = arguments.modes.split(",")

    cases = [(mode, size, list_file(arguments.lists, mode, size, arguments.list_maker))
             for mode in modes for size in sizes]
    names = registered(arguments.sweep_benchmark) if arguments.sweep_benchmark else set()
    whole = {(program, mode, size): [] for program in arguments.programs for mode, size, _ in cases}
    sweep = {(mode, size): [] for mode, size, _ in cases}
    for round_number in range(arguments.rounds):
        for mode, size, path in cases:
            if round_number > 0 and arguments.once_from is not None and size >= arguments.once_from:
                continue
            options = MODES[mode][1] if mode != NO_FIT else []
            for program in arguments.programs:
                whole[program, mode, size].append(run_whole(program, options, path))
            if arguments.sweep_benchmark and mode != NO_FIT:
                sweep[mode, size].append(run_sweep(arguments.sweep_benchmark, names, mode, size, path))

    print(f"{arguments.rounds} round(s); load: the 1-minute load average at the end of each whole command\n")
    several = len(arguments.programs) > 1
    print("| List |" + (" Program |" if several else "") +
          " Whole command | user / sys | Peak memory | Bytes a password | Sweep alone | Whole / sweep | Per password"
          " | Load |")
    print("|---|" + ("---|" if several else "") + "---|---|---|---|---|---|---|---|")
    for (mode, size, _), program in ((case, program) for case in cases for program in arguments.programs):
        runs = whole[program, mode, size]
        seconds = [run[0] for run in runs]
        median = statistics.median(seconds)
        user = statistics.median(run[1] for run in runs)
        system = statistics.median(run[2] for run in runs)
        memory = statistics.median(run[3] for run in runs)
        loads = [run[4] for run in runs]
        alone = sweep[mode, size]
        alone_text = spread(alone, "s", 3) if alone else ""
        ratio = f"{median / statistics.median(alone):.2f}" if alone else ""
        program_cell = f" {program} |" if several else ""
        print(f"| {mode} {size:,} |{program_cell} {spread(seconds, 's', 3)} | {user:.1f} / {system:.1f} s "
              f"| {memory:.0f} MB | {memory * 2 ** 20 / size:,.0f} "
              f"| {alone_text} | {ratio} | {median / size * 1e6:,.2f} µs | {min(loads):.0f} to {max(loads):.0f} |")


if __name__ == "__main__":
    main()
