/*
 * Finds top-level windows by listing them all and keeping those that match a query, and words
 * windows and queries for failure messages. waitForWindow repeats findWindows until something
 * matches, then insists on a single match. Nothing is cached, so each poll sees the windows as
 * they are at that moment.
 */
#include "tests/ui/driver/window_search.h"

#include <cstdio>

namespace drive {

namespace {

// Names and captions are cut to 511 characters plus the terminator, so a query for a longer text
// matches nothing.
constexpr int TextRoom = 512;

std::string className(HWND window) {
    char name[TextRoom] = "";
    GetClassNameA(window, name, TextRoom);
    return name;
}

// A top-level window's caption is kept by the system, so this sends no
// message and cannot block on a busy program.
std::string caption(HWND window) {
    char text[TextRoom] = "";
    GetWindowTextA(window, text, TextRoom);
    return text;
}

DWORD processOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

// An unset field passes every window. Since a null owner counts as unset, a query cannot ask for
// windows that have no owner.
bool matches(HWND window, const WindowQuery& query) {
    return IsWindowVisible(window) && (!query.className || className(window) == *query.className)
           && (!query.caption || caption(window) == *query.caption)
           && (query.processId == 0 || processOf(window) == query.processId)
           && (query.owner == nullptr || GetWindow(window, GW_OWNER) == query.owner);
}

BOOL CALLBACK collectWindow(HWND window, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    // TRUE keeps the enumeration going; FALSE would stop it at this window.
    return TRUE;
}

std::string hex(const void* value) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", value);
    return text;
}

}  // namespace

std::string describe(const WindowQuery& query) {
    std::string text = "a visible window";
    if (query.caption) {
        text += " \"" + *query.caption + "\"";
    }
    if (query.className) {
        text += " of class " + *query.className;
    }
    if (query.processId != 0) {
        text += " of process " + std::to_string(query.processId);
    }
    if (query.owner != nullptr) {
        text += " owned by " + describe(query.owner);
    }
    return text;
}

std::string describe(HWND window) {
    if (!IsWindow(window)) {
        return "window " + hex(window) + " (gone)";
    }
    return "window " + hex(window) + " \"" + caption(window) + "\" (" + className(window) + ")";
}

namespace {

std::string describeProcess(DWORD processId) {
    const std::string name = "process " + std::to_string(processId);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) {
        return name + " (gone)";
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(process, &exitCode);
    CloseHandle(process);
    return exitCode == STILL_ACTIVE ? name + " (running)" : name + " (ended with exit code " + std::to_string(exitCode) + ")";
}

// What a process shows, for the message of a wait for one of its windows.
std::string describeWindowsOf(DWORD processId) {
    // Hidden windows are listed as well: one that exists but was never shown explains why a wait
    // for a visible window ran out.
    std::vector<HWND> all;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&all));
    std::string text;
    for (HWND window : all) {
        if (processOf(window) == processId) {
            text += (text.empty() ? "" : ", ") + describe(window) + (IsWindowVisible(window) ? "" : " hidden");
        }
    }
    return describeProcess(processId) + (text.empty() ? " has no top-level window" : " has " + text);
}

}  // namespace

std::vector<HWND> findWindows(const WindowQuery& query) {
    std::vector<HWND> all;
    EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> found;
    for (HWND window : all) {
        if (matches(window, query)) {
            found.push_back(window);
        }
    }
    return found;
}

// The poll ends at the first look that finds anything, and `found` keeps what that look saw. Two
// windows seen together therefore fail at once, without using up the timeout, while a second one
// that appears later goes unnoticed.
HWND waitForWindow(const WindowQuery& query, Timeout timeout, std::source_location where) {
    std::vector<HWND> found;
    pollUntil([&] { return !(found = findWindows(query)).empty(); }, timeout);
    if (found.empty()) {
        // The process's state and windows are added only when the query names a process, to tell a
        // program that ended from one showing something else.
        fail("waited " + std::to_string(timeout.count()) + " ms for " + describe(query)
                 + (query.processId != 0 ? "; " + describeWindowsOf(query.processId) : ""),
             where);
    }
    if (found.size() > 1) {
        fail(std::to_string(found.size()) + " windows match " + describe(query) + ", among them "
                 + describe(found[0]) + " and " + describe(found[1]),
             where);
    }
    return found.front();
}

void waitUntilGone(HWND window, Timeout timeout, std::source_location where) {
    // IsWindowVisible is also false for a destroyed window. The description is made before the
    // wait starts, while the caption can still be read.
    waitUntil([window] { return !IsWindowVisible(window); }, describe(window) + " to go", timeout, where);
}

HWND control(HWND dialog, int id, std::source_location where) {
    // GetDlgItem looks among the direct children only, not deeper.
    HWND child = GetDlgItem(dialog, id);
    if (child == nullptr) {
        fail(describe(dialog) + " has no control " + std::to_string(id), where);
    }
    return child;
}

}  // namespace drive
