#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/advanced_composer.h"
#include "tests/engine/engine_cases.h"
#include "tests/engine/fraction_sources.h"

namespace quorvel::engine {

namespace {

struct SequenceCase {
    // Becomes part of the test name through CaseName, so it must be unique in its table and hold
    // only letters, digits and underscores.
    const char* name;
    KeySet keySet;
    CaseOption caseOption;
    const CandidateSequence* sequence;
    const char* characters;  // in walk order
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
std::ostream& operator<<(std::ostream& out, const SequenceCase& known) {
    return out << known.name;
}

// The order matters: EvenSequences takes the first five entries, which are those of even length.
// An entry added or moved here needs that range checked.
const SequenceCase Sequences[] = {
    {"AdvancedNumbers", KeySet::NumbersOnly, CaseOption::NotCaseSensitive, &AdvancedNumbersSequence, "0123456789"},
    {"AdvancedLetters", KeySet::LettersOnly, CaseOption::NotCaseSensitive, &AdvancedLettersSequence,
     "abcdefghijklmnopqrstuvwxyz"},
    {"AdvancedLettersCase", KeySet::LettersOnly, CaseOption::CaseSensitive, &AdvancedLettersCaseSequence,
     "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {"AdvancedNumbersLetters", KeySet::NumbersAndLetters, CaseOption::NotCaseSensitive,
     &AdvancedNumbersLettersSequence, "0123456789abcdefghijklmnopqrstuvwxyz"},
    {"AdvancedNumbersLettersCase", KeySet::NumbersAndLetters, CaseOption::CaseSensitive,
     &AdvancedNumbersLettersCaseSequence, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    {"AdvancedAllKeyboard", KeySet::AllKeyboard, CaseOption::NotCaseSensitive, &AdvancedAllKeyboardSequence,
     "0123456789abcdefghijklmnopqrstuvwxyz!@#$%^&*(_-+=~)"},
    {"AdvancedAllKeyboardCase", KeySet::AllKeyboard, CaseOption::CaseSensitive, &AdvancedAllKeyboardCaseSequence,
     "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*(_-+=~)"},
};

// The entries are indices into CandidateTable, not characters, so each is looked up to spell the
// sequence out.
std::string sequenceText(const CandidateSequence& sequence) {
    std::string text;
    for (std::int32_t position = 0; position < sequence.size; ++position) {
        text += CandidateTable[sequence.entries[static_cast<std::size_t>(position)]];
    }
    return text;
}

class CandidateSequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(CandidateSequences, HoldTheirCharactersInWalkOrder) {
    EXPECT_EQ(sequenceText(*GetParam().sequence), GetParam().characters);
}

// Each test draws one fraction, so a password takes at least `length` draws. The upper limit is
// the table's size, not the sequence's: unseen counts down from 77 even for the ten digits, and
// once it equals needed every remaining test accepts.
TEST_P(CandidateSequences, TestsPerPasswordLieBetweenLengthAndTheTableSize) {
    const SequenceCase& known = GetParam();
    for (const RandomMethod method : {RandomMethod::Lcg, RandomMethod::BitShift}) {
        for (const std::int32_t length : {4, 11, 20, 30, 34}) {
            // Seeded once per length, so the 200 passwords continue one random stream and differ
            // in their walks.
            seedRandomSource(static_cast<std::uint32_t>(length) * 7919u);
            for (int password = 0; password < 200; ++password) {
                // Without this the length check below would also count the characters of earlier
                // passwords.
                clearPasswordBuffer();
                // A new counter for each password, while the random state it steps carries on.
                CountedRandomSource counted{method};
                composeAdvanced(*known.sequence, length, fractionSourceOf(counted));
                ASSERT_EQ(passwordLength(), static_cast<std::size_t>(length));
                ASSERT_GE(counted.drawn, length);
                ASSERT_LE(counted.drawn, CandidateTableSize);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, CandidateSequences, testing::ValuesIn(Sequences),
                         CaseName{});

struct WalkCase {
    const char* name;
    KeySet keySet;
    CaseOption caseOption;
    std::int32_t length;
    double fraction;
    const char* password;
    std::int64_t testsPerPassword;
};

std::ostream& operator<<(std::ostream& out, const WalkCase& known) {
    return out << known.name;
}

class AdvancedWalk : public testing::TestWithParam<WalkCase> {};

// The 0.5 case traced over the digits: 70 rejections bring unseen from 77 to 7 and the walk to
// position 140 mod 10 = 0, where 3.5 < 4 accepts "0". From then on a tie rejects and the next test
// accepts: 1 to 3, 4 to 6, 7 to 9, giving "0369" after 77 tests.
TEST_P(AdvancedWalk, GivesTheKnownPasswordForOneFractionThroughout) {
    const WalkCase& known = GetParam();
    constexpr std::int32_t Quantity = 3;
    ChosenFraction chosen{known.fraction};
    // The tick has no effect on the result, as every fraction comes from `chosen`.
    generateSeeded(settingsFor(GenerationMode::Advanced, known.keySet, known.caseOption, known.length, Quantity), 1000,
                   chosen);
    // Each password starts the walk again from position 0.
    EXPECT_EQ(outputText(), repeatedPasswords(known.password, Quantity));
    // The counter runs over the whole generation, so 77 tests per password make 231.
    EXPECT_EQ(chosen.drawn, known.testsPerPassword * Quantity);
}

constexpr CaseOption Lower = CaseOption::NotCaseSensitive;
constexpr CaseOption Case = CaseOption::CaseSensitive;

// Fraction 0 (and -1) accepts every candidate: the first `length` entries, wrapping.
INSTANTIATE_TEST_SUITE_P(
    EveryTestAccepts, AdvancedWalk,
    testing::Values(WalkCase{"Letters_Zero", KeySet::LettersOnly, Lower, 4, 0.0, "abcd", 4},
                    WalkCase{"Numbers_Zero", KeySet::NumbersOnly, Lower, 12, 0.0, "012345678901", 12},
                    WalkCase{"Numbers_MinusOne", KeySet::NumbersOnly, Lower, 12, -1.0, "012345678901", 12},
                    WalkCase{"AllKeyboardCase_Zero", KeySet::AllKeyboard, Case, 34, 0.0,
                             "0123456789abcdefghijklmnopqrstuvwx", 34},
                    WalkCase{"LettersCase_MinusOne", KeySet::LettersOnly, Case, 30, -1.0,
                             "abcdefghijklmnopqrstuvwxyzABCD", 30}),
    CaseName{});

// Fraction 0.99 rejects while unseen is above 4: 73 rejections move the walk to
// position 146 mod K, then four acceptances. A walk that moved one place after a
// rejection, or counted unseen from K, would give other characters.
INSTANTIATE_TEST_SUITE_P(
    RejectUntilTheEnd, AdvancedWalk,
    testing::Values(WalkCase{"Numbers", KeySet::NumbersOnly, Lower, 4, 0.99, "6789", 77},
                    WalkCase{"Letters", KeySet::LettersOnly, Lower, 4, 0.99, "qrst", 77},
                    WalkCase{"LettersCase", KeySet::LettersOnly, Case, 4, 0.99, "QRST", 77},
                    WalkCase{"NumbersLetters", KeySet::NumbersAndLetters, Lower, 4, 0.99, "2345", 77},
                    WalkCase{"NumbersLettersCase", KeySet::NumbersAndLetters, Case, 4, 0.99, "mnop", 77},
                    WalkCase{"AllKeyboard", KeySet::AllKeyboard, Lower, 4, 0.99, "(_-+", 77},
                    WalkCase{"AllKeyboardCase", KeySet::AllKeyboard, Case, 4, 0.99, "*(_-", 77}),
    CaseName{});

// Fraction 0.5: an exact tie (0.5 x 8 = 4, 0.5 x 6 = 3 ...) rejects.
INSTANTIATE_TEST_SUITE_P(
    TiesReject, AdvancedWalk,
    testing::Values(WalkCase{"Numbers_Half", KeySet::NumbersOnly, Lower, 4, 0.5, "0369", 77}),
    CaseName{});

TEST(TestCandidate, AcceptsOnlyStrictlyBelowNeeded) {
    SelectionState selection{};
    selection.unseen = 6;
    selection.needed = 3;
    EXPECT_FALSE(testCandidate(0.5, selection));  // 3 is not below 3
    // The largest double below 0.5; times 6 it still rounds to less than 3.
    EXPECT_TRUE(testCandidate(0.49999999999999994, selection));
    EXPECT_TRUE(testCandidate(-1.0, selection));
    selection.unseen = 1;
    selection.needed = 1;
    // With one candidate left and one needed, even a fraction just under 1 accepts.
    EXPECT_TRUE(testCandidate(0.9999999983999999, selection));
}

// In a sequence of even length the walk moves 1 after an acceptance and 2 after a
// rejection, so the i-th character sits at a position of the parity of i.
class EvenSequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(EvenSequences, AlternatePositionParity) {
    const SequenceCase& known = GetParam();
    const std::string walkOrder = known.characters;
    // Wrapping keeps parity only when the size is even: from 9 in ten entries, one step leads to
    // 0, but in eleven entries 10 would also lead to 0.
    ASSERT_EQ(walkOrder.size() % 2, 0u);
    for (const RandomMethod method : {RandomMethod::Lcg, RandomMethod::BitShift}) {
        // Gives 100 ticks; the value that ends the loop, 4000000300, still fits in 32 bits, so the
        // counter does not wrap.
        for (std::uint32_t tick = 0; tick < 4000000000u; tick += 40000003u) {
            for (const std::int32_t length : {5, 34}) {
                constexpr std::int32_t Quantity = 10;
                generatePasswords(
                    settingsFor(GenerationMode::Advanced, known.keySet, known.caseOption, length, Quantity, method),
                    tick);
                const std::string text = outputText();
                // Each password, the last included, is followed by a six-character separator:
                // length 5 gives a stride of 11 and 110 characters in all.
                const std::size_t stride = static_cast<std::size_t>(length) + 6;
                ASSERT_EQ(text.size(), stride * Quantity);
                for (std::size_t start = 0; start < text.size(); start += stride) {
                    const std::string password = text.substr(start, static_cast<std::size_t>(length));
                    for (std::size_t at = 0; at < password.size(); ++at) {
                        // Each character occurs once in these sequences, so the first match is its
                        // only position.
                        const std::size_t position = walkOrder.find(password[at]);
                        ASSERT_NE(position, std::string::npos) << password;
                        ASSERT_EQ(position % 2, at % 2) << "tick " << tick << ": " << password;
                        if (at > 0) {
                            // Follows from the parity: neighbours sit at positions of different
                            // parity, so they cannot be the same character.
                            ASSERT_NE(password[at], password[at - 1]) << password;
                        }
                    }
                }
            }
        }
    }
}

// The sizes taken are 10, 26, 52, 36 and 62. The two keyboard sequences left out have 51 and 77
// entries, where a wrap can change the parity.
INSTANTIATE_TEST_SUITE_P(EvenLengths, EvenSequences, testing::ValuesIn(Sequences, Sequences + 5),
                         CaseName{});

}  // namespace

}  // namespace quorvel::engine
