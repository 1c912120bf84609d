#!/usr/bin/env python3
"""Start-to-finish time of quorvel-cli with each source of random values, beside
a program that does nothing (/bin/true): what starting any process costs.

Each round runs every command once, in turn, so that a change of the machine's
load touches all of them alike; the figures are the median and the fastest run
per command. Run it by hand on a Release build; the figures belong in
docs/performance.md.

Usage: cli_start_to_finish.py [--rounds N] PATH-TO-QUORVEL-CLI
"""

import argparse
import statistics
import subprocess
import time

LARGEST = ["--length", "34", "--count", "60"]
METHODS = [
    ("system", []),
    ("lcg, --tick", ["--tick", "1000"]),
    ("lcg, clock", ["--method", "lcg"]),
    ("bitshift, --tick", ["--method", "bitshift", "--tick", "1000"]),
]
MODES = [("Simple", ["--mode", "simple", "--keys", "all", "--case"]), ("Advanced", ["--keys", "all", "--case"])]


def commands(program):
    listed = [("nothing (/bin/true)", ["/bin/true"])]
    for mode, mode_options in MODES:
        for method, method_options in METHODS:
            listed.append((f"{mode}, {method}", [program] + mode_options + LARGEST + method_options))
    return listed


def run_once(command):
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=200)
    parser.add_argument("program")
    arguments = parser.parse_args()
    listed = commands(arguments.program)
    for _, command in listed:
        run_once(command)  # warm the caches
    times = {name: [] for name, _ in listed}
    for _ in range(arguments.rounds):
        for name, command in listed:
            times[name].append(run_once(command))
    print(f"{arguments.rounds} runs each, 60 passwords of 34 characters\n")
    print("| Command | Median | Fastest |")
    print("|---|---|---|")
    for name, _ in listed:
        print(f"| {name} | {statistics.median(times[name]) * 1000:.2f} ms | {min(times[name]) * 1000:.2f} ms |")


if __name__ == "__main__":
    main()
