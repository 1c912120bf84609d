#pragma once

#include <atomic>

namespace quorvel::cli {

// From now on the first SIGINT or SIGTERM (on Windows, Ctrl+C or Ctrl+Break)
// asks for a stop instead of ending the process, so that a search can end its
// output on a whole line and say how far it came; a second one ends the
// process as the system would.
void stopOnSignals();

// Set once a stop is asked for. Lock free, so that a handler may set it.
const std::atomic<bool>& stopRequested();

// The exit status that a shell gives a process ended by the signal that
// asked for the stop, 128 and its number: 130 for SIGINT (and Ctrl+C or
// Ctrl+Break), 143 for SIGTERM; 0 while none asked.
int stopExitStatus();

}  // namespace quorvel::cli
