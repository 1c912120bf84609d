#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/fraction_source.h"

namespace quorvel::engine {

// The constant string the Simple windows read from: 321 characters and a zero byte.
// Its last six characters, spaces, double as the password separator.
inline constexpr char CharacterPool[] =
    "abcdefghijklmnopqrstuvwxyz"
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    " "
    "4569870321"
    "abcdefghijklmnopqrstuvwxyz"
    "0987654321"
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "0987654321"
    "abcdefghijklmnopqrstuvwxyz"
    "0987654321"
    "~!@#$%^&*()+=_-"
    "abcdefghijklmnopqrstuvwxyz"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    "0987654321"
    "~!@#$%^&*()+=_-"
    "      ";
static_assert(sizeof CharacterPool == 322);

// Index k, from 1 to windowCount + 1, reads CharacterPool[windowStart + k].
struct SimpleWindow {
    std::int32_t windowStart;
    std::int32_t windowCount;
};

// The characters that a window's indices 1 to windowCount + 1 read, in that order.
constexpr std::string_view windowCharacters(SimpleWindow window) {
    return {CharacterPool + window.windowStart + 1, static_cast<std::size_t>(window.windowCount) + 1};
}

// The character that index k, from 1 to windowCount + 1, reads: windowCharacters(window)[k - 1].
constexpr char windowCharacter(SimpleWindow window, std::int32_t index) {
    return CharacterPool[window.windowStart + index];
}

inline constexpr SimpleWindow SimpleLettersWindow{0, 26};
inline constexpr SimpleWindow SimpleLettersCaseWindow{26, 52};
inline constexpr SimpleWindow SimpleNumbersWindow{78, 9};
inline constexpr SimpleWindow SimpleAllKeyboardWindow{187, 51};
inline constexpr SimpleWindow SimpleAllKeyboardCaseWindow{238, 77};
inline constexpr SimpleWindow SimpleNumbersLettersCaseWindow{125, 62};
inline constexpr SimpleWindow SimpleNumbersLettersWindow{89, 36};

// Scales a fraction to an index from 1 to windowCount + 1, rounding ties to even.
// The fraction -1 (from a random value of 0) counts as 0, so it gives index 1.
std::int32_t windowIndex(double f, std::int32_t windowCount);

// Appends `length` characters to PasswordBuffer, one fraction each.
void composeSimple(SimpleWindow window, std::int32_t length, FractionSource fractions);

}  // namespace quorvel::engine
