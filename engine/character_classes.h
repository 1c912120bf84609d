#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quorvel::engine {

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

// Each class once, in the order of quorvel-cli's minimum counts.
inline constexpr std::array<ClassSet, MostClasses> EachClass{Digits, LowerCase, UpperCase, Symbols};

// The place of a class in EachClass.
constexpr std::size_t placeOfClass(ClassSet characterClass) {
    std::size_t place = 0;
    while (EachClass[place] != characterClass) {
        ++place;
    }
    return place;
}

// The symbols of the all-keys sets.
inline constexpr std::string_view SymbolCharacters = "~!@#$%^&*()+=_-";

// The class of each byte; NoClass for the space and anything else. A table, so
// that a composer looks a drawn character's class up without a branch.
constexpr std::array<ClassSet, 256> makeClassTable() {
    std::array<ClassSet, 256> table{};
    for (char ch = '0'; ch <= '9'; ++ch) {
        table[static_cast<unsigned char>(ch)] = Digits;
    }
    for (char ch = 'a'; ch <= 'z'; ++ch) {
        table[static_cast<unsigned char>(ch)] = LowerCase;
    }
    for (char ch = 'A'; ch <= 'Z'; ++ch) {
        table[static_cast<unsigned char>(ch)] = UpperCase;
    }
    for (const char ch : SymbolCharacters) {
        table[static_cast<unsigned char>(ch)] = Symbols;
    }
    return table;
}

inline constexpr std::array<ClassSet, 256> ClassTable = makeClassTable();

constexpr ClassSet classOf(char ch) {
    return ClassTable[static_cast<unsigned char>(ch)];
}

// Whether a byte is printable ASCII, the space to the tilde: the characters a
// user may choose.
constexpr bool isPrintable(char ch) {
    return ch >= ' ' && ch <= '~';
}

// The class of a printable character that the user chose: a digit, a letter of
// either case, and every other one (the space too) a symbol.
constexpr ClassSet chosenClassOf(char ch) {
    return classOf(ch) == NoClass || classOf(ch) == Symbols ? Symbols : classOf(ch);
}

}  // namespace quorvel::engine
