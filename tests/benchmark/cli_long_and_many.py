#!/usr/bin/env python3
"""Whole commands of quorvel-cli that make long passwords or many, beside pwgen and
openssl rand making as many characters, in one run: the time from the start of each
process to its end (output to /dev/null) and its peak memory (the largest resident
set, from one more run under GNU time: the rusage of a child that Python spawns
counts Python's own pages).

Each round runs every command once, in an order shuffled anew; the script prints for
each the median time, its quartiles, the ratio to pwgen's command of the same size
and the peak memory. A command that is not installed is left out, and
the script says so. Run it by hand on a Release build; the figures belong in
docs/performance.md.

Usage: cli_long_and_many.py [--rounds N] PROGRAM
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RARE = "abcdefghijklmnopqrstuvwxyz1A!"
# (name, command, the pwgen command it is set beside, or None)
COMMANDS = [
    ("a million of 16, every class (the default)", ["{q}", "--count", "1000000"], "pwgen 16 x 1000000"),
    ("a million of 16, --no-every-class", ["{q}", "--count", "1000000", "--no-every-class"], "pwgen 16 x 1000000"),
    ("a million of 16, --symbols '!#$%' --min-digits 2 --min-symbols 1",
     ["{q}", "--count", "1000000", "--symbols", "!#$%", "--min-digits", "2", "--min-symbols", "1"],
     "pwgen 16 x 1000000"),
    ("a thousand of 1024, every class", ["{q}", "--length", "1024", "--count", "1000"], "pwgen 1024 x 1000"),
    ("a thousand of 1024, all keys, at least 500 symbols",
     ["{q}", "--length", "1024", "--count", "1000", "--keys", "all", "--min-symbols", "500"], "pwgen 1024 x 1000"),
    ("a hundred thousand of 34, all keys --no-case, at least 30 symbols",
     ["{q}", "--length", "34", "--count", "100000", "--keys", "all", "--no-case", "--min-symbols", "30"], None),
    ("one of 1024, 60 each of three classes of one character among 29",
     ["{q}", "--length", "1024", "--characters", RARE, "--min-digits", "60", "--min-upper", "60",
      "--min-symbols", "60"], None),
    ("ten thousand of 16 (for the memory)", ["{q}", "--count", "10000"], None),
    ("pwgen 16 x 1000000", ["pwgen", "-s", "-1", "16", "1000000"], None),
    ("pwgen 1024 x 1000", ["pwgen", "-s", "-1", "1024", "1000"], None),
    ("openssl rand, 16 million base64 characters", ["openssl", "rand", "-base64", "12000000"], None),
]


def run_once(command, devnull):
    """Seconds from the start of the process to its end."""
    start = time.perf_counter()
    process = os.posix_spawn(command[0], command, os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1)])
    _, status = os.waitpid(process, 0)
    elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"{' '.join(command)} failed")
    return elapsed


def peak_memory(command):
    """The largest resident set of one run, in KiB, as GNU time reports it; None without it."""
    if not os.path.exists("/usr/bin/time"):
        return None
    with tempfile.NamedTemporaryFile("r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name] + command, stdout=subprocess.DEVNULL,
                       check=True)
        return int(report.read().split()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("program")
    arguments = parser.parse_args()
    listed, left_out = [], []
    for name, command, beside in COMMANDS:
        command = [arguments.program if word == "{q}" else word for word in command]
        found = shutil.which(command[0])
        if found is None:
            left_out.append(f"{name} ({command[0]} is not installed)")
            continue
        listed.append((name, [found] + command[1:], beside))
    devnull = os.open(os.devnull, os.O_WRONLY)
    times = {name: [] for name, _, _ in listed}
    order = random.Random(22)
    for _ in range(arguments.rounds):
        for name, command, _ in order.sample(listed, len(listed)):
            times[name].append(run_once(command, devnull))
    memory = {name: peak_memory(command) for name, command, _ in listed}
    print(f"{arguments.rounds} runs each; load average {os.getloadavg()[0]:.1f} of {os.cpu_count()} at the end")
    for name in left_out:
        print(f"left out: {name}")
    print("\n| Command | Median | Quartiles | Beside pwgen | Peak memory |")
    print("|---|---|---|---|---|")
    for name, _, beside in listed:
        runs = times[name]
        low, median, high = statistics.quantiles(runs, n=4)
        median = statistics.median(runs)
        ratio = f"{median / statistics.median(times[beside]):.2f}" if beside in times else ""
        peak = "" if memory[name] is None else f"{memory[name] / 1024:.1f} MiB"
        print(f"| {name} | {median * 1000:.1f} ms | {low * 1000:.1f} to {high * 1000:.1f} ms | {ratio} | {peak} |")


if __name__ == "__main__":
    sys.exit(main())
