#!/usr/bin/env python3
"""Zips one folder for a release: its entries in name order, each dated at the
same moment, so that the same files give the same archive.

Usage: zipfolder.py --date SECONDS PARENT FOLDER OUTPUT.zip

FOLDER, a folder inside PARENT, is stored with its name, so that the zip
unpacks into one folder. SECONDS is a Unix time, e.g. SOURCE_DATE_EPOCH.
"""

import argparse
import os
import stat
import sys
import time
import zipfile

# Zip dates are local times without a zone, from 1980 on; they are written as UTC.
EARLIEST_ZIP_DATE = (1980, 1, 1, 0, 0, 0)
FOLDER_MODE = stat.S_IFDIR | 0o755


def zip_date(seconds):
    return max(tuple(time.gmtime(seconds))[:6], EARLIEST_ZIP_DATE)


def entries(parent, folder):
    """(name in the zip, path) of the folder and everything in it, in name order."""
    found = [(folder + "/", os.path.join(parent, folder))]
    for root, folders, files in os.walk(os.path.join(parent, folder)):
        relative = os.path.relpath(root, parent).replace(os.sep, "/")
        found += [(f"{relative}/{name}/", os.path.join(root, name)) for name in folders]
        found += [(f"{relative}/{name}", os.path.join(root, name)) for name in files]
    return sorted(found)


def write_zip(parent, folder, output, seconds):
    date = zip_date(seconds)
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in entries(parent, folder):
            info = zipfile.ZipInfo(name, date)
            if name.endswith("/"):
                info.external_attr = FOLDER_MODE << 16
                archive.writestr(info, b"")
                continue
            info.external_attr = (stat.S_IFREG | (0o755 if os.access(path, os.X_OK) else 0o644)) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as file:
                archive.writestr(info, file.read(), compresslevel=9)


def main(argv):
    parser = argparse.ArgumentParser(description="Zip one folder with every entry dated at SECONDS.")
    parser.add_argument("--date", required=True, type=int, metavar="SECONDS")
    parser.add_argument("parent")
    parser.add_argument("folder")
    parser.add_argument("output")
    arguments = parser.parse_args(argv)
    if not os.path.isdir(os.path.join(arguments.parent, arguments.folder)):
        print(f"zipfolder: {os.path.join(arguments.parent, arguments.folder)}: not a folder", file=sys.stderr)
        return 1
    try:
        write_zip(arguments.parent, arguments.folder, arguments.output, arguments.date)
    except OSError as error:
        print(f"zipfolder: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
