#pragma once

#include <cstddef>
#include <string>

#include "settings.h"

// The random values of the system method, all fetched before a generation so
// that a failing source stops the program before anything is written.

// As many values as a generation with these settings can draw.
std::size_t systemValuesNeeded(const GeneratorSettings& settings);

// Fetches `count` values from the system's random source; false when it fails.
bool fetchSystemValues(std::size_t count, std::string& failure);

// The composers' fraction source: unitFraction of the next fetched value.
double drawSystemFraction(RandomMethod method);
