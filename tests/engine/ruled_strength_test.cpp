#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/composer_variants.h"
#include "engine/frequency_tables.h"
#include "engine/ruled_strength.h"
#include "tests/engine/engine_cases.h"
#include "tests/engine/kept_passwords.h"

namespace quorvel::engine {

namespace {

constexpr GenerationMode Simple = GenerationMode::Simple;

TEST(RuledStrength, WithoutRulesIsThePlainFigureOfEverySimpleVariant) {
    for (const ComposerVariantEntry& entry : ComposerVariants) {
        if (entry.mode != Simple) {
            continue;
        }
        for (const std::int32_t length : {4, 16, 34}) {
            const GeneratorSettings settings = settingsFor(Simple, entry.keySet, entry.caseOption, length, 7);
            const Strength plain = uniformValueStrength(settings);
            const Strength ruled = ruledStrength(settings, CharacterRules{});
            EXPECT_NEAR(ruled.password.bits, plain.password.bits, 1e-9) << entry.keysName << entry.caseName << length;
            EXPECT_NEAR(ruled.generation.bits, plain.generation.bits, 1e-8);
            EXPECT_TRUE(ruled.password.exact && ruled.generation.exact);
        }
    }
}

struct SmallWindowCase {
    const char* name;
    KeySet keySet;
    CaseOption caseOption;
    const char* kept;  // every other character of the window is excluded
    std::int32_t length;
    bool everyClass;
};

std::ostream& operator<<(std::ostream& out, const SmallWindowCase& known) {
    return out << known.name;
}

// The entropy from every sequence of window indices one by one: each password's
// values summed over the sequences that spell it, those that miss a class the
// rules ask for dropped, the rest renormalised.
double enumeratedEntropy(const GeneratorSettings& settings, const CharacterRules& rules) {
    const ComposerVariant variant = selectComposer(settings);
    const SimpleWindow window = charactersOf(variant).window;
    const WindowIndexCounts& counts = indexCountsOf(variant);
    std::vector<std::int32_t> allowed;
    for (std::int32_t index = 1; index <= window.windowCount + 1; ++index) {
        if (!rules.excluded[static_cast<unsigned char>(windowCharacter(window, index))]) {
            allowed.push_back(index);
        }
    }
    const ClassSet required = requiredClasses(settings, rules);
    std::map<std::string, double> chances;
    std::vector<std::size_t> digits(static_cast<std::size_t>(settings.length), 0);
    for (;;) {
        std::string password;
        double chance = 1.0;
        ClassSet held = NoClass;
        for (const std::size_t digit : digits) {
            const std::int32_t index = allowed[digit];
            password += windowCharacter(window, index);
            held |= classOf(password.back());
            chance *= static_cast<double>(counts.counts[static_cast<std::size_t>(index)]);
        }
        if ((held & required) == required) {
            chances[password] += chance;
        }
        std::size_t at = 0;
        while (at < digits.size() && ++digits[at] == allowed.size()) {
            digits[at++] = 0;
        }
        if (at == digits.size()) {
            break;
        }
    }
    double total = 0.0;
    for (const auto& [password, chance] : chances) {
        total += chance;
    }
    double entropy = 0.0;
    for (const auto& [password, chance] : chances) {
        entropy -= chance / total * std::log2(chance / total);
    }
    return entropy;
}

class SmallWindows : public testing::TestWithParam<SmallWindowCase> {};

TEST_P(SmallWindows, AgreeWithEveryPasswordOneByOne) {
    const SmallWindowCase& known = GetParam();
    const GeneratorSettings settings = settingsFor(Simple, known.keySet, known.caseOption, known.length, 3);
    CharacterRules rules{};
    rules.everyClass = known.everyClass;
    rules.excluded.fill(true);
    for (const char ch : std::string(known.kept)) {
        rules.excluded[static_cast<unsigned char>(ch)] = false;
    }
    const double expected = enumeratedEntropy(settings, rules);
    const Strength strength = ruledStrength(settings, rules);
    EXPECT_NEAR(strength.password.bits, expected, 1e-9);
    EXPECT_NEAR(strength.generation.bits, 3 * expected, 3e-9);
}

// "b" and the space stand at two places of their windows; the space and the 4
// of letters with case hold no class of their keys.
const SmallWindowCase SmallWindowCases[] = {
    {"AllCaseEveryClass", KeySet::AllKeyboard, CaseOption::CaseSensitive, "b7Z@ ", 5, true},
    {"AllCase", KeySet::AllKeyboard, CaseOption::CaseSensitive, "b7Z@ ", 5, false},
    {"AllCaseFourClassesInFour", KeySet::AllKeyboard, CaseOption::CaseSensitive, "bc7Z@", 4, true},
    {"NumbersLettersCase", KeySet::NumbersAndLetters, CaseOption::CaseSensitive, "b0aZ", 6, true},
    {"LettersCase", KeySet::LettersOnly, CaseOption::CaseSensitive, "bX 4", 6, true},
    {"Numbers", KeySet::NumbersOnly, CaseOption::NotCaseSensitive, "0147", 6, true},
};

INSTANTIATE_TEST_SUITE_P(Table, SmallWindows, testing::ValuesIn(SmallWindowCases), CaseName{});

// The entropy of the passwords of a choice, every password one by one: each
// sequence of its characters with the product of their weights, those that
// miss a minimum left out.
double enumeratedChoiceEntropy(const GeneratorSettings& settings, const CharacterRules& rules) {
    const std::map<std::string, double> weights = keptPasswordWeights(settings, rules);
    double total = 0.0;
    for (const auto& [password, weight] : weights) {
        total += weight;
    }
    double entropy = 0.0;
    for (const auto& [password, weight] : weights) {
        entropy -= weight / total * std::log2(weight / total);
    }
    return entropy;
}

struct MinimumsCase {
    const char* name;
    KeySet keySet;
    CaseOption caseOption;
    const char* chosen;  // the user's characters, or null for the window's
    const char* kept;    // the window's characters left, or null for all of them
    ClassCounts minimums;
    bool everyClass;
    std::int32_t length;
};

std::ostream& operator<<(std::ostream& out, const MinimumsCase& known) {
    return out << known.name;
}

class WithMinimums : public testing::TestWithParam<MinimumsCase> {};

TEST_P(WithMinimums, AgreeWithEveryPasswordOneByOne) {
    const MinimumsCase& known = GetParam();
    const GeneratorSettings settings = settingsFor(Simple, known.keySet, known.caseOption, known.length, 5);
    CharacterRules rules{};
    rules.everyClass = known.everyClass;
    rules.minimums = known.minimums;
    if (known.chosen != nullptr) {
        chooseCharacters(rules, known.chosen);
    }
    if (known.kept != nullptr) {
        rules.excluded.fill(true);
        for (const char ch : std::string(known.kept)) {
            rules.excluded[static_cast<unsigned char>(ch)] = false;
        }
    }
    const double expected = enumeratedChoiceEntropy(settings, rules);
    const Strength strength = ruledStrength(settings, rules);
    EXPECT_NEAR(strength.password.bits, expected, 1e-9);
    EXPECT_NEAR(strength.generation.bits, 5 * expected, 5e-9);
    EXPECT_TRUE(strength.password.exact && strength.generation.exact);
}

constexpr KeySet All = KeySet::AllKeyboard;
constexpr CaseOption WithCase = CaseOption::CaseSensitive;

const MinimumsCase MinimumsCases[] = {
    {"UsersCharacters", All, WithCase, "ab1!", nullptr, {}, false, 6},
    {"UsersCharactersEveryClass", All, WithCase, "ab1! ", nullptr, {}, true, 5},
    {"UsersCharactersMinimums", All, WithCase, "abC1!", nullptr, {2, 0, 1, 1}, false, 6},
    {"UsersCharactersMinimumsFillTheLength", All, WithCase, "a1!", nullptr, {2, 2, 0, 1}, false, 5},
    {"WindowMinimums", KeySet::NumbersAndLetters, WithCase, nullptr, "bcZ012", {3, 0, 1, 0}, false, 6},
    {"WindowMinimumAndEveryClass", All, WithCase, nullptr, "7bQ! ", {0, 0, 0, 2}, true, 5},
    {"WindowOneClassOnly", KeySet::NumbersOnly, CaseOption::NotCaseSensitive, nullptr, "0147", {4, 0, 0, 0}, false,
     6},
};

INSTANTIATE_TEST_SUITE_P(Table, WithMinimums, testing::ValuesIn(MinimumsCases), CaseName{});

TEST(RuledStrength, TheUsersCharactersWithoutMinimumsAreTheLengthTimesLog2OfTheirNumber) {
    for (const std::int32_t length : {4, 34, 1024}) {
        const GeneratorSettings settings = settingsFor(Simple, KeySet::AllKeyboard, CaseOption::CaseSensitive, length, 2);
        CharacterRules rules{};
        chooseCharacters(rules, "abcdefghij!@#");
        const Strength strength = ruledStrength(settings, rules);
        EXPECT_NEAR(strength.password.bits, length * std::log2(13.0), 1e-9 * length);
        EXPECT_NEAR(strength.generation.bits, 2 * length * std::log2(13.0), 2e-9 * length);
    }
}

}  // namespace

}  // namespace quorvel::engine
