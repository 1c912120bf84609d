#pragma once

#include <windows.h>

#include <source_location>
#include <string>
#include <vector>

#include "tests/ui/driver/drive.h"
#include "tests/ui/quorvel/quorvel_windows.h"

// quorvel.exe started for one test, with its main dialog found. The program
// and whatever it opened or started (the big screen, the help viewer, the
// browser) end with this object.
struct Quorvel {
    // In the program's own folder unless `workingDirectory` names another.
    explicit Quorvel(const std::string& workingDirectory = "",
                     std::source_location where = std::source_location::current());

    drive::Program program;
    HWND dialog;

    HWND control(int id, std::source_location where = std::source_location::current()) const;
    HWND resultEdit(std::source_location where = std::source_location::current()) const;
    HWND toolbar(std::source_location where = std::source_location::current()) const;
    // The middle of the toolbar's button for `command`, in the toolbar's client coordinates.
    POINT toolbarButtonMiddle(int command, std::source_location where = std::source_location::current()) const;
    std::string resultText(std::source_location where = std::source_location::current()) const;

    // Clicks "GENERATE PASSWORD"; the tick the program read lies within the span.
    drive::TickSpan generate(std::source_location where = std::source_location::current()) const;

    // The big-screen windows of this program that are visible now.
    std::vector<HWND> bigScreens() const;
    HWND waitForBigScreen(std::source_location where = std::source_location::current()) const;
};

// Waits for the message box in which the program reports a failure to the
// user, owned by `owner` (the main dialog or the big-screen window), closes it
// with OK and returns its text. Fails if the box is not the program's own.
std::string takeFailureReport(HWND owner, std::source_location where = std::source_location::current());

// The edit of a big-screen window, where it shows the passwords.
HWND bigScreenEdit(HWND bigScreen, std::source_location where = std::source_location::current());
