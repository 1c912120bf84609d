#pragma once

#include <cstdio>

namespace quorvel::cli {

// Whether the stream goes to a terminal (and so may show a progress bar).
bool isTerminal(std::FILE* stream);

}  // namespace quorvel::cli
