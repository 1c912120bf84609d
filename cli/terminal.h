#pragma once

#include <cstdio>

// Whether the stream goes to a terminal (and so may show a progress bar).
bool isTerminal(std::FILE* stream);
