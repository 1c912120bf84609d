#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/passphrase_strength.h"
#include "tests/case_name.h"

namespace quorvel::engine {

namespace {

TEST(PassphraseStrength, SixWordsOfTheEffListCarryTheirChoice) {
    const Strength strength = passphraseStrength(effLargeWordList(), 6, " ", 3);
    EXPECT_NEAR(strength.password.bits, 6 * std::log2(7776.0), 1e-12);
    EXPECT_NEAR(strength.password.bits, 77.5489, 1e-4);
    EXPECT_NEAR(strength.generation.bits, 3 * 6 * std::log2(7776.0), 1e-11);
    EXPECT_TRUE(strength.password.exact && strength.generation.exact);
}

struct SeparatorCase {
    const char* name;
    std::string separator;
    bool splits;
};

class Separators : public testing::TestWithParam<SeparatorCase> {};

// Where a separator's byte may stand in a word, two choices of words can give
// one text, and the figure is an upper bound.
TEST_P(Separators, SplitTheEffWordsOnlyWithoutTheirBytes) {
    const SeparatorCase& known = GetParam();
    EXPECT_EQ(separatorSplitsWords(effLargeWordList(), known.separator), known.splits);
    const Strength strength = passphraseStrength(effLargeWordList(), 4, known.separator, 1);
    EXPECT_EQ(strength.password.exact, known.splits);
    EXPECT_EQ(strength.generation.exact, known.splits);
    EXPECT_NEAR(strength.password.bits, 4 * std::log2(7776.0), 1e-12);
}

const SeparatorCase SeparatorCases[] = {
    {"Space", " ", true},
    {"Dot", ".", true},
    {"DigitAndSymbols", "-9-", false},  // drop-down, t-shirt, yo-yo
    {"Hyphen", "-", false},
    {"None", "", false},  // nothing marks where a word ends
    {"Letter", "x", false},
    {"Digits", "42", true},
    {"TwoCharactersOfUtf8", "\xc2\xb7\xe2\x80\xa2", true},
};

INSTANTIATE_TEST_SUITE_P(Table, Separators, testing::ValuesIn(SeparatorCases), CaseName{});

TEST(PassphraseStrength, ASeparatorSharingAByteWithAWordDoesNotSplit) {
    // "é" is C3 A9 and "ã" C3 A3: no character in common, but a byte.
    constexpr std::uint32_t Ends[] = {3, 6};
    const WordList accented{"\xc3\xa9tt\xc3\xa9", Ends};
    EXPECT_FALSE(separatorSplitsWords(accented, "\xc3\xa3"));
    EXPECT_TRUE(separatorSplitsWords(accented, "\xe2\x80\xa2"));
    const Strength strength = passphraseStrength(accented, 10, "\xe2\x80\xa2", 2);
    EXPECT_NEAR(strength.password.bits, 10.0, 1e-12);
    EXPECT_NEAR(strength.generation.bits, 20.0, 1e-12);
}

}  // namespace

}  // namespace quorvel::engine
