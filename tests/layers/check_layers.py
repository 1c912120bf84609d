#!/usr/bin/env python3
"""Checks that the C++ sources form layers.

    check_layers.py ROOT RULES

ROOT is the include root: every include of the project names its folder from
there ("engine/settings.h"). RULES lists, a line each, a folder, a colon and
the folders (or single files) its files may include besides its own, and
three kinds of rule:
- "bottom: FILE" names a file that includes nothing of its own folder;
- "internal: FOLDER" names a library's machinery (search/internal), which only
  the files of its parent folder and of itself include, and no header of the
  parent folder itself, its public interface;
- "threads: FOLDER" names the folder that starts the program's threads:
  nothing below it (what it may include, and what that may include, and so
  on) starts one.
A header and its .cpp count as one unit, and the check fails on:
- an include without its folder;
- an include of a folder that its rules do not list;
- an include cycle among units;
- a bottom file that includes another file of its folder;
- an include of an internal folder from outside its library, or from a public header;
- a thread started below the folder that starts them.
"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
# Comments and the text of strings and characters, which name things without doing them.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
# What starts a thread: a std::thread or std::jthread made (not its static
# functions), std::async, the parallel algorithms, POSIX and Windows threads,
# OpenMP.
THREAD_START = re.compile(r'\bstd::j?thread\b(?!\s*::)|\bstd::async\b|\bstd::execution::par(?:_unseq)?\b'
                          r'|\bpthread_create\b|\bCreate(?:Remote)?Thread(?:Ex)?\b|\b_beginthread(?:ex)?\b'
                          r'|#\s*pragma\s+omp\s+parallel')


def read_rules(path):
    allowed, rules = {}, {"bottom": [], "internal": [], "threads": []}
    for line in Path(path).read_text().splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        name, _, rest = line.partition(":")
        if name.strip() in rules:
            rules[name.strip()].append(rest.strip())
        else:
            allowed[name.strip()] = set(rest.split())
    return allowed, rules


def thread_starts(text):
    """What in the C++ text starts a thread, each as it is spelled."""
    return [match.group(0) for match in THREAD_START.finditer(NOT_CODE.sub(" ", text))]


def below(folder, allowed):
    """The folders that `folder` may include, and those that they may include, and so on."""
    found, pending = set(), [folder]
    while pending:
        for used in allowed.get(pending.pop(), ()):
            if used in allowed and used not in found:
                found.add(used)
                pending.append(used)
    return found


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


def within(folder, library):
    return folder == library or folder.startswith(library + "/")


def check(root, rules):
    root = Path(root)
    allowed, kinds = read_rules(rules)
    bottoms = kinds["bottom"]
    internals = {internal: str(Path(internal).parent) for internal in kinds["internal"]}
    unthreaded = {low: high for high in kinds["threads"] for low in below(high, allowed)}
    faults = []
    edges = {}
    for folder in sorted(allowed):
        for file in sorted((root / folder).glob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            name = str(file.relative_to(root))
            unit = unit_of(name)
            edges.setdefault(unit, set())
            text = file.read_text()
            for included in INCLUDE.findall(text):
                included_folder = str(Path(included).parent)
                if included_folder == ".":
                    faults.append(f"{name} includes \"{included}\" without its folder")
                    continue
                if (included_folder != folder and included_folder not in allowed[folder]
                        and included not in allowed[folder]):
                    faults.append(f"{name} includes {included}, which {folder}/ may not use")
                library = internals.get(included_folder)
                if library is not None and not within(folder, library):
                    faults.append(f"{name} includes {included}, which only {library}/ may include")
                elif library == folder and file.suffix == ".h":
                    faults.append(f"{name} is a public header of {library}/ but includes {included}")
                if (root / included).exists() and unit_of(included) != unit:
                    edges[unit].add(unit_of(included))
                    if unit in map(unit_of, bottoms) and included_folder == folder:
                        faults.append(f"{name} is the bottom of {folder}/ but includes {included}")
            if folder in unthreaded:
                for start in thread_starts(text):
                    faults.append(f"{name} starts a thread ({start}) below {unthreaded[folder]}/, which starts them")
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
