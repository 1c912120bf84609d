#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cli/generate_options.h"
#include "cli/system/result.h"
#include "engine/settings.h"

namespace quorvel::cli {

// The random values of the system method, fetched before they are drawn so that
// a failing source stops the program before anything is written; the composers
// draw them in order as their fractions.
struct SystemValues {
    std::vector<std::uint32_t> values;
    std::size_t next;  // the value the next draw takes
};

// As many values as a generation with these settings and no character rules can
// draw: one a character in Simple mode, at most 77 a password in Advanced mode.
std::size_t systemValuesNeeded(const engine::GeneratorSettings& settings);

// Fetches `count` more values from the system's random source, after those
// already fetched, and starts the draws again from the first.
Result<void> fetchSystemValues(SystemValues& values, std::size_t count);

// unitFraction of the next fetched value.
double nextFraction(SystemValues& values);

// A generation from the system's random values into OutputText. Every value it
// draws is fetched before anything is written, so that a failing source leaves
// standard output empty. Character rules draw again as often as chance has it,
// so with them more values are fetched, and the generation run again over all
// of them, until it is whole. Fails when the source fails.
Result<void> generateFromSystem(const GenerateOptions& options);

}  // namespace quorvel::cli
