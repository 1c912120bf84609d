#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/advanced_composer.h"
#include "engine/settings.h"

// The random values of the system method, all fetched before a generation so
// that a failing source stops the program before anything is written; the
// composers draw them in order as their fractions.
struct SystemValues {
    // Simple draws one value per character; Advanced one per test, at most 77 a password.
    std::array<std::uint32_t, MaxQuantity * CandidateTableSize> values;
    std::size_t next;
};

// As many values as a generation with these settings can draw.
std::size_t systemValuesNeeded(const GeneratorSettings& settings);

// Fetches `count` values from the system's random source; false when it fails.
bool fetchSystemValues(SystemValues& values, std::size_t count, std::string& failure);

// unitFraction of the next fetched value.
double nextFraction(SystemValues& values);
