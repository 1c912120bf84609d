#!/usr/bin/env python3
"""What a split search costs beside the unsplit one, whole commands on one
machine: the unsplit search of a list, its N nodes run one after the other
(each on every core, as on N machines), and the merge of their outputs; each
output written to a file, the merged one held to the unsplit one byte for
byte. With a second program (another build), its unsplit search and its
merge of the same node outputs run in the same rounds, so that the two
builds' whole commands stand side by side.

The lists are find_whole_command.py's, kept in the same folder. Each round
runs every measurement once, in turn; the figures are medians with the
fastest and slowest run. Run it by hand on a Release build; the figures
belong in docs/performance.md.

Usage: split_search.py [--size 10000] [--mode advanced-digits] [--nodes 4] [--rounds 3]
           [--lists FOLDER] [--work FOLDER] PATH-TO-QUORVEL-CLI [OTHER-QUORVEL-CLI]
"""

import argparse
import filecmp
import os
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import find_whole_command as lists  # noqa: E402


def timed(arguments, stdin_path, stdout_path):
    """Seconds and CPU seconds of one command, which must succeed."""
    with open(stdin_path, "rb") if stdin_path else open(os.devnull, "rb") as given, open(stdout_path, "wb") as out:
        start = time.perf_counter()
        process = subprocess.Popen(arguments, stdin=given, stdout=out)
        _, status, usage = os.wait4(process.pid, 0)
        seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{arguments[:3]} exited with {os.waitstatus_to_exitcode(status)}")
    return seconds, usage.ru_utime + usage.ru_stime


def spread(values):
    return f"{statistics.median(values):.2f} s ({min(values):.2f} to {max(values):.2f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--size", type=int, default=10000)
    parser.add_argument("--mode", default="advanced-digits", help=", ".join(lists.MODES))
    parser.add_argument("--nodes", type=int, default=4)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--lists", default="build/find-lists")
    parser.add_argument("--work", default="build/split-search")
    parser.add_argument("programs", nargs="+", metavar="program")
    arguments = parser.parse_args()
    program = arguments.programs[0]
    work = Path(arguments.work)
    work.mkdir(parents=True, exist_ok=True)
    list_path = lists.list_file(arguments.lists, arguments.mode, arguments.size)
    options = lists.MODES[arguments.mode][1]
    rows = {name: [] for name in ["unsplit", "nodes", "merge"] +
            [f"{command}, {other}" for other in arguments.programs[1:] for command in ("unsplit", "merge")]}
    for _ in range(arguments.rounds):
        unsplit = work / "unsplit.txt"
        rows["unsplit"].append(timed([program, "--find", "--quiet"] + options + ["-"], list_path, unsplit))
        for other in arguments.programs[1:]:
            rows[f"unsplit, {other}"].append(timed([other, "--find", "--quiet"] + options + ["-"], list_path,
                                                   work / "other.txt"))
            if not filecmp.cmp(unsplit, work / "other.txt", shallow=False):
                sys.exit(f"{other} writes another output")
        nodes = [work / f"found-{node}.txt" for node in range(1, arguments.nodes + 1)]
        node_times = [timed([program, "--find", "--quiet", "--node", f"{node}/{arguments.nodes}"] + options + ["-"],
                            list_path, path) for node, path in enumerate(nodes, 1)]
        rows["nodes"].append((sum(seconds for seconds, _ in node_times), sum(cpu for _, cpu in node_times)))
        merged = work / "merged.txt"
        rows["merge"].append(timed([program, "--merge", str(arguments.nodes), "--quiet", str(list_path)] +
                                   [str(path) for path in nodes], None, merged))
        if not filecmp.cmp(unsplit, merged, shallow=False):
            sys.exit("the merge differs from the unsplit output")
        for other in arguments.programs[1:]:
            rows[f"merge, {other}"].append(timed([other, "--merge", str(arguments.nodes), "--quiet", str(list_path)] +
                                                 [str(path) for path in nodes], None, work / "other.txt"))
            if not filecmp.cmp(unsplit, work / "other.txt", shallow=False):
                sys.exit(f"{other} merges to another output")
    size = os.path.getsize(work / "unsplit.txt")
    with open(work / "unsplit.txt", "rb") as output:
        lines = sum(block.count(b"\n") for block in iter(lambda: output.read(1 << 20), b""))
    print(f"{arguments.mode}, {arguments.size} passwords, {options}: {lines} lines, {size / 1e6:.1f} MB; "
          f"{arguments.nodes} nodes; load {os.getloadavg()[0]:.0f}")
    for name, values in rows.items():
        print(f"| {name} | {spread([seconds for seconds, _ in values])} | "
              f"{spread([cpu for _, cpu in values]).replace(' s', ' CPU-s', 1)} |")


if __name__ == "__main__":
    main()
