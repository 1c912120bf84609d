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

A program may run with each of several kernel sets (QUORVEL_KERNELS), and
several programs may run (today's build beside another). Run it by hand on a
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
        return cpu_seconds([program, "--find", "--quiet"] + lists.MODES[mode][2] + ["-"], core, env, list_in)


def run_php_mt_seed(program, core):
    return cpu_seconds([program, PHP_VALUE], core, dict(os.environ, OMP_NUM_THREADS="1"))


def spread(values):
    return f"{statistics.median(values):.0f} ({min(values):.0f} to {max(values):.0f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--core", type=int, default=13)
    parser.add_argument("--cases", default="advanced-1,simple-1,simple-10000", help=", ".join(CASES))
    parser.add_argument("--kernels", default="", help="kernel sets to force, comma-separated; none: the program's choice")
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
    runs = [(program, kernels) for program in arguments.programs for kernels in kernel_sets]
    seconds = {(run, case): [] for run in runs for case in cases}
    php_seconds = []
    for _ in range(arguments.rounds):
        if php:
            php_seconds.append(run_php_mt_seed(php, arguments.core))
        for case in cases:
            for run in runs:
                seconds[run, case].append(run_quorvel(*run, case, paths[case], arguments.core))

    print(f"{arguments.rounds} round(s) on core {arguments.core}; load average {os.getloadavg()[0]:.1f} at the end\n")
    print("| Command | Kernels | CPU seconds | Million states a CPU-second | Ratio to php_mt_seed |")
    print("|---|---|---|---|---|")
    if php:
        rates = [STATES / value / 1e6 for value in php_seconds]
        print(f"| php_mt_seed, 2^32 seeds | -march=native | {statistics.median(php_seconds):.1f} "
              f"| {spread(rates)} | 1.00 |")
    for case in cases:
        for program, kernels in runs:
            values = seconds[(program, kernels), case]
            rates = [STATES / value / 1e6 for value in values]
            ratio = ""
            if php:
                ratios = [php_value / value for php_value, value in zip(php_seconds, values)]
                ratio = f"{statistics.median(ratios):.2f} ({min(ratios):.2f} to {max(ratios):.2f})"
            print(f"| {case}, {program} | {kernels or 'its own'} | {statistics.median(values):.1f} "
                  f"| {spread(rates)} | {ratio} |")


if __name__ == "__main__":
    main()
