#!/bin/sh
# Measures under Wine, in one session of its own, how long programs take from
# their start to their first visible window, and prints the median of each:
#
#   startup-time.sh [-n RUNS] [-s SESSION_DIR] EXE...
#
# e.g. startup-time.sh build/windows/bin/quorvel.exe build/windows/tests/ui/minimal_dialog.exe
# The programs take turns, RUNS times each (10 by default), after one
# unmeasured start each. The session's prefix is kept in SESSION_DIR, by
# default <build tree>/wine-tools.
set -eu
here=$(dirname "$(readlink -f "$0")")
. "$here/tool-session.sh"

runs=10
session_dir=""
while getopts n:s: option; do
    case $option in
    n) runs=$OPTARG ;;
    s) session_dir=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: startup-time.sh [-n RUNS] [-s SESSION_DIR] EXE..." >&2; exit 2; }

program=$1
start_tool_session
ui_drive startup-time "$runs" "$@"
