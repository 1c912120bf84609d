#pragma once

#include <array>
#include <cstdint>

namespace quorvel::engine {

// The user's choices, as the small fixed codes the rest of the program compares against.
enum class GenerationMode : std::int32_t { Simple = 31, Advanced = 32 };
enum class KeySet : std::int32_t { AllKeyboard = 41, NumbersOnly = 42, LettersOnly = 43, NumbersAndLetters = 44 };
enum class CaseOption : std::int32_t { CaseSensitive = 7, NotCaseSensitive = 8 };
enum class RandomMethod : std::int32_t { Lcg = 51, BitShift = 52 };

struct GeneratorSettings {
    GenerationMode mode;
    KeySet keySet;
    std::int32_t length;
    CaseOption caseOption;
    std::int32_t quantity;
    RandomMethod method;
};

// The number a settings code stands for, for tables that map names or controls to codes.
template <typename Code>
constexpr std::int32_t codeOf(Code code) {
    return static_cast<std::int32_t>(code);
}

inline constexpr GeneratorSettings StartSettings{
    GenerationMode::Advanced, KeySet::NumbersAndLetters, 4, CaseOption::NotCaseSensitive, 2, RandomMethod::Lcg,
};

// The lengths and quantities the desktop program offers. The buffers hold any
// length up to MaxLength and any quantity up to MaxQuantity; nothing checks at run time.
inline constexpr std::array<std::int32_t, 19> LegalLengths{
    4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30, 34,
};
inline constexpr std::array<std::int32_t, 26> LegalQuantities{
    2, 3, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 28, 30, 32, 34, 36, 38, 40, 42, 46, 50, 54, 56, 60,
};

inline constexpr std::int32_t MaxLength = LegalLengths.back();
inline constexpr std::int32_t MaxQuantity = LegalQuantities.back();

// quorvel-cli's system method in Simple mode goes beyond them, composing each
// password into a buffer of its own (the desktop program's buffers keep their sizes).
inline constexpr std::int32_t MaxSystemLength = 1024;
inline constexpr std::int32_t MaxSystemQuantity = 1000000;

}  // namespace quorvel::engine
