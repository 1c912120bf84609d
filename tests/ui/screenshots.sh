#!/bin/sh
# Takes a screenshot of a program under Wine, in one session of its own:
#
#   screenshots.sh [-w CAPTION] [-s SESSION_DIR] EXE OUT.png [STEP...]
#
# Starts EXE in its own folder, waits for its first visible window, runs the
# ui-drive STEPs (see ui_drive/main.cpp), and writes the whole screen, or with
# -w only the window CAPTION, to OUT.png. For the big-screen window:
#
#   screenshots.sh -w "Select symbol" build/windows/bin/quorvel.exe big.png \
#       click Quorvel 181 click Quorvel 101 wait-window "Select symbol"
#
# The session's prefix is kept in SESSION_DIR, by default <build tree>/wine-tools.
set -eu
here=$(dirname "$(readlink -f "$0")")
. "$here/tool-session.sh"

window=""
session_dir=""
while getopts w:s: option; do
    case $option in
    w) window=$OPTARG ;;
    s) session_dir=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: screenshots.sh [-w CAPTION] [-s SESSION_DIR] EXE OUT.png [STEP...]" >&2; exit 2; }

program=$(readlink -f "$1")
output=$2
shift 2
for tool in xwd convert; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing (scripts/install-deps)" >&2; exit 2; }
done

start_tool_session
# The program runs until the session ends; stopping the session ends it.
(cd "$(dirname "$program")" && run_in_session "$program" </dev/null >"$session_dir/program.log" 2>&1) &
ui_drive wait-program "$(basename "$program")" "$@"
crop=""
[ -n "$window" ] && crop=$(ui_drive geometry "$window")
# What the last step changed is drawn soon after, not at once.
sleep 0.5
DISPLAY=$(session_value DISPLAY) xwd -root -silent | convert xwd:- ${crop:+-crop "$crop" +repage} "$output"
echo "screenshots.sh: wrote $output" >&2
