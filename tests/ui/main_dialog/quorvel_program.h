#pragma once

#include <windows.h>

#include <source_location>
#include <string>
#include <vector>

#include "drive.h"

inline constexpr const char* MainDialogCaption = "Quorvel";
inline constexpr const char* BigScreenCaption = "Select symbol";
inline constexpr const char* BigScreenClass = "popup";

// A text that no generation makes, put on the clipboard to see whether the program copied.
inline constexpr const char* ClipboardSentinel = "put there by the test";

// quorvel.exe started for one test, with its main dialog found. The program
// and whatever it opened end with this object.
struct Quorvel {
    Quorvel();

    drive::Program program;
    HWND dialog;

    HWND control(int id, std::source_location where = std::source_location::current()) const;
    std::string resultText(std::source_location where = std::source_location::current()) const;

    // Clicks "GENERATE PASSWORD"; the tick the program read lies within the span.
    drive::TickSpan generate(std::source_location where = std::source_location::current()) const;

    // The big-screen windows of this program that are visible now.
    std::vector<HWND> bigScreens() const;
    HWND waitForBigScreen(std::source_location where = std::source_location::current()) const;
};

// The edit, "GENERATE PASSWORD" and "CLOSE" of a big-screen window.
HWND bigScreenEdit(HWND bigScreen, std::source_location where = std::source_location::current());
drive::TickSpan generateInBigScreen(HWND bigScreen, std::source_location where = std::source_location::current());
void closeBigScreen(HWND bigScreen, std::source_location where = std::source_location::current());
