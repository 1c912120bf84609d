#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <ostream>
#include <source_location>
#include <string>
#include <vector>

#include "drive.h"
#include "settings.h"

inline constexpr const char* MainDialogCaption = "Quorvel";
inline constexpr const char* BigScreenCaption = "Select symbol";
inline constexpr const char* BigScreenClass = "popup";

// Settings as a user makes them: the options clicked, in order, and what they store.
struct SettingsChoice {
    const char* name;
    std::vector<int> options;
    GeneratorSettings settings;
};

// Test messages name a row of a table by its name.
inline void PrintTo(const SettingsChoice& choice, std::ostream* out) {
    *out << choice.name;
}

// One generation: the settings it used and the span holding the tick the program read.
struct Generation {
    GeneratorSettings settings;
    drive::TickSpan span;
};

// A generation and the edit that shows it.
struct BigScreenGeneration {
    Generation generation;
    HWND edit;  // BigScreenEdit, or ResultEdit when the big screen is not used
};

// quorvel.exe started for one test, with its main dialog found. The program
// and whatever it started (the help viewer, the browser) end with this object.
struct Quorvel {
    // In its own folder unless `workingDirectory` names another.
    explicit Quorvel(const std::string& workingDirectory = "",
                     std::source_location where = std::source_location::current());

    drive::Program program;
    HWND dialog;

    HWND control(int id, std::source_location where = std::source_location::current()) const;
    HWND resultEdit(std::source_location where = std::source_location::current()) const;

    // Clicks the options of `choice`, then "GENERATE PASSWORD".
    Generation generate(const SettingsChoice& choice,
                        std::source_location where = std::source_location::current()) const;

    // Checks "Use big screen" and generates: the big-screen window opens and shows the passwords.
    BigScreenGeneration generateIntoBigScreen(const SettingsChoice& choice,
                                              std::source_location where = std::source_location::current()) const;

    // Returns once the program has handled everything posted to it before.
    void waitUntilIdle(std::source_location where = std::source_location::current()) const;
};

// Names each test of a table after its row's `name`.
struct RowName {
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// Nothing clicked: what a program just started generates with.
inline const SettingsChoice StartValues{"StartValues", {}, StartSettings};

// What the engine writes into OutputText for `settings` at `tick`.
std::string engineText(const GeneratorSettings& settings, DWORD tick);

// The engine's texts for the generation's settings at every tick of its span:
// the program's OutputText is one of them.
std::vector<std::string> possibleOutputs(const Generation& generation);

// Holds when `text` is, byte for byte, one of the generation's possible outputs.
testing::AssertionResult isOutputOf(const std::string& text, const Generation& generation);
