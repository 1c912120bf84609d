// ui-drive: the driving library from the command line, for scripts that run
// in a Wine session of their own (screenshots, start-up times).
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/ui/driver/drive.h"

namespace {

using Arguments = std::vector<std::string>;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr const char* Usage =
    "usage: ui-drive STEP...\n"
    "Runs the steps in order; the first that fails ends it with exit code 1.\n"
    "  wait-window CAPTION        one visible top-level window with that caption\n"
    "  wait-program NAME          a visible top-level window of a process NAME (e.g. quorvel.exe)\n"
    "  click CAPTION ID           clicks control ID of window CAPTION, waits until it is handled\n"
    "  post-click CAPTION ID      the same without waiting: for buttons that open a modal box\n"
    "  command CAPTION ID         sends command ID (menu, toolbar) to window CAPTION\n"
    "  post-command CAPTION ID    the same without waiting\n"
    "  close CAPTION              closes window CAPTION and waits until it is gone\n"
    "  answer-box CAPTION ID      answers the box that window CAPTION shows with button ID\n"
    "                             (IDOK 1, IDCANCEL 2, ...) and prints the box's text\n"
    "  geometry CAPTION           prints WIDTHxHEIGHT+X+Y of window CAPTION, for convert -crop\n"
    "  text CAPTION ID            prints the text of control ID of window CAPTION\n"
    "  startup-time RUNS EXE...   time from starting each program to its first visible window,\n"
    "                             RUNS times each, taking turns; prints the medians\n"
    "  hold-file FILE UNTIL       opens FILE as a viewer does (sharing reading and writing, not\n"
    "                             deleting), prints \"holding FILE\", and keeps it open until the\n"
    "                             file UNTIL exists (10 minutes at most)\n";

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// Kept apart from drive::DriverError so that main can answer a wrong command line with the usage
// text and exit code 2, and a step that failed with exit code 1.
struct UsageError {
    std::string message;
};

HWND windowWithCaption(const std::string& caption) {
    return drive::waitForWindow({.caption = caption});
}

// The window CAPTION that no other window owns, apart from the boxes it owns,
// which may share its caption (as an installer's do).
HWND ownerWithCaption(const std::string& caption) {
    // The search starts afresh at each poll. With a window "Setup" and its box "Setup" two windows
    // match, but only the first has no owner, so it is the one found. Two unowned matches leave
    // `found` null and the wait goes on, rather than picking one of them.
    HWND found = nullptr;
    drive::waitUntil(
        [&] {
            std::vector<HWND> unowned;
            for (HWND window : drive::findWindows({.caption = caption})) {
                if (GetWindow(window, GW_OWNER) == nullptr) {
                    unowned.push_back(window);
                }
            }
            found = unowned.size() == 1 ? unowned.front() : nullptr;
            return found != nullptr;
        },
        "one window \"" + caption + "\" that no other window owns");
    return found;
}

// Both separators count, so "C:\apps\quorvel.exe" and "apps/quorvel.exe" give "quorvel.exe"; a
// path without any is returned whole.
std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may become.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A process that cannot be opened gives an empty name instead of an error, so waitForProgramWindow
// simply moves on to the next window.
std::string imageName(DWORD processId) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return "";
    }
    char path[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    QueryFullProcessImageNameA(process, 0, path, &size);
    CloseHandle(process);
    return baseName(path);
}

void waitForProgramWindow(const std::string& name) {
    drive::waitUntil(
        [&] {
            // Windows are listed again at each poll, so a program that starts during the wait is
            // noticed too. Names are compared in lower case because Windows file names ignore
            // case.
            for (HWND window : drive::findWindows({})) {
                DWORD processId = 0;
                GetWindowThreadProcessId(window, &processId);
                if (lowerCase(imageName(processId)) == lowerCase(name)) {
                    return true;
                }
            }
            return false;
        },
        "a visible window of a process " + name);
}

// Decimal, or hexadecimal with 0x.
int number(const std::string& text) {
    try {
        // Base 0 takes the base from the prefix: "0x47c" gives 1148. Text without a number and a
        // value too large for int both throw, and both end up as the UsageError below.
        return std::stoi(text, nullptr, 0);
    } catch (const std::exception&) {
        throw UsageError{"not a number: " + text};
    }
}

void printGeometry(HWND window) {
    const RECT rect = drive::windowRect(window);
    // The right and bottom edges lie just outside the window, so plain differences give its size:
    // left 10, top 20, right 650, bottom 500 prints 640x480+10+20.
    std::printf("%ldx%ld+%ld+%ld\n", rect.right - rect.left, rect.bottom - rect.top, rect.left, rect.top);
}

// One run: from just before the program is created to the first poll that
// sees a visible top-level window of it. Polled every millisecond.
Milliseconds timeToFirstWindow(const std::string& path) {
    // Taken before the Program is constructed, so that creating the process counts as start-up
    // time. The steady clock does not jump when the system time is set.
    const auto start = std::chrono::steady_clock::now();
    drive::Program program(path);
    std::vector<HWND> windows;
    const auto deadline = start + drive::DefaultTimeout;
    while ((windows = drive::findWindows({.processId = program.id()})).empty()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw drive::DriverError("no window of " + path + " within "
                                     + std::to_string(drive::DefaultTimeout.count()) + " ms");
        }
        Sleep(1);
    }
    // Read before the window is told to close, so that shutting down is not measured.
    const Milliseconds elapsed = std::chrono::steady_clock::now() - start;
    drive::post(windows.front(), WM_CLOSE, 0, 0);
    // Waiting for the exit keeps this run from overlapping the next one and slowing it down.
    program.waitForExit();
    return elapsed;
}

// Takes a copy because it sorts. 30, 10, 20 gives 20; 10, 20, 30, 40 gives (20 + 30) / 2 = 25.
// `values` must not be empty, which the check for at least one run in runStep ensures.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each program runs once unmeasured first, so that no program pays alone for
// loading the system's files; then the programs take turns, so that a slow
// moment of the machine falls on all of them alike.
void measureStartupTimes(int runs, const Arguments& programs) {
    std::map<std::string, std::vector<double>> times;
    for (const std::string& program : programs) {
        timeToFirstWindow(program);
    }
    // With two runs of A and B the measured order is A, B, A, B, after the unmeasured A, B above.
    for (int run = 0; run < runs; ++run) {
        for (const std::string& program : programs) {
            times[program].push_back(timeToFirstWindow(program).count());
        }
    }
    for (const std::string& program : programs) {
        const std::vector<double>& measured = times[program];
        std::printf("%s: median %.0f ms, fastest %.0f ms, slowest %.0f ms, %d runs\n", baseName(program).c_str(),
                    median(measured), *std::min_element(measured.begin(), measured.end()),
                    *std::max_element(measured.begin(), measured.end()), runs);
    }
}

// For tests of programs that must not remove or replace a file another
// program has open: a help viewer with qvl.html, an editor with README.txt.
void holdFile(const std::string& path, const std::string& until) {
    constexpr drive::Timeout HoldAtMost{600000};
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw drive::DriverError("cannot open " + path + ": error " + std::to_string(GetLastError()));
    }
    std::printf("holding %s\n", path.c_str());
    std::fflush(stdout);
    const bool released = drive::pollUntil([&] { return GetFileAttributesA(until.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                           HoldAtMost);
    CloseHandle(file);
    if (!released) {
        throw drive::DriverError("held " + path + " for " + std::to_string(HoldAtMost.count()) + " ms; " + until
                                 + " did not come");
    }
}

// Runs the step at `next` and returns the index of the step after it.
std::size_t runStep(const Arguments& steps, std::size_t next) {
    const std::string& step = steps[next];
    auto argument = [&](std::size_t index) -> const std::string& {
        if (next + index >= steps.size()) {
            throw UsageError{step + " needs " + std::to_string(index) + " argument(s)"};
        }
        return steps[next + index];
    };
    if (step == "wait-window") {
        windowWithCaption(argument(1));
        return next + 2;
    }
    if (step == "wait-program") {
        waitForProgramWindow(argument(1));
        return next + 2;
    }
    if (step == "click") {
        drive::click(drive::control(windowWithCaption(argument(1)), number(argument(2))));
        return next + 3;
    }
    if (step == "post-click") {
        drive::postClick(drive::control(windowWithCaption(argument(1)), number(argument(2))));
        return next + 3;
    }
    if (step == "command") {
        drive::sendCommand(windowWithCaption(argument(1)), number(argument(2)));
        return next + 3;
    }
    if (step == "post-command") {
        drive::postCommand(windowWithCaption(argument(1)), number(argument(2)));
        return next + 3;
    }
    if (step == "close") {
        HWND window = windowWithCaption(argument(1));
        drive::post(window, WM_CLOSE, 0, 0);
        drive::waitUntilGone(window);
        return next + 2;
    }
    if (step == "answer-box") {
        HWND box = drive::waitForOwnedDialog(ownerWithCaption(argument(1)));
        std::printf("%s\n", drive::messageBoxText(box).c_str());
        drive::answer(box, number(argument(2)));
        drive::waitUntilGone(box);
        return next + 3;
    }
    if (step == "text") {
        const HWND control = drive::control(windowWithCaption(argument(1)), number(argument(2)));
        std::printf("%s\n", drive::windowText(control).c_str());
        return next + 3;
    }
    if (step == "geometry") {
        printGeometry(windowWithCaption(argument(1)));
        return next + 2;
    }
    if (step == "hold-file") {
        holdFile(argument(1), argument(2));
        return next + 3;
    }
    if (step == "startup-time") {
        const int runs = number(argument(1));
        const Arguments programs(steps.begin() + static_cast<std::ptrdiff_t>(next) + 2, steps.end());
        if (runs < 1 || programs.empty()) {
            throw UsageError{"startup-time needs a number of runs and at least one program"};
        }
        measureStartupTimes(runs, programs);
        return steps.size();
    }
    throw UsageError{"unknown step " + step};
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments steps(argv + 1, argv + argc);
    if (steps.empty()) {
        std::fputs(Usage, stderr);
        return ExitUsage;
    }
    try {
        // There is no increment: runStep returns an index beyond `next`, which moves the loop on.
        for (std::size_t next = 0; next < steps.size();) {
            next = runStep(steps, next);
        }
    } catch (const UsageError& error) {
        // A step is checked only when its turn comes, so the steps before a mistyped one have
        // already been carried out.
        std::fprintf(stderr, "ui-drive: %s\n%s", error.message.c_str(), Usage);
        return ExitUsage;
    } catch (const drive::DriverError& error) {
        std::fprintf(stderr, "ui-drive: %s\n", error.what());
        return ExitFailure;
    }
    std::fflush(stdout);
    return 0;
}
