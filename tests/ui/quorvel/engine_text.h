#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/settings.h"
#include "tests/ui/driver/ticks.h"

// What the engine writes into OutputText for `settings` at `tick`.
std::string engineText(const quorvel::engine::GeneratorSettings& settings, DWORD tick);

// The engine's texts for `settings` at every tick within `span`, in order:
// when the program read its tick during the span, it shows one of them.
std::vector<std::string> engineTextsWithin(const quorvel::engine::GeneratorSettings& settings,
                                           const drive::TickSpan& span);

// Holds when `shown` is, byte for byte, the engine's text for `settings` at
// some tick within `span`: the program read its tick between the test's two readings.
testing::AssertionResult isEngineTextWithin(const std::string& shown,
                                            const quorvel::engine::GeneratorSettings& settings,
                                            const drive::TickSpan& span);
