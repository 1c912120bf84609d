#!/bin/sh
# A CUPS scheduler of the test run's own with a PDF printer (cups-pdf) as its
# default, for the print tests, apart from the system's CUPS, which stays as
# it was. Programs reach it through CUPS_SERVER=SOCKET, the scheduler's Unix
# socket. Its logs go to DIR/log; its configuration, spool and temporary files
# go to a folder of its own under /tmp, since its filters run as the user lp,
# who may not enter DIR (a checkout in a private home folder, /root).
#
#   cups-session.sh start DIR SOCKET [OWNER_PID]
#   cups-session.sh stop DIR
#
# cups-pdf writes PDFs only for a scheduler that runs as root, since it runs
# its backend as root only then: run by another user, this starts the
# scheduler through sudo, which must not ask for a password, as
# scripts/install-deps uses it.
#
# A second PDF printer, NARROW_PRINTER, prints on paper an inch and a half
# wide, narrower than the longest passwords and than the desktop program's
# window, for the tests to make the default printer while they need it.
#
# DIR/session holds, one name=value a line, CUPS_SERVER, PRINTER (the PDF
# printer's name), NARROW_PRINTER, PDF_FOLDER (where cups-pdf writes the PDFs), the
# scheduler's folder, the pids and as_root (how root's commands run); or,
# where the printer cannot work, unavailable=<reason>, for the tests to skip
# with. A watchdog stops the scheduler when OWNER_PID (by default the caller,
# e.g. ctest) is gone.
set -eu

script=$(readlink -f "$0")
. "$(dirname "$script")/../processes.sh"
# cupsd and lpadmin are in the system's folders, which a user's PATH may lack.
PATH="$PATH:/usr/sbin:/sbin"
printer=PDF
narrow_printer=Narrow
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
backend=/usr/lib/cups/backend/cups-pdf
cups_pdf_conf=/etc/cups/cups-pdf.conf
# How commands on the scheduler run: as this user, or through sudo.
as_root=""

fail() {
    echo "cups-session: $*" >&2
    exit 1
}

session_value() {
    sed -n "s/^$1=//p" "$session"
}

write_session() {
    printf '%s\n' "$@" >"$session.new"
    mv "$session.new" "$session"
}

# Where cups-pdf puts the PDFs of a job of this user: its Out setting, by
# default ${HOME}/PDF, with the user's home from the user database.
pdf_folder() {
    user=$(id -un)
    home=$(getent passwd "$user" | cut -d: -f6)
    out=$(sed -n 's/^Out[[:space:]][[:space:]]*//p' "$cups_pdf_conf" 2>/dev/null | tail -n 1)
    [ -n "$out" ] || out='${HOME}/PDF'
    printf '%s\n' "$out" | sed "s|\${HOME}|$home|g; s|\${USER}|$user|g"
}

# The scheduler's own folder, new at each start: the filters, run as lp, read
# the spooled job and the printer's PPD there, so lp must be able to enter it.
make_scheduler_folder() {
    scheduler=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-cups.XXXXXX")
    chmod 755 "$scheduler"
    mkdir -p "$scheduler/etc" "$scheduler/spool" "$scheduler/cache" "$scheduler/state" "$scheduler/tmp"
    # The filters keep their temporary files here.
    chmod 1777 "$scheduler/tmp"
}

# Removes a folder that make_scheduler_folder made, and nothing else; the
# scheduler, as root, made files of its own there.
remove_scheduler_folder() {
    case $1 in
    */quorvel-cups.??????) [ -d "$1" ] && $as_root rm -rf "$1" ;;
    esac
    return 0
}

# Ends the scheduler, which may run as root, and its launcher.
end_scheduler() {
    if is_running "$1"; then $as_root kill "$1" 2>/dev/null || true; fi
    wait_for_end "$1" 50 || $as_root kill -9 "$1" 2>/dev/null || true
    end_processes "$2"
    wait_while "$1" 50 is_present || true
}

write_configuration() {
    etc="$scheduler/etc"
    mkdir -p "$dir/log"
    cat >"$etc/cups-files.conf" <<EOF
ServerRoot $etc
RequestRoot $scheduler/spool
CacheDir $scheduler/cache
StateDir $scheduler/state
TempDir $scheduler/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
SystemGroup root
EOF
    cat >"$etc/cupsd.conf" <<EOF
Listen $socket
Browsing Off
WebInterface No
LogLevel info
PreserveJobFiles No
PreserveJobHistory No
<Location />
  Order allow,deny
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
}

# The PDF printer's description with paper of 108 by 720 points as its only
# default (size, region, printable area: the whole sheet).
write_narrow_ppd() {
    sed -e 's/^\*Default\(PageSize\|PageRegion\|ImageableArea\|PaperDimension\): .*/*Default\1: Narrow/' \
        -e '/^\*PageSize A4\/A4:/a *PageSize Narrow/Narrow: "<</PageSize[108 720]/ImagingBBox null>>setpagedevice"' \
        -e '/^\*PageRegion A4\/A4:/a *PageRegion Narrow/Narrow: "<</PageSize[108 720]/ImagingBBox null>>setpagedevice"' \
        -e '/^\*ImageableArea A4\/A4:/a *ImageableArea Narrow/Narrow: "0 0 108 720"' \
        -e '/^\*PaperDimension A4\/A4:/a *PaperDimension Narrow/Narrow: "108 720"' \
        "$ppd" >"$1"
}

# lpstat -r says so, but exits with 0 either way.
scheduler_runs() {
    [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

wait_for_pid_file() {
    tenths=0
    until cupsd_pid=$(cat "$scheduler/cupsd.pid" 2>/dev/null) && [ -n "$cupsd_pid" ]; do
        is_running "$launcher_pid" || fail "cupsd did not start: $(cat "$dir/log/cupsd.log" 2>/dev/null)"
        [ "$tenths" -ge 100 ] && fail "cupsd did not start within 10 s: $(cat "$dir/log/cupsd.log" 2>/dev/null)"
        sleep 0.1
        tenths=$((tenths + 1))
    done
}

wait_for_scheduler() {
    tenths=0
    until scheduler_runs; do
        is_running "$cupsd_pid" || fail "cupsd ended at its start: $(cat "$dir/log/cupsd.log" "$dir/log/error_log" 2>/dev/null)"
        [ "$tenths" -ge 100 ] && fail "cupsd did not answer within 10 s: $(cat "$dir/log/error_log" 2>/dev/null)"
        sleep 0.1
        tenths=$((tenths + 1))
    done
}

# Runs lpadmin with the options after $1, what it does; a scheduler that has
# only just started may still turn a request away, so it tries for 5 s.
administer() {
    what=$1
    shift
    tenths=0
    until lpadmin "$@" >>"$dir/log/lpadmin.log" 2>&1; do
        [ "$tenths" -ge 50 ] && fail "cannot $what: $(cat "$dir/log/lpadmin.log")"
        sleep 0.1
        tenths=$((tenths + 1))
    done
}

start_session() {
    stop_session
    as_root=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! denied=$(sudo -n true 2>&1); then
            write_session "unavailable=cups-pdf writes PDFs only for a CUPS scheduler running as root, and sudo cannot start one without a password (${denied:-no sudo}); run the tests as root, or give sudo without a password"
            echo "cups-session: no scheduler as root, the print tests will skip" >&2
            return 0
        fi
        as_root="sudo -n"
    fi
    for tool in cupsd lpadmin lpstat pdftotext setsid; do
        command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
    done
    # The backend is root's alone (mode 700): it only has to be there.
    [ -f "$ppd" ] && [ -e "$backend" ] || fail "cups-pdf is missing (scripts/install-deps installs it)"

    rm -rf "$dir/log"
    rm -f "$socket"
    make_scheduler_folder
    cupsd_pid="" launcher_pid=""
    trap 'end_scheduler "$cupsd_pid" "$launcher_pid"; remove_scheduler_folder "$scheduler"' EXIT
    write_configuration
    export CUPS_SERVER="$socket"
    # The shell that becomes cupsd writes its pid, which sudo's is not.
    # shellcheck disable=SC2016
    setsid $as_root sh -c 'echo $$ >"$1"; shift; exec cupsd -f "$@"' sh "$scheduler/cupsd.pid" \
        -c "$etc/cupsd.conf" -s "$etc/cups-files.conf" </dev/null >"$dir/log/cupsd.log" 2>&1 &
    launcher_pid=$!
    wait_for_pid_file
    wait_for_scheduler
    administer "add the printer" -p "$printer" -v cups-pdf:/ -E -P "$ppd"
    write_narrow_ppd "$scheduler/narrow.ppd"
    administer "add the narrow printer" -p "$narrow_printer" -v cups-pdf:/ -E -P "$scheduler/narrow.ppd"
    administer "make $printer the default printer" -d "$printer"
    setsid sh "$script" watch "$dir" "$socket" "$owner_pid" </dev/null >/dev/null 2>&1 &
    watchdog_pid=$!
    write_session "CUPS_SERVER=$socket" "PRINTER=$printer" "NARROW_PRINTER=$narrow_printer" "PDF_FOLDER=$(pdf_folder)" \
        "scheduler_folder=$scheduler" \
        "cupsd_pid=$cupsd_pid" "launcher_pid=$launcher_pid" "watchdog_pid=$watchdog_pid" "owner_pid=$owner_pid" \
        "as_root=$as_root"
    trap - EXIT
    echo "cups-session: printer $printer at $socket" >&2
}

stop_session() {
    if [ -f "$session" ]; then
        watchdog_pid=$(session_value watchdog_pid)
        if [ -n "$watchdog_pid" ] && [ "$watchdog_pid" != $$ ] && is_running "$watchdog_pid"; then
            # Its whole group, so that no sleep outlives it.
            kill -- "-$watchdog_pid" 2>/dev/null || true
            wait_for_end "$watchdog_pid" 50 || kill -9 -- "-$watchdog_pid" 2>/dev/null || true
        fi
        as_root=$(session_value as_root)
        end_scheduler "$(session_value cupsd_pid)" "$(session_value launcher_pid)"
        remove_scheduler_folder "$(session_value scheduler_folder)"
        rm -f "$(session_value CUPS_SERVER)" "$session"
    fi
}

# Stops the scheduler once its owner has ended.
watch_owner() {
    while is_running "$owner_pid"; do
        sleep 2
    done
    stop_session
}

usage="usage: cups-session.sh start DIR SOCKET [OWNER_PID] | stop DIR"
[ $# -ge 2 ] || fail "$usage"
command=$1
mkdir -p "$2"
dir=$(readlink -f "$2")
session="$dir/session"
case $command in
start | watch)
    [ $# -ge 3 ] || fail "$usage"
    socket=$3
    owner_pid=${4:-$PPID}
    ;;
esac

case $command in
start) start_session ;;
stop) stop_session ;;
watch) watch_owner ;;
*) fail "unknown command $command" ;;
esac
