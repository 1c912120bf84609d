#pragma once

#include <windows.h>

#include <source_location>
#include <string>

#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/save_print_help/generation.h"

inline constexpr const char* SaveDialogTitle = "Save File As";

// The save dialog's file-name box.
inline constexpr int FileNameBox = 0x47c;

// Posts File "&Save" and waits for the system's save dialog that it opens.
HWND openSaveDialog(const Quorvel& quorvel, std::source_location where = std::source_location::current());

// Waits for the system's save dialog that a save command opened.
HWND waitForSaveDialog(const Quorvel& quorvel, std::source_location where = std::source_location::current());

// The name in the file-name box.
std::string offeredFileName(HWND saveDialog, std::source_location where = std::source_location::current());

// Types `name` into the file-name box and clicks the dialog's OK button.
void chooseFileName(HWND saveDialog, const std::string& name,
                    std::source_location where = std::source_location::current());

// Waits until the file at `path` holds, whole, the text of `generation`: what
// a finished save leaves there.
void waitForSavedOutput(const std::string& path, const Generation& generation,
                        std::source_location where = std::source_location::current());

// The whole save of `generation`: command, dialog, name, and the file written.
void saveAs(const Quorvel& quorvel, const std::string& path, const Generation& generation,
            std::source_location where = std::source_location::current());

// Saves a generation over the file at `path`, which exists: the dialog asks
// first, and the test answers Yes. Gives the generation.
Generation saveOver(const Quorvel& quorvel, const std::string& path,
                    std::source_location where = std::source_location::current());
