#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>

#include "engine/advanced_composer.h"
#include "engine/frequency_tables.h"
#include "engine/strength.h"
#include "tests/engine/engine_cases.h"
#include "tests/engine/fraction_sources.h"

namespace quorvel::engine {

namespace {

constexpr double Tolerance = 1e-9;

// A walk of the Advanced composer with `rejections` rejections starting at test
// `firstRejected`, every other test accepting: the fraction 0.99 rejects while
// more candidates remain than are needed, the fraction 0 always accepts.
struct ScriptedDecisions {
    std::int32_t firstRejected;
    std::int32_t rejections;
    std::int64_t drawn = 0;
};

double nextFraction(ScriptedDecisions& script) {
    const std::int64_t test = script.drawn++;
    return test >= script.firstRejected && test < script.firstRejected + script.rejections ? 0.99 : 0.0;
}

std::string scriptedPassword(const CandidateSequence& sequence, std::int32_t length, std::int32_t from,
                             std::int32_t count) {
    ScriptedDecisions script{from, count};
    clearPasswordBuffer();
    composeAdvanced(sequence, length, fractionSourceOf(script));
    EXPECT_EQ(script.drawn, length + count);  // the script's rejections all happened
    return PasswordBuffer;
}

struct NamedSequence {
    const char* name;
    const CandidateSequence* sequence;
};

std::ostream& operator<<(std::ostream& out, const NamedSequence& known) {
    return out << known.name;
}

class AdvancedTexts : public testing::TestWithParam<NamedSequence> {};

// Why a password's text gives back its decisions where the strength says so:
// a walk is its runs of rejections, each 0 to 77 - length long, one before each
// character. The place of the next character after a run depends on the run's
// length alone (the walk moves alike from every place), shown here for the run
// before the first character and the one before the second. When every length
// of run gives another password, the text tells each run; when two give the
// same password, two walks that can both happen give one text.
TEST_P(AdvancedTexts, GiveBackTheirDecisionsExactlyWhereTheStrengthSaysSo) {
    const CandidateSequence& sequence = *GetParam().sequence;
    for (std::int32_t length = 4; length <= MaxLength; ++length) {
        const std::int32_t longestRun = CandidateTableSize - length;
        for (const std::int32_t runStart : {0, 1}) {
            std::set<std::string> passwords;
            for (std::int32_t run = 0; run <= longestRun; ++run) {
                passwords.insert(scriptedPassword(sequence, length, runStart, run));
            }
            const bool everyRunTold = passwords.size() == static_cast<std::size_t>(longestRun + 1);
            EXPECT_EQ(everyRunTold, advancedTextDeterminesDecisions(sequence, length))
                << "length " << length << ", run before character " << runStart + 1;
        }
    }
}

const NamedSequence Sequences[] = {
    {"AdvancedNumbers", &AdvancedNumbersSequence},
    {"AdvancedLetters", &AdvancedLettersSequence},
    {"AdvancedLettersCase", &AdvancedLettersCaseSequence},
    {"AdvancedNumbersLetters", &AdvancedNumbersLettersSequence},
    {"AdvancedNumbersLettersCase", &AdvancedNumbersLettersCaseSequence},
    {"AdvancedAllKeyboard", &AdvancedAllKeyboardSequence},
    {"AdvancedAllKeyboardCase", &AdvancedAllKeyboardCaseSequence},
};

INSTANTIATE_TEST_SUITE_P(Sequences, AdvancedTexts, testing::ValuesIn(Sequences), CaseName());

TEST(AdvancedTextsExactness, ExactForTheSeventySevenCandidatesAndForAllKeysFrom27Characters) {
    for (std::int32_t length = 4; length <= MaxLength; ++length) {
        EXPECT_TRUE(advancedTextDeterminesDecisions(AdvancedAllKeyboardCaseSequence, length)) << length;
        EXPECT_EQ(advancedTextDeterminesDecisions(AdvancedAllKeyboardSequence, length), length >= 27) << length;
        EXPECT_FALSE(advancedTextDeterminesDecisions(AdvancedNumbersLettersCaseSequence, length)) << length;
    }
}

double entropyOf(std::initializer_list<std::uint64_t> counts) {
    double entropy = 0.0;
    for (const std::uint64_t count : counts) {
        const double p = static_cast<double>(count) / 2147483648.0;
        entropy -= p * std::log2(p);
    }
    return entropy;
}

TEST(SimpleCharacterEntropy, EntropyFromTheKnownIndexCounts) {
    // SimpleNumbers: ten different digits, the value 0 at index 1 ("4").
    const double numbers = entropyOf({138888890, 277777779, 277777776, 277777779, 277777774, 277777786, 272483651,
                                      138888885, 138888885, 69444443});
    EXPECT_NEAR(simpleCharacterEntropy(ComposerVariant::SimpleNumbers), numbers, Tolerance);
    EXPECT_LT(numbers, std::log2(10.0));
}

TEST(SimpleCharacterEntropy, EqualCharactersOfTheWindowCountAsOne) {
    // SimpleLetters reads "bcdefghijklmnopqrstuvwxyzab": "b" at indices 1 and 27.
    const WindowIndexCounts& letters = SimpleIndexCounts[1];
    ASSERT_EQ(letters.windowCount, 26);
    double merged = entropyOf({letters.counts[1] + letters.counts[27]});
    double apart = entropyOf({letters.counts[1], letters.counts[27]});
    for (std::size_t index = 2; index <= 26; ++index) {
        merged += entropyOf({letters.counts[index]});
        apart += entropyOf({letters.counts[index]});
    }
    EXPECT_NEAR(simpleCharacterEntropy(ComposerVariant::SimpleLetters), merged, Tolerance);
    EXPECT_LT(merged, apart - 0.01);
}

struct StrengthCase {
    const char* name;
    GeneratorSettings settings;
    double password;  // bits, to two decimals
    double generation;
    bool exact;
};

std::ostream& operator<<(std::ostream& out, const StrengthCase& known) {
    return out << known.name;
}

class UniformValues : public testing::TestWithParam<StrengthCase> {};

TEST_P(UniformValues, GiveTheKnownFigures) {
    const StrengthCase& known = GetParam();
    const Strength strength = uniformValueStrength(known.settings);
    EXPECT_NEAR(strength.password.bits, known.password, 0.005);
    EXPECT_NEAR(strength.generation.bits, known.generation, 0.005);
    EXPECT_NEAR(strength.generation.bits, strength.password.bits * known.settings.quantity, Tolerance);
    EXPECT_EQ(strength.password.exact, known.exact);
    EXPECT_EQ(strength.generation.exact, known.exact);
}

constexpr auto Simple = GenerationMode::Simple;
constexpr auto Advanced = GenerationMode::Advanced;
constexpr auto Lower = CaseOption::NotCaseSensitive;
constexpr auto Both = CaseOption::CaseSensitive;

// The figures the tests of quorvel-cli also get from the reference model.
const StrengthCase UniformCases[] = {
    {"SimpleNumbersLettersCase12", settingsFor(Simple, KeySet::NumbersAndLetters, Both, 12, 2), 70.80, 141.61, true},
    {"SimpleAllKeyboardCase34", settingsFor(Simple, KeySet::AllKeyboard, Both, 34, 60), 211.25, 12674.87, true},
    // Advanced keeps the sequence's order: far below Simple at the same length.
    {"AdvancedNumbersLettersCase12", settingsFor(Advanced, KeySet::NumbersAndLetters, Both, 12, 2), 44.83, 89.66,
     false},
    {"AdvancedAllKeyboardCase12", settingsFor(Advanced, KeySet::AllKeyboard, Both, 12, 3), 44.83, 134.50, true},
    // Here length x log2(10) is below the decisions' entropy.
    {"AdvancedNumbers12", settingsFor(Advanced, KeySet::NumbersOnly, Lower, 12, 1), 39.86, 39.86, false},
};

INSTANTIATE_TEST_SUITE_P(Table, UniformValues, testing::ValuesIn(UniformCases), CaseName());

TEST(TickSeeded, AtMostTheTickOrEveryTextOfTheCharacters) {
    const Strength start = tickSeededStrength(StartSettings);  // 4 of 36 characters, 2 passwords
    EXPECT_NEAR(start.password.bits, 4 * std::log2(36.0), Tolerance);
    EXPECT_EQ(start.generation.bits, 32.0);
    const Strength spaces = tickSeededStrength(settingsFor(Simple, KeySet::LettersOnly, Both, 4, 1));
    EXPECT_NEAR(spaces.password.bits, 4 * std::log2(53.0), Tolerance);  // b to z, A to Z, a space and "4"
    EXPECT_NEAR(spaces.generation.bits, spaces.password.bits, Tolerance);
    const Strength longest = tickSeededStrength(settingsFor(Advanced, KeySet::AllKeyboard, Both, 34, 60));
    EXPECT_EQ(longest.password.bits, 32.0);
    EXPECT_EQ(longest.generation.bits, 32.0);
    for (const Strength& strength : {start, spaces, longest}) {
        EXPECT_FALSE(strength.password.exact);
        EXPECT_FALSE(strength.generation.exact);
    }
}

}  // namespace

}  // namespace quorvel::engine
