#pragma once

#include <string>

#include "cli/options.h"

namespace quorvel::cli {

// A generation from the system's random values into OutputText. Every value it
// draws is fetched before anything is written, so that a failing source leaves
// standard output empty. Character rules draw again as often as chance has it,
// so with them more values are fetched, and the generation run again over all
// of them, until it is whole. False when the source failed; `failure` says why.
bool generateFromSystem(const CliOptions& options, std::string& failure);

}  // namespace quorvel::cli
