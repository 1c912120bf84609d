#!/usr/bin/env python3
"""What a user of `quorvel-cli --find` waits for: the whole command, from the
list on standard input to the last line written (to /dev/null), beside the
sweep alone (quorvel_find_benchmark) on the same list, in the same run.

The lists are passwords of 12 characters, each the first of its generation,
from scattered ticks (the same ticks as the sweep-alone benchmark), made by the
reference model of tests/cli and kept in a folder, so every run gets the same
lists: digits and letters of both cases, Simple or Advanced, and digits alone,
Advanced (the kinds in MODES), with the --find options of their known
combination or with none (every combination that could hold them); and a list
that fits no combination. Peak memory is the largest
resident set of the process, from os.wait4.

Each round runs every measurement once, in turn, so that a change of the
machine's load touches all of them alike; the figures are medians with the
fastest and slowest run. Given several programs (two builds, say), each runs
every list in every round, one after the other, and each gets its rows. Run it
by hand on a Release build; the figures belong in docs/performance.md.

Usage: find_whole_command.py [--sizes 1,100,10000] [--modes simple,advanced,advanced-digits,simple-unknown,...]
           [--rounds N] [--lists FOLDER] [--sweep-benchmark PATH] PATH-TO-QUORVEL-CLI...
"""

import argparse
import json
import multiprocessing
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "cli"))
import quorvel_model as model  # noqa: E402

LENGTH = 12
KNOWN_SIMPLE = ["--method", "lcg", "--mode", "simple", "--keys", "numbers-letters", "--case"]
KNOWN_ADVANCED = ["--method", "lcg", "--mode", "advanced", "--keys", "numbers-letters", "--case"]
# Each kind of list: its mode and keys, its --find options, and the name of its
# sweep alone in quorvel_find_benchmark.
MODES = {
    "simple": (model.SIMPLE, model.NUMBERS_AND_LETTERS, KNOWN_SIMPLE, "Simple/List"),
    "advanced": (model.ADVANCED, model.NUMBERS_AND_LETTERS, KNOWN_ADVANCED, "Advanced/List"),
    # Digits only, where the walk back from a start branches most.
    "advanced-digits": (model.ADVANCED, model.NUMBERS_ONLY, ["--method", "lcg", "--mode", "advanced", "--keys", "numbers"],
                        "AdvancedDigits/List"),
    # No options: every combination whose characters hold the passwords.
    "simple-unknown": (model.SIMPLE, model.NUMBERS_AND_LETTERS, [], "Simple/UnknownSettings"),
    "advanced-unknown": (model.ADVANCED, model.NUMBERS_AND_LETTERS, [], "Advanced/UnknownSettings"),
}
# A list that fits no combination: what only reading and planning cost.
NO_FIT = "nofit"


def ticks(count):
    """The ticks of find_benchmark.cpp's passwordsOf."""
    tick = 1000
    for _ in range(count):
        yield tick
        tick = (tick * 2654435761 + 12345) % 2 ** 32


def first_password(job):
    mode, keys, tick = job
    settings = dict(model.START_SETTINGS, mode=mode, key_set=keys, case_option=model.CASE_SENSITIVE, length=LENGTH,
                    quantity=1)
    return model.generate_passwords(settings, tick)[:LENGTH]


def list_file(folder, mode_name, size):
    """The list's file, made on first use."""
    path = Path(folder) / f"{mode_name}-{LENGTH}-{size}.txt"
    if path.exists():
        return path
    path.parent.mkdir(parents=True, exist_ok=True)
    if mode_name == NO_FIT:
        passwords = (f'"{1000000000 + at}' for at in range(size))
    else:
        mode, keys = MODES[mode_name][:2]
        pool = multiprocessing.Pool()
        passwords = pool.imap(first_password, ((mode, keys, tick) for tick in ticks(size)), chunksize=4096)
    part = path.with_suffix(".part")
    with open(part, "w", encoding="ascii") as out:
        for password in passwords:
            out.write(password + "\n")
    part.rename(path)
    return path


def run_whole(program, options, path):
    """(seconds, user seconds, system seconds, peak resident MB) of one command."""
    with open(path, "rb") as list_in, open(os.devnull, "wb") as null:
        start = time.perf_counter()
        process = subprocess.Popen([program, "--find", "--quiet"] + options + ["-"], stdin=list_in, stdout=null)
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"quorvel-cli exited with {process.returncode} on {path}")
    return seconds, usage.ru_utime, usage.ru_stime, usage.ru_maxrss / 1024


def run_sweep(benchmark, mode_name, size):
    """Seconds of one iteration of the sweep alone."""
    name = f"Find/{MODES[mode_name][3]}/{size}/real_time"
    completed = subprocess.run([benchmark, f"--benchmark_filter=^{name}$", "--benchmark_format=json",
                                "--benchmark_min_time=0.01"], capture_output=True, text=True, check=True)
    (result,) = json.loads(completed.stdout)["benchmarks"]
    assert result["time_unit"] == "s", result
    return result["real_time"]


def spread(values, unit, digits):
    return f"{statistics.median(values):.{digits}f} {unit} ({min(values):.{digits}f} to {max(values):.{digits}f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sizes", default="1,100,10000", help="list sizes, comma-separated")
    parser.add_argument("--modes", default="simple,advanced", help=f"{', '.join(MODES)}, {NO_FIT}")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--lists", default="build/find-lists", help="where the lists are kept")
    parser.add_argument("--sweep-benchmark", help="quorvel_find_benchmark, for the sweep alone")
    parser.add_argument("programs", nargs="+", metavar="program")
    arguments = parser.parse_args()
    sizes = [int(size) for size in arguments.sizes.split(",")]
    modes = arguments.modes.split(",")

    cases = [(mode, size, list_file(arguments.lists, mode, size)) for mode in modes for size in sizes]
    whole = {(program, mode, size): [] for program in arguments.programs for mode, size, _ in cases}
    sweep = {(mode, size): [] for mode, size, _ in cases}
    for _ in range(arguments.rounds):
        for mode, size, path in cases:
            options = MODES[mode][2] if mode != NO_FIT else []
            for program in arguments.programs:
                whole[program, mode, size].append(run_whole(program, options, path))
            if arguments.sweep_benchmark and mode != NO_FIT:
                sweep[mode, size].append(run_sweep(arguments.sweep_benchmark, mode, size))

    print(f"{arguments.rounds} round(s); load average {os.getloadavg()[0]:.1f} at the end\n")
    several = len(arguments.programs) > 1
    print("| List |" + (" Program |" if several else "") +
          " Whole command | user / sys | Peak memory | Sweep alone | Whole / sweep | Per password |")
    print("|---|" + ("---|" if several else "") + "---|---|---|---|---|---|")
    for (mode, size, _), program in ((case, program) for case in cases for program in arguments.programs):
        runs = whole[program, mode, size]
        seconds = [run[0] for run in runs]
        median = statistics.median(seconds)
        user = statistics.median(run[1] for run in runs)
        system = statistics.median(run[2] for run in runs)
        memory = statistics.median(run[3] for run in runs)
        alone = sweep[mode, size]
        alone_text = spread(alone, "s", 3) if alone else ""
        ratio = f"{median / statistics.median(alone):.2f}" if alone else ""
        program_cell = f" {program} |" if several else ""
        print(f"| {mode} {size:,} |{program_cell} {spread(seconds, 's', 3)} | {user:.1f} / {system:.1f} s "
              f"| {memory:.0f} MB "
              f"| {alone_text} | {ratio} | {median / size * 1e6:,.1f} µs |")


if __name__ == "__main__":
    main()
