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
set -eu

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
session=${QUORVEL_WINE_SESSION:-$(find_session "$1")}
if [ -n "$session" ] && [ -f "$session" ]; then
    if kill -0 "$(sed -n 's/^xvfb_pid=//p' "$session")" 2>/dev/null; then
        DISPLAY=$(sed -n 's/^DISPLAY=//p' "$session")
        WINEPREFIX=$(sed -n 's/^WINEPREFIX=//p' "$session")
        export DISPLAY WINEPREFIX
    else
        echo "wine-run: ignoring $session, whose display has ended" >&2
    fi
fi
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec timeout --kill-after=10 "${QUORVEL_WINE_TIMEOUT:-900}" wine "$@"
