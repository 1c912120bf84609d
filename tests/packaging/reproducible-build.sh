#!/bin/sh
# Builds quorvel.exe and quorvel-cli.exe a second time, from a copy of the
# sources in another folder into another build tree, and fails unless both
# come out byte for byte as in the first build. The second build is given
# linker flags of its own, as a user may: the programs must still link
# statically, so they also still import only Windows' Known DLLs.
#
#   reproducible-build.sh SOURCE_DIR BUILD_DIR OBJDUMP
set -eu
[ $# -eq 3 ] || { echo "usage: reproducible-build.sh SOURCE_DIR BUILD_DIR OBJDUMP" >&2; exit 2; }
source=$(readlink -f "$1")
first=$(readlink -f "$2")
objdump=$3
work="$first/tests/packaging/second-build"
programs="bin/quorvel.exe cli/quorvel-cli.exe"

cache_value() {
    sed -n "s/^$1:[A-Z]*=//p" "$first/CMakeCache.txt"
}

rm -rf "$work"
mkdir -p "$work/source"
# What a build without tests needs.
for entry in CMakeLists.txt LICENSE cmake cli engine find packaging resources search tools ui; do
    cp -R "$source/$entry" "$work/source/"
done
cmake -S "$work/source" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$work/source/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE="$(cache_value CMAKE_BUILD_TYPE)" -DBUILD_TESTING=OFF -DQUORVEL_WERROR=ON \
    -DQUORVEL_HOMEPAGE="$(cache_value QUORVEL_HOMEPAGE)" -DQUORVEL_MAKER="$(cache_value QUORVEL_MAKER)" \
    -DQUORVEL_MAKER_NOTICE="$(cache_value QUORVEL_MAKER_NOTICE)" -DQUORVEL_CONTACT="$(cache_value QUORVEL_CONTACT)" \
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--no-insert-timestamp" >"$work/configure.log" 2>&1 \
    || { cat "$work/configure.log" >&2; exit 1; }
cmake --build "$work/build" -j 2 --target quorvel quorvel-cli >"$work/build.log" 2>&1 \
    || { cat "$work/build.log" >&2; exit 1; }

status=0
for program in $programs; do
    if cmp -s "$first/$program" "$work/build/$program"; then
        echo "same bytes: $program $(sha256sum <"$first/$program" | cut -d' ' -f1)"
    else
        echo "$program differs between $first and $work/build" >&2
        status=1
    fi
    sh "$source/tests/ui/main_dialog/imports-only-known-dlls.sh" "$objdump" "$work/build/$program" >/dev/null || status=1
done
[ "$status" -ne 0 ] || rm -rf "$work"
exit "$status"
