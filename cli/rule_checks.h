#pragma once

#include <string>

#include "cli/options.h"

// Empty when the character rules of the options can be kept, otherwise why not
// (one line): they need the system method and Simple mode, must leave two
// characters or more and a character of every class that --every-class asks for.
std::string ruleProblem(const CliOptions& options);
