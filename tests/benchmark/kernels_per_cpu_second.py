#!/usr/bin/env python3
"""The sweeps' speed on one core: the states that `quorvel-cli --find` checks a
CPU-second, beside php_mt_seed's seeds a CPU-second, in the same run.

Every command runs pinned to one core (`taskset -c CORE`), and its CPU time is
the user and system time that os.wait4 gives for it. The lists make the sweep
all of the work: one password of a known combination is one sweep of all 2^32
start states, whose matches are few. php_mt_seed (its public source, built
with its own Makefile, which takes the machine's best instruction set) searches
all 2^32 seeds of PHP's mt_rand() for one value, on one thread
(OMP_NUM_THREADS=1). Each round runs every measurement once, in turn, so that a
change of the machine's load touches all of them alike; the figures are
medians with the fastest and slowest round, and each ratio is taken within its
round.

The first program may run with each of several kernel sets (QUORVEL_KERNELS);
any further programs (a reference, such as main's build) run with their own
choice. Each row names the instructions its build uses. Run it by hand on a
Release build; the figures belong in docs/performance.md.

Usage: kernels_per_cpu_second.py [--rounds N] [--core K] [--cases advanced-1,...]
           [--kernels plain,avx2] [--php-mt-seed PATH] [--lists FOLDER] PATH-TO-QUORVEL-CLI...
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import find_whole_command as lists  # noqa: E402

STATES = 2 ** 32  # of one sweep, and php_mt_seed's seeds
# Each case: the list (find_whole_command.py's kinds and sizes) and its --find options.
CASES = {
    "advanced-1": ("advanced", 1),
    "advanced-100": ("advanced", 100),
    "advanced-10000": ("advanced", 10000),
    "simple-1": ("simple", 1),
    "simple-100": ("simple", 100),
    "simple-10000": ("simple", 10000),
}
PHP_VALUE = "1328851649"  # any mt_rand() output; the search covers every seed whatever it is
# The instructions of each kernel set's build (search/internal/kernels_*.cpp).
INSTRUCTIONS = {
    "plain": "x86-64 (SSE2)",
    "avx2": "x86-64 + AVX2, BMI1, BMI2, POPCNT",
    "avx512": "x86-64 + AVX-512 F/BW/CD/DQ/VL, AVX2, BMI1, BMI2, POPCNT",
}


def processor_flags():
    with open("/proc/cpuinfo", encoding="ascii", errors="replace") as info:
        for line in info:
            if line.startswith("flags"):
                return set(line.split(":", 1)[1].split())
    return set()


def own_choice():
    """The set a program chooses by itself here: the most capable that the processor runs."""
    flags = processor_flags()
    if {"avx512f", "avx512bw", "avx512cd", "avx512dq", "avx512vl", "avx2", "bmi2"} <= flags:
        return "avx512"
    return "avx2" if {"avx2", "bmi1", "bmi2", "popcnt"} <= flags else "plain"


def has_kernel_sets(program):
    """Whether the program chooses among kernel sets: one that does refuses a set of no name."""
    completed = subprocess.run([program, "--find", "--quiet", "abc?defg"], env=dict(os.environ, QUORVEL_KERNELS="none"),
                               capture_output=True)
    return b"no such kernel set" in completed.stderr


def php_instructions():
    """What php_mt_seed's Makefile (-march=native) gives it here: its widest vector code."""
    flags = processor_flags()
    best = "AVX-512" if "avx512f" in flags else "AVX2" if "avx2" in flags else "SSE2"
    return f"-march=native ({best} here)"


def cpu_seconds(command, core, env=None, stdin=None):
    """The user and system seconds of one command pinned to `core`."""
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(["taskset", "-c", str(core)] + command, stdin=stdin, stdout=null,
                                   stderr=subprocess.DEVNULL, env=env)
        _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} exited with {os.waitstatus_to_exitcode(status)}")
    return usage.ru_utime + usage.ru_stime


def run_quorvel(program, kernels, case, path, core):
    mode = CASES[case][0]
    env = dict(os.environ)
    if kernels:
        env["QUORVEL_KERNELS"] = kernels
    with open(path, "rb") as list_in:
        return cpu_seconds([program, "--find", "--quiet"] + lists.MODES[mode][1] + ["-"], core, env, list_in)


def cores_in(core_list):
    """How many cores a taskset list such as "13" or "12,13" or "10-13" names."""
    count = 0
    for part in core_list.split(","):
        first, _, last = part.partition("-")
        count += int(last or first) - int(first) + 1
    return count


def run_php_mt_seed(program, core):
    # One thread a pinned core: more would only take turns.
    return cpu_seconds([program, PHP_VALUE], core, dict(os.environ, OMP_NUM_THREADS=str(cores_in(core))))


def spread(values):
    return f"{statistics.median(values):.0f} ({min(values):.0f} to {max(values):.0f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--core", default="13", help="the core, or a taskset list of cores, every command runs on")
    parser.add_argument("--cases", default="advanced-1,simple-1,simple-10000", help=", ".join(CASES))
    parser.add_argument("--kernels", default="",
                        help="kernel sets to force on the first program, comma-separated; none: its own choice")
    parser.add_argument("--php-mt-seed", help="php_mt_seed, built with its own Makefile")
    parser.add_argument("--lists", default="build/find-lists", help="where the lists are kept")
    parser.add_argument("programs", nargs="+", metavar="program")
    arguments = parser.parse_args()
    cases = arguments.cases.split(",")
    kernel_sets = arguments.kernels.split(",") if arguments.kernels else [""]
    php = arguments.php_mt_seed
    if php and not shutil.which(php):
        sys.exit(f"no php_mt_seed at {php}")
    if not php:
        print("php_mt_seed not given (--php-mt-seed): the sweeps alone\n")

    paths = {case: lists.list_file(arguments.lists, *CASES[case]) for case in cases}
    runs = [(arguments.programs[0], kernels) for kernels in kernel_sets]
    runs += [(program, "") for program in arguments.programs[1:]]
    with_sets = {program: has_kernel_sets(program) for program in arguments.programs}
    seconds = {(run, case): [] for run in runs for case in cases}
    php_seconds = []
    for _ in range(arguments.rounds):
        if php:
            php_seconds.append(run_php_mt_seed(php, arguments.core))
        for case in cases:
            for run in runs:
                seconds[run, case].append(run_quorvel(*run, case, paths[case], arguments.core))

    print(f"{arguments.rounds} round(s) on core(s) {arguments.core}; load average {os.getloadavg()[0]:.1f} at the end\n")
    print("| Command | Kernels: instructions | CPU seconds | Million states a CPU-second | Ratio to php_mt_seed |")
    print("|---|---|---|---|---|")
    if php:
        rates = [STATES / value / 1e6 for value in php_seconds]
        print(f"| php_mt_seed, 2^32 seeds | {php_instructions()} | {statistics.median(php_seconds):.1f} "
              f"| {spread(rates)} | 1.00 |")
    for case in cases:
        for program, kernels in runs:
            values = seconds[(program, kernels), case]
            rates = [STATES / value / 1e6 for value in values]
            ratio = ""
            if php:
                ratios = [php_value / value for php_value, value in zip(php_seconds, values)]
                ratio = f"{statistics.median(ratios):.2f} ({min(ratios):.2f} to {max(ratios):.2f})"
            chosen = kernels or own_choice()
            if not with_sets[program]:
                instructions = f"one build: {INSTRUCTIONS['plain']}"
            else:
                instructions = f"{chosen}{'' if kernels else ' (its own)'}: {INSTRUCTIONS[chosen]}"
            print(f"| {case}, {program} | {instructions} "
                  f"| {statistics.median(values):.1f} "
                  f"| {spread(rates)} | {ratio} |")


if __name__ == "__main__":
    main()
