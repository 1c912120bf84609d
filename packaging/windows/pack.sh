#!/bin/sh
# Packs a Windows build tree into the zip and the installer of a release:
#
#   pack.sh BUILD_DIR OUT_DIR
#
# writes OUT_DIR/quorvel-<version>-win64.zip and OUT_DIR/quorvel-<version>-setup.exe
# from what `cmake --install BUILD_DIR` installs, the version taken from the
# build's project version. Every file is dated SOURCE_DATE_EPOCH, by default
# the time of the source's last commit.
#
#   pack.sh --installer BUILD_DIR FOLDER VERSION OUT.exe
#
# writes only an installer of the files in FOLDER as version VERSION (the
# tests make an earlier version with it).
set -eu
here=$(dirname "$(readlink -f "$0")")

fail() {
    echo "pack.sh: $*" >&2
    exit 1
}

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

source_date() {
    if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
        echo "$SOURCE_DATE_EPOCH"
    else
        git -C "$here" log -1 --format=%ct 2>/dev/null \
            || fail "no git history to date the files: set SOURCE_DATE_EPOCH"
    fi
}

# The installer's lists of what it installs and what its uninstaller removes:
# exactly the files of the folder, which holds no folders; and the length of
# the longest name, the uninstaller's included, which bounds the folder's.
write_file_lists() {
    folder=$1
    lists=$2
    find "$folder" -mindepth 1 -type d | grep -q . && fail "$folder holds folders; the Windows layout is one folder"
    names=$(find "$folder" -type f -printf '%f\n' | LC_ALL=C sort)
    {
        echo "!macro InstallFiles"
        find "$folder" -type f | LC_ALL=C sort | while read -r file; do printf '  File "%s"\n' "$file"; done
        echo "!macroend"
        echo "; Inserts the macro ACTION with ARGUMENT and the name of each file installed."
        echo "!macro ForEachFile ACTION ARGUMENT"
        printf '%s\n' "$names" | while read -r name; do printf '  !insertmacro ${ACTION} "${ARGUMENT}" "%s"\n' "$name"; done
        echo "!macroend"
        printf '!define LONGEST_FILE_NAME %s\n' "$(printf '%s\nuninstall.exe\n' "$names" | awk '{ if (length > n) n = length } END { print n }')"
    } >"$lists"
}

make_installer() {
    folder=$(readlink -f "$1")
    version=$2
    output=$3
    command -v makensis >/dev/null || fail "makensis is missing (scripts/install-deps installs nsis)"
    lists="$build/packaging/installer-files.nsh"
    mkdir -p "$build/packaging"
    write_file_lists "$folder" "$lists"
    size_kb=$(( ($(find "$folder" -type f -exec cat {} + | wc -c) + 1023) / 1024 ))
    numbers=$(echo "$version.0.0.0" | cut -d. -f1-4)
    makensis -V2 -INPUTCHARSET UTF8 \
        "-DVERSION=$version" \
        "-DVERSION_NUMBERS=$numbers" \
        "-DICON=$build/resources/quorvel.ico" \
        "-DPUBLISHER=$(cache_value QUORVEL_MAKER)" \
        "-DHOMEPAGE=$(cache_value QUORVEL_HOMEPAGE)" \
        "-DFILES=$lists" \
        "-DESTIMATED_SIZE=$size_kb" \
        "-DOUTFILE=$(readlink -f "$(dirname "$output")")/$(basename "$output")" \
        "$here/quorvel.nsi" >"$build/packaging/makensis.log" || { cat "$build/packaging/makensis.log" >&2; fail "makensis failed"; }
}

if [ "${1:-}" = --installer ]; then
    [ $# -eq 5 ] || fail "usage: pack.sh --installer BUILD_DIR FOLDER VERSION OUT.exe"
    build=$(readlink -f "$2")
    make_installer "$3" "$4" "$5"
    exit 0
fi

[ $# -eq 2 ] || fail "usage: pack.sh BUILD_DIR OUT_DIR"
build=$(readlink -f "$1")
out=$2
[ -f "$build/CMakeCache.txt" ] || fail "$build is not a build tree"
version=$(cache_value CMAKE_PROJECT_VERSION)
date=$(source_date)
name="quorvel-$version"
stage="$build/packaging/stage"

rm -rf "$stage"
mkdir -p "$stage" "$out"
cmake --install "$build" --prefix "$stage/$name" >/dev/null
find "$stage" -exec touch -h -d "@$date" {} +
python3 "$here/zipfolder.py" --date "$date" "$stage" "$name" "$out/$name-win64.zip"
make_installer "$stage/$name" "$version" "$out/$name-setup.exe"
touch -d "@$date" "$out/$name-win64.zip" "$out/$name-setup.exe"
