# Process helpers for the session scripts (wine-session.sh, cups-session.sh),
# which source this file. A process that has ended but is not yet reaped
# counts as ended.

is_running() {
    [ -n "$1" ] || return 1
    # The state follows the parenthesised name in /proc/PID/stat.
    state=$(sed 's/.*) //; s/ .*//' "/proc/$1/stat" 2>/dev/null) || return 1
    case $state in "" | Z | X) return 1 ;; esac
}

# Waits up to $2 tenths of a second while the check $3 holds for process $1.
wait_while() {
    tenths=0
    while "$3" "$1"; do
        [ "$tenths" -ge "$2" ] && return 1
        sleep 0.1
        tenths=$((tenths + 1))
    done
}

wait_for_end() {
    wait_while "$1" "$2" is_running
}

is_present() {
    [ -n "$1" ] && [ -e "/proc/$1" ]
}

# Ends the processes named, and waits until they are reaped too, so that
# nothing of a session shows in a process list afterwards.
end_processes() {
    for pid in "$@"; do
        if is_running "$pid"; then kill "$pid" 2>/dev/null || true; fi
    done
    for pid in "$@"; do
        wait_for_end "$pid" 50 || kill -9 "$pid" 2>/dev/null || true
        wait_for_end "$pid" 20 || echo "$(basename "$0"): process $pid survives SIGKILL" >&2
    done
    for pid in "$@"; do
        wait_while "$pid" 50 is_present || true
    done
}
