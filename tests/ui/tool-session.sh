# Sourced by startup-time.sh and screenshots.sh: a Wine session of their own,
# apart from the one of the tests, and ui-drive to act in it.
#
# Needs: here (this folder) and program (a built .exe of the build tree).
# Gives: build, session_dir, run_in_session COMMAND..., session_value NAME.

# The build tree that holds $1: the nearest folder above it with a CMakeCache.txt.
build_tree_of() {
    folder=$(dirname "$(readlink -f "$1")")
    while [ "$folder" != / ]; do
        [ -f "$folder/CMakeCache.txt" ] && { echo "$folder"; return; }
        folder=$(dirname "$folder")
    done
    echo "$(basename "$0"): $1 is not in a build tree" >&2
    exit 2
}

start_tool_session() {
    build=$(build_tree_of "$program")
    drive="$build/tests/ui/ui-drive.exe"
    [ -f "$drive" ] || { echo "$(basename "$0"): build the target ui-drive first ($drive)" >&2; exit 2; }
    session_dir=${session_dir:-$build/wine-tools}
    "$here/wine-session.sh" start "$session_dir" $$
    trap '"$here/wine-session.sh" stop "$session_dir"' EXIT
    trap 'exit 130' INT TERM
}

session_value() {
    sed -n "s/^$1=//p" "$session_dir/session"
}

run_in_session() {
    QUORVEL_WINE_SESSION="$session_dir/session" "$here/../../cmake/wine-run.sh" "$@"
}

ui_drive() {
    run_in_session "$drive" "$@"
}
