#!/bin/sh
# Runs a cross-built Windows program under Wine: CTest's emulator for the
# Windows build, and a way to start an .exe by hand.
#
# A program of a build tree whose Wine session is running (the fixture
# wine_session, tests/ui/wine-session.sh) runs in that session: its display,
# its prefix, its wine server. QUORVEL_WINE_SESSION may name a session file
# instead. Without a session, Wine's defaults apply.
#
# Every run has a time limit, QUORVEL_WINE_TIMEOUT seconds (900 by default,
# 0 for none), since a modal box that nobody answers waits forever.
#
# With QUORVEL_WINE_END_LEFTOVERS=1 (set for the tests that drive other
# programs) the programs that a test leaves running are ended with it, and
# the test fails.
set -eu

here=$(dirname "$(readlink -f "$0")")
end_leftovers="$here/../tests/ui/end-leftovers.sh"
. "$here/../tests/ui/fixed-addresses.sh"

# The session file of the build tree that holds $1, if any.
find_session() {
    folder=$(dirname "$(readlink -f "$1")")
    while [ "$folder" != / ]; do
        if [ -f "$folder/CMakeCache.txt" ]; then
            echo "$folder/wine-session/session"
            return
        fi
        folder=$(dirname "$folder")
    done
}

[ $# -ge 1 ] || { echo "usage: wine-run.sh PROGRAM.exe [ARGUMENT...]" >&2; exit 2; }
# Wine's own messages are off, but for one that a program could not be started.
export WINEDEBUG="${WINEDEBUG:--all,err+virtual}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
limit=${QUORVEL_WINE_TIMEOUT:-900}

session=${QUORVEL_WINE_SESSION:-$(find_session "$1")}
in_session=false
if [ -n "$session" ] && [ -f "$session" ]; then
    if kill -0 "$(sed -n 's/^xvfb_pid=//p' "$session")" 2>/dev/null; then
        DISPLAY=$(sed -n 's/^DISPLAY=//p' "$session")
        WINEPREFIX=$(sed -n 's/^WINEPREFIX=//p' "$session")
        export DISPLAY WINEPREFIX
        in_session=true
    else
        echo "wine-run: ignoring $session, whose display has ended" >&2
    fi
fi

output=$(readlink /proc/$$/fd/1 2>/dev/null || true)
case $output in
pipe:*) ;;
*) output="" ;;
esac
if ! $in_session || [ -z "$output" ] || [ "${QUORVEL_WINE_END_LEFTOVERS:-0}" != 1 ]; then
    # Started from a terminal, the program may read it.
    # shellcheck disable=SC2086
    [ -t 0 ] && exec timeout --foreground "$limit" $fixed_addresses wine "$@"
    # shellcheck disable=SC2086
    exec timeout --kill-after=10 "$limit" $fixed_addresses wine "$@"
fi

# A test that drives programs, its output read by CTest. The driver ends what
# it starts; a program started some other way and left running would hold the
# test's output open, so it is ended when the test ends, also when the test
# was killed.
( setsid sh "$end_leftovers" --after $$ "$output" </dev/null >/dev/null 2>&1 & )
status=0
# shellcheck disable=SC2086
timeout --kill-after=10 "$limit" $fixed_addresses wine "$@" || status=$?
[ "$status" -eq 124 ] && echo "wine-run: $1 ran out of its $limit s" >&2
sh "$end_leftovers" "$output" || [ "$status" -ne 0 ] || status=1
exit "$status"
