#!/bin/sh
# Ends the Wine programs that a test program left running: those that still
# write to the test's output pipe after the test has ended. They would keep
# CTest waiting for the end of that output until the test's timeout.
#
#   end-leftovers.sh PIPE                now; prints what it ended
#   end-leftovers.sh --after PID PIPE    once process PID has ended, however it ended
#
# PIPE is the test's output as /proc names it, e.g. "pipe:[123456]".
# Exit code 1 when something was left running.
set -eu

is_wine_process() {
    case $(readlink "/proc/$1/exe" 2>/dev/null) in
    /usr/lib/wine/*) return 0 ;;
    *) return 1 ;;
    esac
}

# The Wine processes whose standard output or error is $1.
writers_of() {
    ls -l /proc/[0-9]*/fd/1 /proc/[0-9]*/fd/2 2>/dev/null | grep -F -- "-> $1" \
        | sed 's|.* /proc/\([0-9]*\)/fd/.*|\1|' | sort -u | while read -r pid; do
            if is_wine_process "$pid"; then echo "$pid"; fi
        done
}

end_leftovers() {
    # A program that the test ended itself may take a moment to go.
    tenths=0
    while [ -n "$(writers_of "$1")" ] && [ "$tenths" -lt 30 ]; do
        sleep 0.1
        tenths=$((tenths + 1))
    done
    leftovers=$(writers_of "$1")
    [ -z "$leftovers" ] && return 0
    echo "end-leftovers: the test left these programs running; ending them:" >&2
    for pid in $leftovers; do
        echo "  $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null || true)" >&2
        kill -9 "$pid" 2>/dev/null || true
    done
    return 1
}

if [ "${1:-}" = --after ]; then
    while kill -0 "$2" 2>/dev/null; do
        sleep 1
    done
    end_leftovers "$3"
else
    end_leftovers "$1"
fi
