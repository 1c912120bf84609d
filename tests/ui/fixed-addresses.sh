# Sourced by cmake/wine-run.sh and wine-session.sh: $fixed_addresses is the
# command that runs a program without address space randomisation (setarch
# -R), or nothing where the system does not allow that.
#
# Debian's Wine has no preloader to keep Windows' fixed addresses free before
# the Unix loader runs, and the heap of its loader (linked at 0x7d000000)
# starts at a random place above it: now and then the heap covers the shared
# user data at 0x7ffe0000, and Wine cannot start the program. It ends with
# exit code 1 and the message "failed to map the shared user data", which
# WINEDEBUG=-all hides. Measured on a loaded machine: about one start in
# 3,000 failed so; none of 12,000 with setarch -R.
if setarch "$(uname -m)" -R true 2>/dev/null; then
    fixed_addresses="setarch $(uname -m) -R"
else
    fixed_addresses=""
fi
