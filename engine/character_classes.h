#pragma once

#include <cstdint>
#include <string_view>

#include "engine/composer_variants.h"

// The kinds of character a key set names, as bits of a set: what quorvel-cli's
// --every-class asks each password to hold at least one of.
using ClassSet = std::uint32_t;
inline constexpr ClassSet NoClass = 0;
inline constexpr ClassSet Digits = 1u << 0;
inline constexpr ClassSet LowerCase = 1u << 1;
inline constexpr ClassSet UpperCase = 1u << 2;
inline constexpr ClassSet Symbols = 1u << 3;

// The most classes a key set names: all keys with case.
inline constexpr std::int32_t MostClasses = 4;

// The symbols of the all-keys sets.
inline constexpr std::string_view SymbolCharacters = "~!@#$%^&*()+=_-";

// The class of one character; NoClass for the space and anything else.
constexpr ClassSet classOf(char ch) {
    if (ch >= '0' && ch <= '9') {
        return Digits;
    }
    if (ch >= 'a' && ch <= 'z') {
        return LowerCase;
    }
    if (ch >= 'A' && ch <= 'Z') {
        return UpperCase;
    }
    return SymbolCharacters.find(ch) != std::string_view::npos ? Symbols : NoClass;
}

// The classes that a variant's keys name: digits for numbers; lower case for
// letters; both for numbers and letters; those and the symbols for all keys;
// upper case too with case. Not the odd characters of a window (the space and
// the 4 among letters with case), which name no class of their keys.
ClassSet classesOfKeys(const ComposerVariantEntry& entry);

std::int32_t classCount(ClassSet classes);
