#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/composer_variants.h"
#include "engine/output_text.h"
#include "engine/random_source.h"
#include "engine/ruled_composer.h"
#include "tests/engine/engine_cases.h"
#include "tests/engine/fraction_sources.h"

namespace quorvel::engine {

namespace {

constexpr GenerationMode Simple = GenerationMode::Simple;

// The fraction (k - 1) / N lands on index k of a window of count N.
double fractionOfIndex(std::int32_t index, SimpleWindow window) {
    return static_cast<double>(index - 1) / window.windowCount;
}

std::vector<double> fractionsOfIndices(const std::vector<std::int32_t>& indices, SimpleWindow window) {
    std::vector<double> fractions;
    for (const std::int32_t index : indices) {
        fractions.push_back(fractionOfIndex(index, window));
    }
    return fractions;
}

class WithoutRules : public testing::TestWithParam<ComposerVariantEntry> {};

TEST_P(WithoutRules, EveryVariantGivesThePlainGenerationOfTheSameValues) {
    const ComposerVariantEntry& entry = GetParam();
    const GeneratorSettings settings = settingsFor(Simple, entry.keySet, entry.caseOption, 34, 60);
    CountedRandomSource plain{RandomMethod::Lcg};
    generateSeeded(settings, 123456789, plain);
    const std::string expected = outputText();

    seedRandomSource(123456789);
    CountedRandomSource ruled{RandomMethod::Lcg};
    ASSERT_TRUE(generateRuledPasswords(settings, CharacterRules{}, fractionSourceOf(ruled), 34 * 60));
    EXPECT_EQ(outputText(), expected);
    EXPECT_EQ(ruled.values, plain.values);
}

std::vector<ComposerVariantEntry> simpleEntries() {
    std::vector<ComposerVariantEntry> entries;
    for (const ComposerVariantEntry& entry : ComposerVariants) {
        if (entry.mode == Simple) {
            entries.push_back(entry);
        }
    }
    return entries;
}

std::string entryName(const testing::TestParamInfo<ComposerVariantEntry>& info) {
    return std::string(info.param.keysName == "numbers-letters" ? "numbersLetters" : info.param.keysName) +
           std::string(info.param.caseName);
}

INSTANTIATE_TEST_SUITE_P(SimpleVariants, WithoutRules, testing::ValuesIn(simpleEntries()), entryName);

// Digits and letters of both cases read "b" to "z" at 1 to 25, "A" to "Z" at 26
// to 51, "0987654321" at 52 to 61.
const GeneratorSettings NumbersLettersCase =
    settingsFor(Simple, KeySet::NumbersAndLetters, CaseOption::CaseSensitive, 4, 1);
const SimpleWindow Window = SimpleNumbersLettersCaseWindow;

// One password of four characters under rules, from the window indices drawn.
struct RuleCase {
    const char* name;
    GeneratorSettings settings;
    SimpleWindow window;
    const char* excluded;
    bool everyClass;
    std::vector<std::int32_t> indices;
    const char* password;
    std::int64_t drawn;
};

std::ostream& operator<<(std::ostream& out, const RuleCase& known) {
    return out << known.name;
}

std::string ruleCaseName(const testing::TestParamInfo<RuleCase>& info) {
    return info.param.name;
}

class RuledPassword : public testing::TestWithParam<RuleCase> {};

TEST_P(RuledPassword, IsDrawnAgainUntilItKeepsTheRules) {
    const RuleCase& known = GetParam();
    CharacterRules rules{};
    rules.everyClass = known.everyClass;
    excludeCharacters(rules, known.excluded);
    ListedFractions listed{fractionsOfIndices(known.indices, known.window)};
    ASSERT_TRUE(generateRuledPasswords(known.settings, rules, fractionSourceOf(listed), 100));
    EXPECT_EQ(outputText(), repeatedPasswords(known.password, 1));
    EXPECT_EQ(listed.drawn, known.drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RuledPassword,
    testing::Values(
        // The numbers' window reads "4569870321" at indices 1 to 10: an excluded
        // character is drawn again from the next fraction.
        RuleCase{"excludedCharacterDrawnAgain",
                 settingsFor(Simple, KeySet::NumbersOnly, CaseOption::NotCaseSensitive, 4, 1), SimpleNumbersWindow,
                 "45", false, {1, 2, 3, 1, 4, 2, 2, 7, 8}, "6903", 9},
        // "bcAB" has no digit, so it is drawn again whole; "bA0c" has all three classes.
        RuleCase{"passwordWithoutEveryClassDrawnAgainWhole", NumbersLettersCase, Window, "", true,
                 {1, 2, 26, 27, 1, 26, 52, 2}, "bA0c", 8},
        RuleCase{"bothRulesAtOnce", NumbersLettersCase, Window, "0", true, {1, 26, 52, 53, 2}, "bA9c", 5}),
    ruleCaseName);

TEST(RuledComposer, StopsWhenTheDrawsRunOutAndGivesTheSamePasswordsWithMore) {
    CharacterRules rules{};
    rules.everyClass = true;
    const std::vector<double> fractions = fractionsOfIndices({1, 2, 26, 27, 1, 26, 52, 2, 52, 1, 26, 3}, Window);
    const GeneratorSettings twoPasswords = settingsFor(Simple, KeySet::NumbersAndLetters, CaseOption::CaseSensitive,
                                                       4, 2);
    ListedFractions tooFew{fractions};
    EXPECT_FALSE(generateRuledPasswords(twoPasswords, rules, fractionSourceOf(tooFew), 11));
    EXPECT_EQ(tooFew.drawn, 11);
    ListedFractions enough{fractions};
    ASSERT_TRUE(generateRuledPasswords(twoPasswords, rules, fractionSourceOf(enough), 12));
    EXPECT_EQ(outputText(), repeatedPasswords("bA0c", 1) + repeatedPasswords("0bAd", 1));
    ListedFractions more{fractions};
    ASSERT_TRUE(generateRuledPasswords(twoPasswords, rules, fractionSourceOf(more), 1000));
    EXPECT_EQ(outputText(), repeatedPasswords("bA0c", 1) + repeatedPasswords("0bAd", 1));
    EXPECT_EQ(more.drawn, 12);
}

// The composer of one password at a time gives what generateRuledPasswords
// gives for the same values, password by password, at the desktop program's
// lengths, and goes on beyond them.
struct Values {
    std::vector<std::uint32_t> values;
    std::size_t next = 0;
};

bool nextValue(Values& source, std::uint32_t& value) {
    if (source.next == source.values.size()) {
        return false;
    }
    value = source.values[source.next++];
    return true;
}

double nextFraction(Values& source) {
    return unitFraction(source.values[source.next++]);
}

TEST(RuledComposer, OnePasswordAtATimeIsTheGenerationsPasswordsForTheSameValues) {
    CharacterRules rules{};
    rules.everyClass = true;
    excludeCharacters(rules, Lookalikes);
    for (const ComposerVariantEntry& entry : simpleEntries()) {
        const GeneratorSettings settings = settingsFor(Simple, entry.keySet, entry.caseOption, 7, 60);
        Values values{};
        seedRandomSource(99);
        for (int made = 0; made < 100000; ++made) {
            values.values.push_back(nextRandom(RandomMethod::Lcg));
        }
        ASSERT_TRUE(generateRuledPasswords(settings, rules, fractionSourceOf(values), values.values.size()));
        const std::string generation = outputText();
        values.next = 0;
        const RuledWindow ruled = ruledWindowOf(settings, rules);
        std::string onesAtATime;
        for (int made = 0; made < settings.quantity; ++made) {
            std::string password(7, '?');
            ASSERT_TRUE(composeRuledPassword(ruled, 7, valueSourceOf(values), password.data()));
            onesAtATime += password + PasswordSeparator;
        }
        EXPECT_EQ(onesAtATime, generation) << entry.keysName << entry.caseName;
        std::string longer(1024, '?');
        ASSERT_TRUE(composeRuledPassword(ruled, 1024, valueSourceOf(values), longer.data()));
        EXPECT_EQ(longer.find('?'), std::string::npos);
        Values none{};
        EXPECT_FALSE(composeRuledPassword(ruled, 4, valueSourceOf(none), longer.data()));
    }
}

}  // namespace

}  // namespace quorvel::engine
