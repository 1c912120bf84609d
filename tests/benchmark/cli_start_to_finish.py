#!/usr/bin/env python3
"""Start-to-finish time of quorvel-cli beside its peers and two references, in
one run: pwgen, keepassxc-cli generate and openssl rand, a process that does
nothing (/bin/true) and an empty statically linked C program.

Each round runs every command once, in an order shuffled anew, so that a change
of the machine's load, and what a large program before it leaves in the caches,
touches all of them alike. For each command the script prints the median,
the quartiles and the median's ratio to pwgen's median. A peer that is not
installed is left out, and the script says so; the empty static program needs a
C compiler and the static C library. Run it by hand on a Release build, pinned to
one core (taskset); the figures belong in docs/performance.md.

Usage: cli_start_to_finish.py [--rounds N] [--wine WINE-RUN] PROGRAM...

Each PROGRAM is a quorvel-cli; give several (the native build, the release build,
the Debian package's) to compare them in the same run. With --wine, each PROGRAM
is a quorvel-cli.exe run through WINE-RUN (cmake/wine-run.sh), beside an empty
static Windows program run the same way; the peers are then left out, since
under Wine the start of the emulator is what is measured.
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
from pathlib import Path

LENGTH, COUNT, WORDS = 34, 60, 6
LARGEST = ["--length", str(LENGTH), "--count", str(COUNT)]
RULES = ["--no-lookalikes", "--every-class"]
DEBIANS_EFF_LIST = "/usr/lib/python3/dist-packages/diceware/wordlists/wordlist_en_eff.txt"
# (name, options) of each quorvel-cli command; the first is the plain command
# that the rules are measured against (with the system method in Simple mode
# every class is the default). Then one password of 34 characters beside one
# passphrase of six words, and 60 passphrases, of the built-in list and of the
# same list read from a file.
QUORVEL_COMMANDS = [
    ("Simple, system", LARGEST),
    ("Simple, system, --no-every-class", ["--no-every-class"] + LARGEST),
    ("Simple, system, --no-lookalikes --every-class", RULES + LARGEST),
    ("Simple, system, all keys", ["--keys", "all"] + LARGEST),
    ("Simple, system, --symbols '!#$%' --min-digits 2 --min-symbols 1",
     ["--symbols", "!#$%", "--min-digits", "2", "--min-symbols", "1"] + LARGEST),
    ("Simple, system, all keys --no-case --min-symbols 30",
     ["--keys", "all", "--no-case", "--min-symbols", "30"] + LARGEST),
    ("Simple, lcg, --tick", ["--tick", "1000"] + LARGEST),
    ("Simple, lcg, clock", ["--method", "lcg"] + LARGEST),
    ("Simple, bitshift, --tick", ["--method", "bitshift", "--tick", "1000"] + LARGEST),
    ("Advanced, system", ["--mode", "advanced"] + LARGEST),
    ("Advanced, lcg, --tick", ["--mode", "advanced", "--tick", "1000"] + LARGEST),
    (f"one password of {LENGTH} characters", ["--length", str(LENGTH)]),
    (f"one passphrase of {WORDS} words", ["--words", str(WORDS)]),
    (f"{COUNT} passphrases of {WORDS} words", ["--words", str(WORDS), "--count", str(COUNT)]),
    (f"{COUNT} passphrases of {WORDS} words, --wordlist of Debian's EFF list",
     ["--words", str(WORDS), "--count", str(COUNT), "--wordlist", DEBIANS_EFF_LIST]),
]
REFERENCE = "pwgen"
# Each peer's command for 60 passwords of 34 characters, or as near as it goes.
PEERS = [
    (REFERENCE, ["pwgen", "-s", "-y", str(LENGTH), str(COUNT)]),
    ("keepassxc-cli generate (one password)", ["keepassxc-cli", "generate", "-L", str(LENGTH)]),
    ("openssl rand (as many base64 characters)", ["openssl", "rand", "-base64", str(LENGTH * COUNT * 3 // 4)]),
    (f"keepassxc-cli diceware -W {WORDS} (one passphrase)", ["keepassxc-cli", "diceware", "-W", str(WORDS)]),
    (f"xkcdpass -n {WORDS} -c {COUNT}", ["xkcdpass", "-n", str(WORDS), "-c", str(COUNT)]),
    (f"diceware -n {WORDS} (one passphrase)", ["diceware", "-n", str(WORDS)]),
]
EMPTY_PROGRAM = "int main(void) { return 0; }\n"
# As empty, but importing bcrypt.dll for BCryptGenRandom as quorvel-cli.exe does.
EMPTY_BCRYPT_PROGRAM = """#include <windows.h>
#include <bcrypt.h>
int main(int count, char** arguments) {
    unsigned char bytes[8];
    return count > 9 ? (int)BCryptGenRandom(0, bytes, sizeof bytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG) : 0;
}
"""


def static_program(folder, compiler, name, source_text, libraries=()):
    """A C program linked statically, or None when it cannot be built."""
    source = folder / f"{name}.c"
    source.write_text(source_text)
    program = folder / (f"{name}.exe" if "mingw" in compiler else name)
    built = subprocess.run([compiler, "-O2", "-static", "-o", str(program), str(source), *libraries],
                           capture_output=True)
    return program if built.returncode == 0 else None


def references(folder, wine):
    """The commands that quorvel-cli is measured beside, and what was left out."""
    listed, left_out = [], []
    compiler = "x86_64-w64-mingw32-gcc" if wine else "cc"
    empty = static_program(folder, compiler, "empty", EMPTY_PROGRAM) if shutil.which(compiler) else None
    if wine:
        with_bcrypt = empty and static_program(folder, compiler, "empty-bcrypt", EMPTY_BCRYPT_PROGRAM, ["-lbcrypt"])
        if empty and with_bcrypt:
            listed.append(("an empty static program", [wine, str(empty)]))
            listed.append(("an empty static program importing bcrypt.dll", [wine, str(with_bcrypt)]))
        else:
            left_out.append(f"the empty static programs (need {compiler})")
        return listed, left_out
    listed.append(("nothing (/bin/true)", ["/bin/true"]))
    if empty:
        listed.append(("an empty static C program", [str(empty)]))
    else:
        left_out.append(f"an empty static C program (needs {compiler} and the static C library)")
    for name, command in PEERS:
        if shutil.which(command[0]):
            listed.append((name, command))
        else:
            left_out.append(f"{name} ({command[0]} is not installed)")
    return listed, left_out


def quorvel_commands(programs, wine):
    listed = []
    for program in programs:
        prefix = [wine, program] if wine else [program]
        label = f" [{program}]" if len(programs) > 1 else ""
        for name, options in QUORVEL_COMMANDS:
            if DEBIANS_EFF_LIST in options and not os.path.exists(DEBIANS_EFF_LIST):
                continue
            listed.append((f"quorvel-cli {name}{label}", prefix + options))
    return listed


def run_once(command, devnull):
    """Seconds from the start of the process until it has ended, None when it failed."""
    start = time.perf_counter()
    process = os.posix_spawn(command[0], command, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)])
    _, status = os.waitpid(process, 0)
    elapsed = time.perf_counter() - start
    return elapsed if os.waitstatus_to_exitcode(status) == 0 else None


def resolved(command):
    """posix_spawn takes a path: the command with its program found on PATH."""
    return [shutil.which(command[0]) or command[0]] + command[1:]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=200)
    parser.add_argument("--wine", help="run each PROGRAM, a Windows build, through this (cmake/wine-run.sh)")
    parser.add_argument("programs", nargs="+", metavar="PROGRAM")
    arguments = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        listed, left_out = references(Path(scratch), arguments.wine)
        listed += quorvel_commands(arguments.programs, arguments.wine)
        listed = [(name, resolved(command)) for name, command in listed]
        devnull = os.open(os.devnull, os.O_WRONLY)
        # A first run warms the caches; a command that fails then (an earlier
        # build's quorvel-cli without an option) is left out.
        refused = [(name, command) for name, command in listed if run_once(command, devnull) is None]
        left_out += [f"{name} (failed: {' '.join(command)})" for name, command in refused]
        listed = [entry for entry in listed if entry not in refused]
        times = {name: [] for name, _ in listed}
        order = random.Random(15)
        for _ in range(arguments.rounds):
            for name, command in order.sample(listed, len(listed)):
                elapsed = run_once(command, devnull)
                if elapsed is None:
                    raise SystemExit(f"{' '.join(command)} failed")
                times[name].append(elapsed)
    load = os.getloadavg()[0]
    print(f"{arguments.rounds} runs each, {COUNT} passwords of {LENGTH} characters unless named otherwise; load "
          f"average {load:.1f} of {os.cpu_count()} at the end")
    for name in left_out:
        print(f"left out: {name}")
    reference = times.get(REFERENCE) or times[listed[0][0]]
    reference_name = REFERENCE if REFERENCE in times else listed[0][0]
    reference_median = statistics.median(reference)
    print(f"\n| Command | Median | Quartiles | Ratio to {reference_name} |")
    print("|---|---|---|---|")
    for name, _ in listed:
        runs = times[name]
        low, _, high = statistics.quantiles(runs, n=4)
        median = statistics.median(runs)
        print(f"| {name} | {median * 1000:.3f} ms | {low * 1000:.3f} to {high * 1000:.3f} ms | "
              f"{median / reference_median:.2f} |")


if __name__ == "__main__":
    sys.exit(main())
