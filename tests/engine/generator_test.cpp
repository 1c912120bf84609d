#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <cstring>
#include <string>
#include <utility>

#include "engine/generator.h"
#include "engine/random_source.h"
#include "tests/engine/engine_cases.h"
#include "tests/engine/fraction_sources.h"

namespace quorvel::engine {

namespace {

struct SelectionCase {
    std::int32_t mode;
    std::int32_t keySet;
    std::int32_t caseOption;
    ComposerVariant variant;
};

std::ostream& operator<<(std::ostream& out, const SelectionCase& known) {
    return out << "mode " << known.mode << ", keys " << known.keySet << ", case " << known.caseOption;
}

// "Mode31Keys41Case8"; a negative code as "Minus1".
std::string selectionName(const testing::TestParamInfo<SelectionCase>& known) {
    std::string name;
    for (const auto& [field, code] : {std::pair{"Mode", known.param.mode}, std::pair{"Keys", known.param.keySet},
                                      std::pair{"Case", known.param.caseOption}}) {
        name.append(field).append(code < 0 ? "Minus" : "").append(std::to_string(code < 0 ? -code : code));
    }
    return name;
}

class SelectComposer : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectComposer, PicksTheVariant) {
    const SelectionCase& known = GetParam();
    GeneratorSettings settings = StartSettings;
    settings.mode = static_cast<GenerationMode>(known.mode);
    settings.keySet = static_cast<KeySet>(known.keySet);
    settings.caseOption = static_cast<CaseOption>(known.caseOption);
    EXPECT_EQ(selectComposer(settings), known.variant);
}

using V = ComposerVariant;

INSTANTIATE_TEST_SUITE_P(
    LegalCodes, SelectComposer,
    testing::Values(SelectionCase{31, 41, 8, V::SimpleAllKeyboard}, SelectionCase{32, 41, 8, V::AdvancedAllKeyboard},
                    SelectionCase{31, 41, 7, V::SimpleAllKeyboardCase},
                    SelectionCase{32, 41, 7, V::AdvancedAllKeyboardCase},
                    SelectionCase{31, 42, 8, V::SimpleNumbers}, SelectionCase{32, 42, 8, V::AdvancedNumbers},
                    SelectionCase{31, 42, 7, V::SimpleNumbers}, SelectionCase{32, 42, 7, V::AdvancedNumbers},
                    SelectionCase{31, 43, 8, V::SimpleLetters}, SelectionCase{32, 43, 8, V::AdvancedLetters},
                    SelectionCase{31, 43, 7, V::SimpleLettersCase}, SelectionCase{32, 43, 7, V::AdvancedLettersCase},
                    SelectionCase{31, 44, 8, V::SimpleNumbersLetters},
                    SelectionCase{32, 44, 8, V::AdvancedNumbersLetters},
                    SelectionCase{31, 44, 7, V::SimpleNumbersLettersCase},
                    SelectionCase{32, 44, 7, V::AdvancedNumbersLettersCase}),
    selectionName);

// An unknown key set counts as AllKeyboard, a case option other than 8 as
// case-sensitive, a mode other than 31 as Advanced.
INSTANTIATE_TEST_SUITE_P(
    CodesThatMatchNothing, SelectComposer,
    testing::Values(SelectionCase{31, 0, 8, V::SimpleAllKeyboard}, SelectionCase{31, 45, 7, V::SimpleAllKeyboardCase},
                    SelectionCase{32, 40, 8, V::AdvancedAllKeyboard},
                    SelectionCase{32, -1, 0, V::AdvancedAllKeyboardCase},
                    SelectionCase{31, 43, 0, V::SimpleLettersCase}, SelectionCase{31, 44, 9, V::SimpleNumbersLettersCase},
                    SelectionCase{32, 43, -8, V::AdvancedLettersCase}, SelectionCase{31, 42, 0, V::SimpleNumbers},
                    SelectionCase{0, 42, 8, V::AdvancedNumbers}, SelectionCase{30, 43, 8, V::AdvancedLetters},
                    SelectionCase{33, 44, 7, V::AdvancedNumbersLettersCase},
                    SelectionCase{-31, 41, 8, V::AdvancedAllKeyboard}, SelectionCase{0, 0, 0, V::AdvancedAllKeyboardCase}),
    selectionName);

TEST(Generation, StartValuesAtTick1000) {
    generatePasswords(StartSettings, 1000);
    EXPECT_EQ(outputText(), "29m7      abg9      ");
}

struct FrameCase {
    const char* name;
    GenerationMode mode;
    KeySet keySet;
    CaseOption caseOption;
    std::int32_t length;
    std::int32_t quantity;
};

std::ostream& operator<<(std::ostream& out, const FrameCase& known) {
    return out << "length " << known.length << ", quantity " << known.quantity;
}

class Frame : public testing::TestWithParam<FrameCase> {};

TEST_P(Frame, EachPasswordIsFollowedBySixSpaces) {
    const FrameCase& known = GetParam();
    for (const RandomMethod method : {RandomMethod::Lcg, RandomMethod::BitShift}) {
        generatePasswords(settingsFor(known.mode, known.keySet, known.caseOption, known.length, known.quantity, method),
                          123456);
        const std::string text = outputText();
        const std::size_t stride = static_cast<std::size_t>(known.length) + 6;
        ASSERT_EQ(text.size(), stride * static_cast<std::size_t>(known.quantity));
        for (std::size_t start = 0; start < text.size(); start += stride) {
            EXPECT_EQ(text.substr(start + static_cast<std::size_t>(known.length), 6), "      ");
            for (std::size_t at = start; at < start + static_cast<std::size_t>(known.length); ++at) {
                EXPECT_TRUE(std::isprint(static_cast<unsigned char>(text[at])));
            }
        }
        EXPECT_EQ(text.substr(text.size() - 6), "      ");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Frame,
    testing::Values(FrameCase{"StartSettings", GenerationMode::Advanced, KeySet::NumbersAndLetters,
                              CaseOption::NotCaseSensitive, 4, 2},
                    FrameCase{"SimpleAllLargest", GenerationMode::Simple, KeySet::AllKeyboard,
                              CaseOption::NotCaseSensitive, 34, 60},
                    FrameCase{"AdvancedAllCaseLargest", GenerationMode::Advanced, KeySet::AllKeyboard,
                              CaseOption::CaseSensitive, 34, 60},
                    FrameCase{"SimpleNumbers30x3", GenerationMode::Simple, KeySet::NumbersOnly,
                              CaseOption::CaseSensitive, 30, 3},
                    FrameCase{"AdvancedLettersCase20x56", GenerationMode::Advanced, KeySet::LettersOnly,
                              CaseOption::CaseSensitive, 20, 56}),
    CaseName{});

TEST(Generation, ShortAfterLongLeavesNothingOfTheLongOne) {
    generatePasswords(StartSettings, 1000);
    const std::string shortText = outputText();
    generatePasswords(settingsFor(GenerationMode::Simple, KeySet::AllKeyboard, CaseOption::CaseSensitive, 34, 60), 1000);
    generatePasswords(StartSettings, 1000);
    EXPECT_EQ(std::strlen(OutputText), 20u);
    EXPECT_EQ(outputText(), shortText);
}

TEST(Generation, SameTickSameSettingsSameText) {
    const GeneratorSettings settings =
        settingsFor(GenerationMode::Advanced, KeySet::AllKeyboard, CaseOption::CaseSensitive, 16, 12);
    generatePasswords(settings, 424242);
    const std::string first = outputText();
    generatePasswords(settings, 424243);
    EXPECT_NE(outputText(), first);
    generatePasswords(settings, 424242);
    EXPECT_EQ(outputText(), first);
}

TEST(Generation, NumbersOnlyIgnoresTheCaseOption) {
    for (const GenerationMode mode : {GenerationMode::Simple, GenerationMode::Advanced}) {
        generatePasswords(settingsFor(mode, KeySet::NumbersOnly, CaseOption::NotCaseSensitive, 20, 10), 5555);
        const std::string lower = outputText();
        for (const std::int32_t code : {7, 0}) {
            generatePasswords(settingsFor(mode, KeySet::NumbersOnly, static_cast<CaseOption>(code), 20, 10), 5555);
            EXPECT_EQ(outputText(), lower) << "case option " << code;
        }
    }
}

TEST(Generation, UnknownMethodCodeStepsAsLcg) {
    const GeneratorSettings lcg = settingsFor(GenerationMode::Simple, KeySet::AllKeyboard, CaseOption::CaseSensitive,
                                              20, 10, RandomMethod::Lcg);
    GeneratorSettings unknown = lcg;
    unknown.method = static_cast<RandomMethod>(0);
    generatePasswords(lcg, 99);
    const std::string expected = outputText();
    generatePasswords(unknown, 99);
    EXPECT_EQ(outputText(), expected);
}

// Changing only the method keeps the seed: the draws are the other method's steps
// from the same seeded state, whatever the previous generation left behind.
TEST(Generation, MethodSwitchKeepsTheSeed) {
    constexpr std::uint32_t Tick = 1000;
    for (const RandomMethod method : {RandomMethod::Lcg, RandomMethod::BitShift}) {
        const auto step = method == RandomMethod::BitShift ? bitShiftStep : lcgStep;
        GeneratorSettings settings = StartSettings;
        settings.method = method;
        randomSource.state = 0x12345678;
        CountedRandomSource counted{method};
        generateSeeded(settings, Tick, counted);
        std::uint32_t state = 2668371214;  // the seed of tick 1000
        for (std::size_t draw = 0; draw < counted.values.size(); ++draw) {
            state = step(state);
            ASSERT_EQ(counted.values[draw], state >> 1) << "draw " << draw;
        }
        EXPECT_EQ(randomSource.state, state);
    }
}

TEST(Generation, MethodsGiveDifferentPasswordsFromOneTick) {
    GeneratorSettings settings = settingsFor(GenerationMode::Simple, KeySet::AllKeyboard, CaseOption::CaseSensitive, 20, 4);
    generatePasswords(settings, 31337);
    const std::string lcgText = outputText();
    settings.method = RandomMethod::BitShift;
    generatePasswords(settings, 31337);
    EXPECT_NE(outputText(), lcgText);
}

TEST(Generation, SimpleModeTakesOneValuePerCharacter) {
    for (const ComposerVariantEntry& variant : ComposerVariants) {
        if (variant.mode != GenerationMode::Simple) {
            continue;
        }
        for (const RandomMethod method : {RandomMethod::Lcg, RandomMethod::BitShift}) {
            for (const auto& [length, quantity] : {std::pair{4, 2}, std::pair{13, 28}, std::pair{34, 60}}) {
                const GeneratorSettings settings =
                    settingsFor(GenerationMode::Simple, variant.keySet, variant.caseOption, length, quantity, method);
                CountedRandomSource counted{method};
                generateSeeded(settings, 2024, counted);
                EXPECT_EQ(counted.drawn, length * quantity);
                // The real source, without the counting seam, advances the state as often.
                generatePasswords(settings, 2024);
                std::uint32_t state = seedFromTickCount(2024);
                for (std::int32_t step = 0; step < length * quantity; ++step) {
                    state = method == RandomMethod::BitShift ? bitShiftStep(state) : lcgStep(state);
                }
                EXPECT_EQ(randomSource.state, state);
            }
        }
    }
}

}  // namespace

}  // namespace quorvel::engine
