#pragma once

#include <cstddef>

namespace quorvel::engine {

// The text of the last generation: each password followed by PasswordSeparator,
// zero-terminated. Empty until the first generation.
inline constexpr std::size_t OutputTextSize = 129064;
extern char OutputText[OutputTextSize];

// The password being composed, zero-terminated.
inline constexpr std::size_t PasswordBufferSize = 80;
extern char PasswordBuffer[PasswordBufferSize];

inline constexpr char PasswordSeparator[] = "      ";

void clearOutputText();
void clearPasswordBuffer();
void appendToPassword(char ch);
std::size_t passwordLength();

// Moves the composed password and its separator to the end of OutputText.
void appendPasswordToOutput();

}  // namespace quorvel::engine
