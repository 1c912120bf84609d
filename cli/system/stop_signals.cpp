#include "cli/system/stop_signals.h"

#include <csignal>

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvel::cli {

namespace {

std::atomic<bool> requested{false};
std::atomic<int> stopSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

// The first signal asks for the stop; true for a later one, which is the
// system's to handle.
bool askToStop(int signal) {
    int none = 0;
    if (!stopSignal.compare_exchange_strong(none, signal)) {
        return true;
    }
    requested = true;
    return false;
}

}  // namespace

#ifdef _WIN32

namespace {

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    return askToStop(SIGINT) ? FALSE : TRUE;
}

}  // namespace

void stopOnSignals() {
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

#else

namespace {

extern "C" void onStopSignal(int signal) {
    if (askToStop(signal)) {
        // Handled as if never caught: the process ends by the signal.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

}  // namespace

void stopOnSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    // Reads and writes go on: a write cut short by the signal is taken up
    // again by the caller, which ends it at the end of a line.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

#endif

const std::atomic<bool>& stopRequested() {
    return requested;
}

int stopExitStatus() {
    const int signal = stopSignal;
    return signal == 0 ? 0 : 128 + signal;
}

}  // namespace quorvel::cli
