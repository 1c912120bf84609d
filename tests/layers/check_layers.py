#!/usr/bin/env python3
"""Checks that the C++ sources form layers.

    check_layers.py ROOT RULES

ROOT is the include root: every include of the project names its folder from
there ("engine/settings.h"). RULES lists, a line each, a folder, a colon and
the folders its files may include besides its own; "bottom: FILE" names a file
that includes nothing of its own folder. A header and its .cpp count as one
unit, and the check fails on:
- an include without its folder;
- an include of a folder that its rules do not list;
- an include cycle among units;
- a bottom file that includes another file of its folder.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read_rules(path):
    allowed, bottoms = {}, []
    for line in Path(path).read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        name, _, rest = line.partition(":")
        if name.strip() == "bottom":
            bottoms.append(rest.strip())
        else:
            allowed[name.strip()] = set(rest.split())
    return allowed, bottoms


def unit_of(path):
    return str(Path(path).with_suffix(""))


def find_cycle(edges):
    """A list of units that include each other round, or None."""
    state = {}
    for start in sorted(edges):
        if start in state:
            continue
        stack = [(start, iter(sorted(edges[start])))]
        state[start] = "open"
        path = [start]
        while stack:
            unit, following = stack[-1]
            step = next(following, None)
            if step is None:
                state[unit] = "done"
                stack.pop()
                path.pop()
            elif state.get(step) == "open":
                return path[path.index(step):]
            elif step not in state:
                state[step] = "open"
                path.append(step)
                stack.append((step, iter(sorted(edges.get(step, ())))))
    return None


def check(root, rules):
    root = Path(root)
    allowed, bottoms = read_rules(rules)
    faults = []
    edges = {}
    for folder in sorted(allowed):
        for file in sorted((root / folder).glob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            name = str(file.relative_to(root))
            unit = unit_of(name)
            edges.setdefault(unit, set())
            for included in INCLUDE.findall(file.read_text()):
                included_folder = str(Path(included).parent)
                if included_folder == ".":
                    faults.append(f"{name} includes \"{included}\" without its folder")
                    continue
                if included_folder != folder and included_folder not in allowed[folder]:
                    faults.append(f"{name} includes {included}, which {folder}/ may not use")
                if (root / included).exists() and unit_of(included) != unit:
                    edges[unit].add(unit_of(included))
                    if unit in map(unit_of, bottoms) and included_folder == folder:
                        faults.append(f"{name} is the bottom of {folder}/ but includes {included}")
    cycle = find_cycle(edges)
    if cycle:
        faults.append("include cycle among: " + " ".join(cycle))
    return faults


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: check_layers.py ROOT RULES")
    faults = check(sys.argv[1], sys.argv[2])
    for fault in faults:
        print("layers:", fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
