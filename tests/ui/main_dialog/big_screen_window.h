#pragma once

#include <windows.h>

#include <source_location>

#include "tests/ui/driver/drive.h"
#include "tests/ui/quorvel/quorvel.h"

// Checks "Use big screen" and generates; the window that opens.
HWND openBigScreen(const Quorvel& quorvel, std::source_location where = std::source_location::current());

// "GENERATE PASSWORD" and "CLOSE" of a big-screen window.
drive::TickSpan generateInBigScreen(HWND bigScreen, std::source_location where = std::source_location::current());
void closeBigScreen(HWND bigScreen, std::source_location where = std::source_location::current());
