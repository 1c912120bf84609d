#!/bin/sh
# One Wine session for many Windows programs: a virtual display, a prefix made
# once and kept, and one persistent wine server, so each program starts fast
# and every test program run through cmake/wine-run.sh shares them.
#
#   wine-session.sh start DIR [OWNER_PID]   DIR keeps the prefix and the session file
#   wine-session.sh stop DIR
#
# The session file DIR/session holds DISPLAY, WINEPREFIX and the pids, one
# name=value a line. A watchdog stops the session when OWNER_PID (by default the
# caller, e.g. ctest) is gone, so an interrupted run leaves nothing behind.
set -eu

script=$(readlink -f "$0")
. "$(dirname "$script")/processes.sh"
. "$(dirname "$script")/fixed-addresses.sh"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

fail() {
    echo "wine-session: $*" >&2
    exit 1
}

# Starts Xvfb on a display it picks itself, so parallel sessions never collide.
start_display() {
    display_file="$dir/display"
    rm -f "$display_file"
    setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$display_file" </dev/null >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    tenths=0
    until grep -q '^[0-9][0-9]*$' "$display_file" 2>/dev/null; do
        is_running "$xvfb_pid" || fail "Xvfb did not start: $(cat "$dir/xvfb.log")"
        [ "$tenths" -ge 100 ] && { end_processes "$xvfb_pid"; fail "Xvfb named no display within 10 s"; }
        sleep 0.1
        tenths=$((tenths + 1))
    done
    export DISPLAY=":$(cat "$display_file")"
    rm -f "$display_file"
}

prefix_ready() {
    [ -f "$WINEPREFIX/system.reg" ] && [ -f "$WINEPREFIX/user.reg" ] \
        && [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] \
        && [ "$(cat "$stamp" 2>/dev/null)" = "$(wine --version)" ]
}

# A 64-bit prefix without the Mono and Gecko prompts, with Wine's own fonts
# (Debian's Wine does not find them otherwise), no window manager waits, and
# no crash dialog that would hold a test until its timeout.
make_prefix() {
    echo "wine-session: making the prefix $WINEPREFIX" >&2
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # shellcheck disable=SC2086
    timeout 180 $fixed_addresses wineboot -i >"$dir/wineboot.log" 2>&1 || fail "wineboot failed: see $dir/wineboot.log"
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 \
        || fail "could not set Managed=N"
    timeout 60 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 \
        || fail "could not turn off the crash dialog"
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    timeout 60 wineserver -w || fail "the wine server of the new prefix did not end"
    wine --version >"$stamp"
}

start_server() {
    setsid wineserver -f -p </dev/null >"$dir/wineserver.log" 2>&1 &
    wineserver_pid=$!
}

# The first program of a server starts its services; after that a program
# starts in a fraction of a second.
warm_up() {
    # shellcheck disable=SC2086
    timeout 120 $fixed_addresses wine cmd /c exit 0 </dev/null >/dev/null 2>&1
}

session_value() {
    sed -n "s/^$1=//p" "$session"
}

stop_session() {
    [ -f "$session" ] || return 0
    # The watchdog first, so that it does not stop the session a second time;
    # its whole group, so that no sleep outlives it.
    watchdog_pid=$(session_value watchdog_pid)
    if [ "$watchdog_pid" != $$ ] && is_running "$watchdog_pid"; then
        kill -- "-$watchdog_pid" 2>/dev/null || true
        wait_for_end "$watchdog_pid" 50 || kill -9 -- "-$watchdog_pid" 2>/dev/null || true
    fi
    WINEPREFIX="$(session_value WINEPREFIX)" timeout 30 wineserver -k 2>/dev/null || true
    end_processes "$(session_value wineserver_pid)" "$(session_value xvfb_pid)"
    [ "$watchdog_pid" = $$ ] || wait_while "$watchdog_pid" 50 is_present || true
    rm -f "$session"
}

start_session() {
    if [ -f "$session" ]; then
        owner=$(session_value owner_pid)
        is_running "$owner" && fail "the session in $dir is in use by process $owner"
        stop_session
    fi
    export WINEPREFIX="$dir/prefix"
    stamp="$dir/prefix.ready"
    xvfb_pid="" wineserver_pid=""
    trap stop_partial EXIT
    start_display
    prefix_ready || make_prefix
    start_server
    if ! warm_up; then
        echo "wine-session: the prefix does not work; making it anew" >&2
        WINEPREFIX="$WINEPREFIX" timeout 30 wineserver -k 2>/dev/null || true
        end_processes "$wineserver_pid"
        make_prefix
        start_server
        warm_up || fail "wine does not run in the new prefix"
    fi
    is_running "$wineserver_pid" || fail "another wine server holds $WINEPREFIX"
    setsid sh "$script" watch "$dir" "$owner_pid" </dev/null >/dev/null 2>&1 &
    watchdog_pid=$!
    {
        echo "DISPLAY=$DISPLAY"
        echo "WINEPREFIX=$WINEPREFIX"
        echo "xvfb_pid=$xvfb_pid"
        echo "wineserver_pid=$wineserver_pid"
        echo "watchdog_pid=$watchdog_pid"
        echo "owner_pid=$owner_pid"
    } >"$session.new"
    mv "$session.new" "$session"
    trap - EXIT
    echo "wine-session: display $DISPLAY, prefix $WINEPREFIX" >&2
}

# Undoes a start that failed half-way.
stop_partial() {
    WINEPREFIX="$WINEPREFIX" timeout 30 wineserver -k 2>/dev/null || true
    end_processes "$wineserver_pid" "$xvfb_pid"
}

# Stops the session once its owner has ended.
watch_owner() {
    while is_running "$owner_pid"; do
        sleep 2
    done
    stop_session
}

[ $# -ge 2 ] || fail "usage: wine-session.sh start|stop DIR [OWNER_PID]"
command=$1
mkdir -p "$2"
dir=$(readlink -f "$2")
session="$dir/session"
owner_pid=${3:-$PPID}
for tool in Xvfb wine wineserver timeout setsid; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

case $command in
start) start_session ;;
stop) stop_session ;;
watch) watch_owner ;;
*) fail "unknown command $command" ;;
esac
