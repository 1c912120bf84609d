"""What the tests of the release files share: the build's settings, the
release files that the fixture packed, and programs run under Wine in the
tests' session.

Every test script takes the build tree as its first argument.
"""

import os
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
WINE_RUN = ROOT / "cmake" / "wine-run.sh"
# The desktop program's text for its start settings at tick 1000.
KNOWN_OUTPUT = b"29m7      abg9      \n"
KNOWN_ARGUMENTS = ["--mode", "advanced", "--keys", "numbers-letters", "--no-case", "--length", "4", "--count", "2",
                   "--tick", "1000", "--method", "lcg", "--text"]
RESOURCE_IDS = ROOT / "resources" / "resource_ids.h"


def build_tree():
    return Path(sys.argv[1]).resolve()


def ui_drive():
    """The driving library from the command line (tests/ui/ui_drive), built in the tree."""
    return build_tree() / "tests" / "ui" / "ui-drive.exe"


def resource_id(name):
    """A command's number as the program's one header of identifiers defines it."""
    match = re.search(rf"^#define {name} (\d+)$", RESOURCE_IDS.read_text(), re.MULTILINE)
    if match is None:
        raise AssertionError(f"{RESOURCE_IDS} defines no {name}")
    return int(match.group(1))


def cache_value(name):
    for line in (build_tree() / "CMakeCache.txt").read_text().splitlines():
        key, _, value = line.partition("=")
        if key.split(":")[0] == name:
            return value
    raise KeyError(f"{name} is not in the build's cache")


def version():
    return cache_value("CMAKE_PROJECT_VERSION")


def dist():
    """Where the fixture release_files packed the release of this build tree."""
    return build_tree() / "tests" / "packaging" / "dist"


def source_date():
    """The date that packing gives every file: as packaging/windows/pack.sh takes it."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    return int(subprocess.run(["git", "-C", str(ROOT), "log", "-1", "--format=%ct"],
                              capture_output=True, text=True, check=True).stdout)


def wine_environment(dll_overrides=""):
    """The environment of a program in the tests' session; `dll_overrides` adds
    to WINEDLLOVERRIDES, e.g. "bcrypt=n,b"."""
    session = build_tree() / "wine-session" / "session"
    if not session.exists():
        raise AssertionError(f"no Wine session at {session} (the fixture wine_session starts it)")
    environment = dict(os.environ)
    environment["QUORVEL_WINE_SESSION"] = str(session)
    # Wine would otherwise copy every Start-menu shortcut into the host's own menus.
    environment["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winemenubuilder.exe=d" + (";" + dll_overrides if dll_overrides else "")
    return environment


def wine(*command, timeout=120, check=True, dll_overrides=""):
    """Runs a Windows program in the tests' Wine session; gives the completed process.

    Its output is taken through files, not pipes: the first program of the
    session that needs a desktop starts Wine's desktop process (explorer.exe
    /desktop), which inherits that program's standard output and error and
    outlives it, and would hold pipes open, keeping the test waiting for their
    end until the timeout."""
    with tempfile.TemporaryFile() as output, tempfile.TemporaryFile() as errors:
        result = subprocess.run([str(WINE_RUN), *map(str, command)], stdout=output, stderr=errors,
                                env=wine_environment(dll_overrides), timeout=timeout, stdin=subprocess.DEVNULL)
        output.seek(0)
        errors.seek(0)
        result.stdout, result.stderr = output.read(), errors.read()
    if check and result.returncode != 0:
        raise AssertionError(f"{command} exited with {result.returncode}: {result.stderr.decode(errors='replace')}")
    return result


def wine_prefix():
    for line in (build_tree() / "wine-session" / "session").read_text().splitlines():
        if line.startswith("WINEPREFIX="):
            return Path(line.partition("=")[2])
    raise AssertionError("the Wine session names no prefix")


def host_path(windows_path):
    """The host's path of a Windows path of the prefix (drive C:) or of the host (drive Z:)."""
    drive, _, rest = windows_path.partition(":\\")
    parts = [part for part in rest.split("\\") if part]
    if drive.upper() == "C":
        return wine_prefix().joinpath("drive_c", *parts)
    if drive.upper() == "Z":
        return Path("/", *parts)
    raise ValueError(f"no host path for {windows_path}")


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def wait_until(condition, what, seconds=60):
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {seconds} s for {what}")
        time.sleep(0.2)
