#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <iomanip>
#include <ostream>
#include <string>

#include "engine/simple_composer.h"
#include "tests/engine/engine_cases.h"
#include "tests/engine/fraction_sources.h"

namespace quorvel::engine {

namespace {

struct IndexCase {
    const char* name;
    double f;
    std::int32_t windowCount;
    std::int32_t index;
};

std::ostream& operator<<(std::ostream& out, const IndexCase& known) {
    return out << "f = " << std::setprecision(17) << known.f << ", N = " << known.windowCount;
}

class WindowIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(WindowIndex, RoundsAsKnown) {
    const IndexCase& known = GetParam();
    EXPECT_EQ(windowIndex(known.f, known.windowCount), known.index);
}

INSTANTIATE_TEST_SUITE_P(
    TiesToEven, WindowIndex,
    testing::Values(IndexCase{"Half_51", 0.5, 51, 26},             // u = 26.5; away from zero would give 27
                    IndexCase{"ThreeQuarters_26", 0.75, 26, 20},   // u = 20.5
                    IndexCase{"Quarter_62", 0.25, 62, 16},         // u = 16.5
                    IndexCase{"ThreeEighths_52", 0.375, 52, 20},   // u = 20.5
                    IndexCase{"ThreeEighths_36", 0.375, 36, 14},   // u = 14.5
                    IndexCase{"Half_9", 0.5, 9, 6},                // u = 5.5 rounds up to the even 6
                    IndexCase{"Half_77", 0.5, 77, 40}),            // u = 39.5 rounds up to the even 40
    CaseName{});

INSTANTIATE_TEST_SUITE_P(
    WindowEnds, WindowIndex,
    testing::Values(IndexCase{"Zero_9", 0.0, 9, 1}, IndexCase{"Zero_77", 0.0, 77, 1},
                    IndexCase{"Highest_9", 0.9999999983999999, 9, 10},
                    IndexCase{"Highest_77", 0.9999999983999999, 77, 78},
                    IndexCase{"TopOfTheTopBand_9", 0.7179869176, 9, 7},
                    // The fraction of a random value of 0 counts as 0.
                    IndexCase{"MinusOne_9", -1.0, 9, 1}, IndexCase{"MinusOne_77", -1.0, 77, 1}),
    CaseName{});

struct WindowCase {
    const char* name;
    KeySet keySet;
    CaseOption caseOption;
    SimpleWindow window;
    const char* characters;  // at indices 1 to N + 1
};

std::ostream& operator<<(std::ostream& out, const WindowCase& known) {
    return out << known.name;
}

const WindowCase Windows[] = {
    {"SimpleLetters", KeySet::LettersOnly, CaseOption::NotCaseSensitive, SimpleLettersWindow,
     "bcdefghijklmnopqrstuvwxyzab"},
    {"SimpleLettersCase", KeySet::LettersOnly, CaseOption::CaseSensitive, SimpleLettersCaseWindow,
     "bcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 4"},
    {"SimpleNumbers", KeySet::NumbersOnly, CaseOption::NotCaseSensitive, SimpleNumbersWindow, "4569870321"},
    {"SimpleAllKeyboard", KeySet::AllKeyboard, CaseOption::NotCaseSensitive, SimpleAllKeyboardWindow,
     "bcdefghijklmnopqrstuvwxyz0987654321~!@#$%^&*()+=_-ab"},
    {"SimpleAllKeyboardCase", KeySet::AllKeyboard, CaseOption::CaseSensitive, SimpleAllKeyboardCaseWindow,
     "bcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0987654321~!@#$%^&*()+=_-  "},
    {"SimpleNumbersLettersCase", KeySet::NumbersAndLetters, CaseOption::CaseSensitive,
     SimpleNumbersLettersCaseWindow, "bcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0987654321ab"},
    {"SimpleNumbersLetters", KeySet::NumbersAndLetters, CaseOption::NotCaseSensitive, SimpleNumbersLettersWindow,
     "bcdefghijklmnopqrstuvwxyz0987654321ab"},
};

class SimpleWindows : public testing::TestWithParam<WindowCase> {};

TEST_P(SimpleWindows, ReachTheirCharactersOnly) {
    const WindowCase& known = GetParam();
    const std::string characters(known.characters);
    ASSERT_EQ(characters.size(), static_cast<std::size_t>(known.window.windowCount) + 1);
    EXPECT_EQ(std::string(CharacterPool + known.window.windowStart + 1, characters.size()), characters);
    EXPECT_EQ(windowCharacters(known.window), characters);
    for (std::int32_t index = 1; index <= known.window.windowCount + 1; ++index) {
        EXPECT_EQ(windowCharacter(known.window, index), characters[static_cast<std::size_t>(index) - 1]) << index;
    }
    for (const char ch : characters) {
        EXPECT_TRUE(std::isprint(static_cast<unsigned char>(ch))) << static_cast<int>(ch);
    }
}

TEST_P(SimpleWindows, EveryIndexOfTheWindowIsReachable) {
    // f = (k - 1) / N lands on index k exactly, from 1 to N + 1 (the last clipped just below 1).
    const WindowCase& known = GetParam();
    const std::int32_t count = known.window.windowCount;
    for (std::int32_t k = 1; k <= count + 1; ++k) {
        const double f = k <= count ? static_cast<double>(k - 1) / count : 0.9999999983999999;
        ChosenFraction chosen{f};
        clearPasswordBuffer();
        composeSimple(known.window, 1, fractionSourceOf(chosen));
        EXPECT_EQ(PasswordBuffer[0], known.characters[k - 1]) << "index " << k;
        EXPECT_EQ(passwordLength(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(AllVariants, SimpleWindows, testing::ValuesIn(Windows),
                         CaseName{});

struct CharacterCase {
    const char* name;
    KeySet keySet;
    CaseOption caseOption;
    std::uint32_t r;
    char character;
};

std::ostream& operator<<(std::ostream& out, const CharacterCase& known) {
    return out << known.name;
}

class SimpleCharacters : public testing::TestWithParam<CharacterCase> {};

TEST_P(SimpleCharacters, ComeFromTheRandomValue) {
    const CharacterCase& known = GetParam();
    constexpr std::int32_t Length = 6;
    constexpr std::int32_t Quantity = 3;
    ChosenValue chosen{known.r};
    generateSeeded(settingsFor(GenerationMode::Simple, known.keySet, known.caseOption, Length, Quantity), 1000, chosen);
    EXPECT_EQ(outputText(), repeatedPasswords(std::string(Length, known.character), Quantity));
    EXPECT_EQ(chosen.drawn, Length * Quantity);
}

constexpr KeySet Letters = KeySet::LettersOnly;
constexpr KeySet Numbers = KeySet::NumbersOnly;
constexpr KeySet All = KeySet::AllKeyboard;
constexpr KeySet NumbersLetters = KeySet::NumbersAndLetters;
constexpr CaseOption Lower = CaseOption::NotCaseSensitive;
constexpr CaseOption Case = CaseOption::CaseSensitive;

// r = 1250000000 gives f = 0 (index 1), r = 1249999999 the highest f (index N + 1),
// r = 2147483647 the top of the top band (the index whose step holds it).
INSTANTIATE_TEST_SUITE_P(
    WindowEdges, SimpleCharacters,
    testing::Values(
        CharacterCase{"Letters_Lowest", Letters, Lower, 1250000000, 'b'},
        CharacterCase{"Letters_Highest", Letters, Lower, 1249999999, 'b'},
        CharacterCase{"Letters_Top", Letters, Lower, 2147483647, 'u'},
        CharacterCase{"LettersCase_Lowest", Letters, Case, 1250000000, 'b'},
        CharacterCase{"LettersCase_Highest", Letters, Case, 1249999999, '4'},
        CharacterCase{"LettersCase_Top", Letters, Case, 2147483647, 'M'},
        CharacterCase{"Numbers_Lowest", Numbers, Lower, 1250000000, '4'},
        CharacterCase{"Numbers_Highest", Numbers, Lower, 1249999999, '1'},
        CharacterCase{"Numbers_Top", Numbers, Lower, 2147483647, '0'},
        CharacterCase{"AllKeyboard_Lowest", All, Lower, 1250000000, 'b'},
        CharacterCase{"AllKeyboard_Highest", All, Lower, 1249999999, 'b'},
        CharacterCase{"AllKeyboard_Top", All, Lower, 2147483647, '@'},
        CharacterCase{"AllKeyboardCase_Lowest", All, Case, 1250000000, 'b'},
        CharacterCase{"AllKeyboardCase_Highest", All, Case, 1249999999, ' '},
        CharacterCase{"AllKeyboardCase_Top", All, Case, 2147483647, '6'},
        CharacterCase{"NumbersLettersCase_Lowest", NumbersLetters, Case, 1250000000, 'b'},
        CharacterCase{"NumbersLettersCase_Highest", NumbersLetters, Case, 1249999999, 'b'},
        CharacterCase{"NumbersLettersCase_Top", NumbersLetters, Case, 2147483647, 'U'},
        CharacterCase{"NumbersLetters_Lowest", NumbersLetters, Lower, 1250000000, 'b'},
        CharacterCase{"NumbersLetters_Highest", NumbersLetters, Lower, 1249999999, 'b'},
        CharacterCase{"NumbersLetters_Top", NumbersLetters, Lower, 2147483647, '9'}),
    CaseName{});

// Exact ties round to the even index: rounding half away from zero gives the next character.
INSTANTIATE_TEST_SUITE_P(
    TiesToEven, SimpleCharacters,
    testing::Values(CharacterCase{"AllKeyboard_Half", All, Lower, 29296875, '0'},
                    CharacterCase{"Letters_ThreeQuarters", Letters, Lower, 68359375, 'u'},
                    CharacterCase{"NumbersLettersCase_Quarter", NumbersLetters, Case, 48828125, 'q'},
                    CharacterCase{"LettersCase_ThreeEighths", Letters, Case, 107421875, 'u'},
                    CharacterCase{"NumbersLetters_ThreeEighths", NumbersLetters, Lower, 107421875, 'o'}),
    CaseName{});

}  // namespace

}  // namespace quorvel::engine
