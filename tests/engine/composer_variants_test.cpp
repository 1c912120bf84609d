#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/character_classes.h"
#include "engine/composer_variants.h"

namespace quorvel::engine {

namespace {

// The settings that select a variant of `mode` with `keys` and `caseOption`.
ComposerVariant variantOf(GenerationMode mode, KeySet keys, CaseOption caseOption) {
    GeneratorSettings settings = StartSettings;
    settings.mode = mode;
    settings.keySet = keys;
    settings.caseOption = caseOption;
    return selectComposer(settings);
}

std::string sequenceCharacters(const CandidateSequence& sequence) {
    std::string characters;
    for (std::int32_t place = 0; place < sequence.size; ++place) {
        characters += CandidateTable[sequence.entries[static_cast<std::size_t>(place)]];
    }
    return characters;
}

// The characters of the variant's keys: its Advanced sequence, of the same key
// set and case, which holds none of the odd characters of a window.
std::string keyCharacters(const ComposerVariantEntry& entry) {
    const ComposerVariant advanced = variantOf(GenerationMode::Advanced, entry.keySet, entry.caseOption);
    return sequenceCharacters(*charactersOf(advanced).sequence);
}

ClassSet classesOf(std::string_view characters) {
    ClassSet classes = NoClass;
    for (const char ch : characters) {
        classes |= classOf(ch);
    }
    return classes;
}

TEST(VariantTable, ASimpleVariantHasAWindowAndAnAdvancedOneASequence) {
    for (const ComposerVariantEntry& entry : ComposerVariants) {
        EXPECT_EQ(entry.characters.sequence == nullptr, entry.mode == GenerationMode::Simple) << entry.modeName;
        EXPECT_EQ(entry.characters.window.windowCount > 0, entry.mode == GenerationMode::Simple) << entry.modeName;
    }
}

TEST(VariantTable, EachRowNamesTheClassesOfItsKeys) {
    for (const ComposerVariantEntry& entry : ComposerVariants) {
        const std::string keys = keyCharacters(entry);
        EXPECT_EQ(entry.classes, classesOf(keys)) << entry.modeName << " " << entry.keysName << " " << entry.caseName;
        if (entry.characters.sequence == nullptr) {
            // A window holds every class of its keys, and beyond them only its odd characters.
            std::string ofTheKeys;
            for (const char ch : windowCharacters(entry.characters.window)) {
                if (keys.find(ch) != std::string::npos) {
                    ofTheKeys += ch;
                }
            }
            EXPECT_EQ(classesOf(ofTheKeys), entry.classes) << entry.keysName << " " << entry.caseName;
        }
    }
}

TEST(VariantTable, AKeySetHasCasesWhereTheCaseChangesItsCharacters) {
    for (const ComposerVariantEntry& entry : ComposerVariants) {
        const VariantCharacters withCase =
            charactersOf(variantOf(entry.mode, entry.keySet, CaseOption::CaseSensitive));
        const VariantCharacters without =
            charactersOf(variantOf(entry.mode, entry.keySet, CaseOption::NotCaseSensitive));
        const bool changes = withCase.sequence != without.sequence ||
                             windowCharacters(withCase.window) != windowCharacters(without.window);
        EXPECT_EQ(keySetHasCases(entry.keySet), changes) << entry.modeName << " " << entry.keysName;
    }
    EXPECT_FALSE(keySetHasCases(KeySet::NumbersOnly));
    EXPECT_TRUE(keySetHasCases(KeySet::LettersOnly));
    EXPECT_TRUE(keySetHasCases(KeySet::NumbersAndLetters));
    EXPECT_TRUE(keySetHasCases(KeySet::AllKeyboard));
}

TEST(VariantTable, EitherCaseOptionSelectsAVariantWithoutCases) {
    const ComposerVariantEntry& numbers = entryOf(ComposerVariant::SimpleNumbers);
    EXPECT_TRUE(caseSelects(numbers, CaseOption::CaseSensitive));
    EXPECT_TRUE(caseSelects(numbers, CaseOption::NotCaseSensitive));
    const ComposerVariantEntry& letters = entryOf(ComposerVariant::AdvancedLetters);
    EXPECT_FALSE(caseSelects(letters, CaseOption::CaseSensitive));
    EXPECT_TRUE(caseSelects(letters, CaseOption::NotCaseSensitive));
    EXPECT_TRUE(caseSelects(entryOf(ComposerVariant::SimpleLettersCase), CaseOption::CaseSensitive));
}

TEST(VariantTable, AllSimpleWindowsAreTheSevenWindowsEachOnce) {
    constexpr SimpleWindow Seven[] = {
        SimpleLettersWindow,     SimpleLettersCaseWindow,     SimpleNumbersWindow,
        SimpleAllKeyboardWindow, SimpleAllKeyboardCaseWindow, SimpleNumbersLettersCaseWindow,
        SimpleNumbersLettersWindow,
    };
    ASSERT_EQ(std::size(AllSimpleWindows), std::size(Seven));
    for (const SimpleWindow known : Seven) {
        EXPECT_EQ(std::count_if(AllSimpleWindows.begin(), AllSimpleWindows.end(),
                                [&](SimpleWindow window) {
                                    return window.windowStart == known.windowStart &&
                                           window.windowCount == known.windowCount;
                                }),
                  1)
            << known.windowStart;
    }
    EXPECT_EQ(LargestWindowCount, 77);
}

}  // namespace

}  // namespace quorvel::engine
