#pragma once

#include <cstdio>
#include <string>

namespace quorvel::cli {

// The exit statuses and the writing shared by every action of quorvel-cli.
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

void write(std::FILE* stream, const std::string& text);

// Flushes stdout; output that did not arrive must not pass for a success, so
// then says on stderr that `what` cannot be written and gives ExitFailure.
int finishOutput(const char* what);

}  // namespace quorvel::cli
