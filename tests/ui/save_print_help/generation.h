#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <ostream>
#include <source_location>
#include <string>
#include <vector>

#include "engine/settings.h"
#include "tests/ui/driver/drive.h"
#include "tests/ui/quorvel/quorvel.h"

// Settings as a user makes them: the options clicked, in order, and what they store.
struct SettingsChoice {
    const char* name;
    std::vector<int> options;
    quorvel::engine::GeneratorSettings settings;
};

// Test messages name a row of a table by its name.
inline void PrintTo(const SettingsChoice& choice, std::ostream* out) {
    *out << choice.name;
}

// Nothing clicked: what a program just started generates with.
inline const SettingsChoice StartValues{"StartValues", {}, quorvel::engine::StartSettings};

// One generation: the settings it used and the span holding the tick the program read.
struct Generation {
    quorvel::engine::GeneratorSettings settings;
    drive::TickSpan span;
};

// A generation and the edit that shows it.
struct BigScreenGeneration {
    Generation generation;
    HWND edit;  // BigScreenEdit, or ResultEdit when the big screen is not used
};

// Clicks the options of `choice`, then "GENERATE PASSWORD".
Generation chooseAndGenerate(const Quorvel& quorvel, const SettingsChoice& choice,
                             std::source_location where = std::source_location::current());

// Checks "Use big screen" and generates: the big-screen window opens and shows the passwords.
BigScreenGeneration generateIntoBigScreen(const Quorvel& quorvel, const SettingsChoice& choice,
                                          std::source_location where = std::source_location::current());

// Holds when `text` is, byte for byte, the engine's text for the generation's
// settings at a tick of its span: what the program made of it.
testing::AssertionResult isOutputOf(const std::string& text, const Generation& generation);
