#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/random_source.h"
#include "tests/engine/engine_cases.h"
#include "tests/engine/fraction_sources.h"

namespace quorvel::engine {

namespace {

// The tick whose two seeding steps give the state 0, from which BitShift yields
// 0 for ever: two Lcg steps taken back from 0 (the multiplier is odd, so each
// step has an inverse).
constexpr std::uint32_t ZeroStateTick = 3440417386;
// The tick whose first Lcg draw lands on the state 0, a value of 0 once: one step further back.
constexpr std::uint32_t FirstLcgDrawZeroTick = 524275213;

TEST(ZeroState, TheTicksSeedWhatTheySay) {
    EXPECT_EQ(seedFromTickCount(ZeroStateTick), 0u);
    EXPECT_EQ(lcgStep(seedFromTickCount(FirstLcgDrawZeroTick)), 0u);
}

struct ZeroCase {
    const char* name;
    GenerationMode mode;
    KeySet keySet;
    CaseOption caseOption;
    std::int32_t length;
    const char* password;
};

std::ostream& operator<<(std::ostream& out, const ZeroCase& known) {
    return out << known.name;
}

class BitShiftZeroState : public testing::TestWithParam<ZeroCase> {};

// A value of 0 counts as the fraction 0: in Simple mode each draw appends the
// window's index-1 character, once; in Advanced mode every test accepts.
TEST_P(BitShiftZeroState, GivesTheFirstCharactersOfTheVariant) {
    const ZeroCase& known = GetParam();
    constexpr std::int32_t Quantity = 60;
    CountedRandomSource counted{RandomMethod::BitShift};
    generateSeeded(settingsFor(known.mode, known.keySet, known.caseOption, known.length, Quantity, RandomMethod::BitShift),
                   ZeroStateTick, counted);
    EXPECT_EQ(outputText(), repeatedPasswords(known.password, Quantity));
    EXPECT_EQ(counted.drawn, known.length * Quantity);
    EXPECT_EQ(counted.values, std::vector<std::uint32_t>(static_cast<std::size_t>(counted.drawn), 0u));
    EXPECT_EQ(randomSource.state, 0u);
}

constexpr GenerationMode Simple = GenerationMode::Simple;
constexpr GenerationMode Advanced = GenerationMode::Advanced;
constexpr CaseOption Lower = CaseOption::NotCaseSensitive;
constexpr CaseOption Case = CaseOption::CaseSensitive;

INSTANTIATE_TEST_SUITE_P(
    AllVariants, BitShiftZeroState,
    testing::Values(
        ZeroCase{"SimpleLetters", Simple, KeySet::LettersOnly, Lower, 34, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        ZeroCase{"SimpleLettersCase", Simple, KeySet::LettersOnly, Case, 34, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        ZeroCase{"SimpleNumbers", Simple, KeySet::NumbersOnly, Lower, 34, "4444444444444444444444444444444444"},
        ZeroCase{"SimpleAllKeyboard", Simple, KeySet::AllKeyboard, Lower, 34, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        ZeroCase{"SimpleAllKeyboardCase", Simple, KeySet::AllKeyboard, Case, 34, "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        ZeroCase{"SimpleNumbersLettersCase", Simple, KeySet::NumbersAndLetters, Case, 34,
                 "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        ZeroCase{"SimpleNumbersLetters", Simple, KeySet::NumbersAndLetters, Lower, 34,
                 "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"},
        ZeroCase{"AdvancedNumbers", Advanced, KeySet::NumbersOnly, Case, 12, "012345678901"},
        ZeroCase{"AdvancedLetters", Advanced, KeySet::LettersOnly, Lower, 30, "abcdefghijklmnopqrstuvwxyzabcd"},
        ZeroCase{"AdvancedLettersCase", Advanced, KeySet::LettersOnly, Case, 30, "abcdefghijklmnopqrstuvwxyzABCD"},
        ZeroCase{"AdvancedNumbersLetters", Advanced, KeySet::NumbersAndLetters, Lower, 4, "0123"},
        ZeroCase{"AdvancedNumbersLettersCase", Advanced, KeySet::NumbersAndLetters, Case, 34,
                 "0123456789abcdefghijklmnopqrstuvwx"},
        ZeroCase{"AdvancedAllKeyboard", Advanced, KeySet::AllKeyboard, Lower, 34, "0123456789abcdefghijklmnopqrstuvwx"},
        ZeroCase{"AdvancedAllKeyboardCase", Advanced, KeySet::AllKeyboard, Case, 20, "0123456789abcdefghij"}),
    CaseName{});

TEST(LcgZeroValue, AppendsIndexOneOnceThenDrawsOn) {
    CountedRandomSource counted{RandomMethod::Lcg};
    generateSeeded(settingsFor(Simple, KeySet::NumbersOnly, Lower, 34, 2, RandomMethod::Lcg), FirstLcgDrawZeroTick,
                   counted);
    ASSERT_EQ(counted.values.size(), 68u);
    EXPECT_EQ(counted.values[0], 0u);
    const std::string text = outputText();
    ASSERT_EQ(text.size(), 80u);
    EXPECT_EQ(text[0], '4');
    // The next states are 13849, 348634726, ...: values 6924 and 174317363, fractions of
    // other bands, so the rest of the password is not index 1 throughout.
    EXPECT_EQ(counted.values[1], 6924u);
    EXPECT_NE(text.substr(0, 34), std::string(34, '4'));
}

}  // namespace

}  // namespace quorvel::engine
