#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/chosen_composer.h"
#include "engine/frequency_tables.h"
#include "tests/engine/engine_cases.h"
#include "tests/engine/kept_passwords.h"
#include "tests/engine/value_sources.h"

namespace quorvel::engine {

namespace {

constexpr GenerationMode Simple = GenerationMode::Simple;
constexpr std::uint32_t Top = static_cast<std::uint32_t>(ValueRange - 1);

GeneratorSettings simpleSettings(KeySet keySet, CaseOption caseOption, std::int32_t length) {
    return settingsFor(Simple, keySet, caseOption, length, 1);
}

const GeneratorSettings AnySettings = simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 4);

CharacterRules chosen(const char* characters, ClassCounts minimums = {}, bool everyClass = false) {
    CharacterRules rules{};
    chooseCharacters(rules, characters);
    rules.minimums = minimums;
    rules.everyClass = everyClass;
    return rules;
}

std::string compose(ChosenComposer& composer, ValueSource values) {
    std::string password(static_cast<std::size_t>(composer.length), '?');
    EXPECT_TRUE(composeChosenPassword(composer, values, password.data()));
    return password;
}

TEST(ChosenComposer, DrawsEachOfTheUsersCharactersEquallyFromAWholeNumberBelowTheirCount) {
    GeneratorSettings settings = AnySettings;
    settings.length = 5;
    ChosenComposer composer = chosenComposerOf(settings, chosen("cab"));
    // In the order of their bytes, a to c; 2^31 - 2 and above are drawn again.
    ListedValues values{{0, 1, Top, 2147483646, 2, 5, 2147483645}};
    EXPECT_EQ(compose(composer, valueSourceOf(values)), "abccc");
    EXPECT_EQ(values.drawn, 7u);
}

TEST(ChosenComposer, DrawsAWindowsCharactersByHowManyValuesGiveEach) {
    // Digits: the window "4569870321" and its ten index counts, merged by
    // character in byte order: 0 has the values below its count, 1 those after.
    const GeneratorSettings settings = simpleSettings(KeySet::NumbersOnly, CaseOption::NotCaseSensitive, 4);
    CharacterRules rules{};
    rules.minimums = {1, 0, 0, 0};
    const CharacterChoice choice = characterChoiceOf(settings, rules);
    ASSERT_EQ(choice.size, 10);
    EXPECT_EQ(choice.characters[0].character, '0');
    const std::uint32_t zeros = choice.characters[0].weight;
    const std::uint32_t ones = choice.characters[1].weight;
    ChosenComposer composer = chosenComposerOf(settings, rules);
    ListedValues values{{0, zeros - 1, zeros, zeros + ones, Top}};
    EXPECT_EQ(compose(composer, valueSourceOf(values)), "0012");
    // Every value is some digit's: the weights add up to 2^31.
    std::uint64_t all = 0;
    for (std::int32_t place = 0; place < choice.size; ++place) {
        all += choice.characters[static_cast<std::size_t>(place)].weight;
    }
    EXPECT_EQ(all, RandomValueCount);
}

TEST(ChosenComposer, DrawsAPasswordAgainWholeAndStopsATryThatCannotMeetTheMinimums) {
    GeneratorSettings settings = AnySettings;
    settings.length = 4;
    // "1" and "a": an even value gives 1, an odd one a. At least two digits:
    // after three a's the last place cannot make up for them.
    ChosenComposer composer = chosenComposerOf(settings, chosen("a1", {2, 0, 0, 0}));
    ListedValues values{{1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1}};
    EXPECT_EQ(compose(composer, valueSourceOf(values)), "1a1a");
    EXPECT_EQ(values.drawn, 11u);
    EXPECT_EQ(composer.way, ChosenWay::Whole);
}

TEST(ChosenComposer, TurnsToCountsAfterThreeMissesInARow) {
    GeneratorSettings settings = AnySettings;
    settings.length = 4;
    // Only a minimum of 3: no minimum of 1 is left to check, so straight to
    // every class by counts.
    ChosenComposer composer = chosenComposerOf(settings, chosen("a1", {3, 0, 0, 0}));
    SeededValues values{3};
    // Each miss in turn: two a's end a try.
    ListedValues misses{{1, 1, 1, 1, 1, 1}};
    std::string password(4, '?');
    EXPECT_FALSE(composeChosenPassword(composer, valueSourceOf(misses), password.data()));
    EXPECT_EQ(composer.way, ChosenWay::AllCounts);
    const std::string made = compose(composer, valueSourceOf(values));
    EXPECT_GE(std::count(made.begin(), made.end(), '1'), 3) << made;
}

TEST(ChosenComposer, TurnsFirstToTheTightClassesWhereSomeMinimumsAreOne) {
    GeneratorSettings settings = AnySettings;
    settings.length = 34;
    // 30 symbols of 34, and a digit and a letter of each case: drawing whole
    // keeps the minimums about once in 10^24 tries.
    CharacterRules rules{};
    rules.everyClass = true;
    rules.minimums = {0, 0, 0, 30};
    ChosenComposer composer = chosenComposerOf(settings, rules);
    SeededValues values{8};
    compose(composer, valueSourceOf(values));
    EXPECT_NE(composer.way, ChosenWay::Whole);
    ASSERT_TRUE(composer.tight.has_value());
    // Drawn by the symbols' counts, the rest together: two groups.
    EXPECT_EQ(composer.tight->groups.size, 2);
    for (int made = 0; made < 50; ++made) {
        const std::string password = compose(composer, valueSourceOf(values));
        EXPECT_GE(std::count_if(password.begin(), password.end(),
                                [](char ch) { return classOf(ch) == Symbols; }),
                  30)
            << password;
    }
    // Where no minimum is above 1 the counts are every class's at once.
    ChosenComposer everyClassOnly = chosenComposerOf(settings, chosen("a1B!", {}, true));
    drawFromNowOn(everyClassOnly, ChosenWay::TightCounts);
    EXPECT_EQ(everyClassOnly.way, ChosenWay::AllCounts);
}

TEST(ChosenComposer, StopsWhenTheValuesRunOut) {
    GeneratorSettings settings = AnySettings;
    settings.length = 6;
    for (const ChosenWay way : {ChosenWay::Whole, ChosenWay::TightCounts, ChosenWay::AllCounts}) {
        ChosenComposer composer = chosenComposerOf(settings, chosen("ab1!", {2, 0, 0, 2}, true));
        drawFromNowOn(composer, way);
        // Fewer values than a password of six characters takes either way.
        for (std::size_t count = 0; count < 6; ++count) {
            SeededValues seeded{count};
            ListedValues values{};
            for (std::size_t made = 0; made < count; ++made) {
                std::uint32_t value = 0;
                nextValue(seeded, value);
                values.values.push_back(value);
            }
            std::string password(6, '?');
            EXPECT_FALSE(composeChosenPassword(composer, valueSourceOf(values), password.data()))
                << count << " " << static_cast<int>(way);
        }
    }
}

// One setting of the statistical tests: its passwords drawn whole and by
// counts, each way against the exact chance of every password.
struct DistributionCase {
    const char* name;
    GeneratorSettings settings;
    CharacterRules rules;
};

std::ostream& operator<<(std::ostream& out, const DistributionCase& known) {
    return out << known.name;
}

CharacterRules windowRules(const char* kept, ClassCounts minimums) {
    CharacterRules rules{};
    rules.excluded.fill(true);
    for (const char* ch = kept; *ch != '\0'; ++ch) {
        rules.excluded[static_cast<unsigned char>(*ch)] = false;
    }
    rules.minimums = minimums;
    return rules;
}

// Every password of the choice with its chance, those that miss a minimum
// left out and the rest in proportion to the product of their weights.
std::map<std::string, double> exactChances(const DistributionCase& known) {
    std::map<std::string, double> chances = keptPasswordWeights(known.settings, known.rules);
    double total = 0;
    for (const auto& [password, weight] : chances) {
        total += weight;
    }
    for (auto& [password, chance] : chances) {
        chance /= total;
    }
    return chances;
}

class ChosenDistribution : public testing::TestWithParam<DistributionCase> {};

// Each of the three ways (TightCounts turns to AllCounts where it would draw
// as one of its neighbours). The chi-square statistic of the passwords made against their exact chances;
// with the draws seeded, the same each run. A statistic beyond the degrees of
// freedom plus seven of its standard deviations has a chance below 10^-8.
TEST_P(ChosenDistribution, EveryPasswordComesUpAsOftenAsItsExactChanceEitherWay) {
    const DistributionCase& known = GetParam();
    const std::map<std::string, double> chances = exactChances(known);
    ASSERT_GT(chances.size(), 10u);
    for (const ChosenWay way : {ChosenWay::Whole, ChosenWay::TightCounts, ChosenWay::AllCounts}) {
        ChosenComposer composer = chosenComposerOf(known.settings, known.rules);
        drawFromNowOn(composer, way);
        SeededValues values{11u + static_cast<std::uint64_t>(way)};
        std::map<std::string, int> seen;
        const int draws = static_cast<int>(chances.size()) * 200;
        for (int made = 0; made < draws; ++made) {
            ++seen[compose(composer, valueSourceOf(values))];
        }
        double statistic = 0;
        for (const auto& [password, chance] : chances) {
            const double expected = chance * draws;
            const auto found = seen.find(password);
            const double count = found == seen.end() ? 0 : found->second;
            statistic += (count - expected) * (count - expected) / expected;
        }
        for (const auto& [password, count] : seen) {
            EXPECT_TRUE(chances.count(password)) << password;
        }
        const double freedom = static_cast<double>(chances.size()) - 1;
        EXPECT_LT(statistic, freedom + 7 * std::sqrt(2 * freedom)) << static_cast<int>(way);
    }
}

const DistributionCase DistributionCases[] = {
    {"UsersCharacters", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 6), chosen("ab1!", {2, 0, 0, 2})},
    {"UsersCharactersEveryClass", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 5),
     chosen("aB1! ", {0, 0, 0, 2}, true)},
    // Digits and letters with case, a few of them left: b, c and Z at their
    // window's weights, 0 to 2 at theirs (one of them twice as likely).
    {"WindowWeights", simpleSettings(KeySet::NumbersAndLetters, CaseOption::CaseSensitive, 5),
     windowRules("bcZ012", {3, 0, 1, 0})},
    {"WindowWithTheSpace", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 5),
     windowRules("7b! ", {0, 0, 0, 3})},
    // Minimums of 2 or more beside every class: drawn by the tight classes'
    // counts and checked for the others.
    {"TightBesideEveryClass", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 6),
     chosen("ab1!?", {0, 0, 0, 3}, true)},
    {"WindowTightBesideEveryClass", simpleSettings(KeySet::NumbersAndLetters, CaseOption::CaseSensitive, 5),
     [] {
         CharacterRules rules = windowRules("bZ01", {2, 0, 0, 0});
         rules.everyClass = true;
         return rules;
     }()},
};

INSTANTIATE_TEST_SUITE_P(Table, ChosenDistribution, testing::ValuesIn(DistributionCases), CaseName{});

struct KeepCase {
    const char* name;
    GeneratorSettings settings;
    CharacterRules rules;
};

std::ostream& operator<<(std::ostream& out, const KeepCase& known) {
    return out << known.name;
}

class ChanceToKeep : public testing::TestWithParam<KeepCase> {};

// For every count vector the minimums allow, the chance to keep its draw is at
// most 1, at least what the doubles promise, and, where it was drawn with a
// weight of 2^26 or more at every stage, within 2^-25 of 1: the bound of the
// tables' error holds, and the exact check is rare.
TEST_P(ChanceToKeep, IsAtMostOneAndAtLeastWhatTheDoublesPromise) {
    const KeepCase& known = GetParam();
    ChosenComposer composer = chosenComposerOf(known.settings, known.rules);
    drawFromNowOn(composer, ChosenWay::AllCounts);
    CountSampler& sampler = *countSamplerOf(composer);
    ASSERT_TRUE(sampler.tables.has_value());
    const CountGroups& groups = sampler.groups;
    std::array<std::int32_t, MostCountGroups> counts{};
    std::int64_t checked = 0;
    const auto walk = [&](auto& self, std::int32_t group, std::int32_t left) -> void {
        const auto place = static_cast<std::size_t>(group);
        if (group == groups.size - 1) {
            counts[place] = left;
            if (left < groups.groups[place].least) {
                return;
            }
            const CountDraw draw = countDrawOf(sampler, counts);
            const KeepChance chance = chanceToKeep(sampler, draw);
            ASSERT_LE(compare(chance.numerator, chance.denominator), 0);
            const double least = leastChanceToKeep(sampler, draw);
            // numerator * 2^62 >= floor(least * 2^62) * denominator.
            ExactInteger scaledNumerator = chance.numerator;
            shiftLeft(scaledNumerator, 62);
            ExactInteger scaledLeast = chance.denominator;
            multiplyBy(scaledLeast, static_cast<std::uint64_t>(least * 0x1p62));
            ASSERT_GE(compare(scaledNumerator, scaledLeast), 0);
            bool heavy = true;
            for (std::int32_t stage = 0; stage + 1 < groups.size; ++stage) {
                heavy &= draw.weight[static_cast<std::size_t>(stage)] >= (std::uint64_t{1} << 26);
            }
            if (heavy) {
                ASSERT_GT(least, 1 - 0x1p-25);
            }
            ++checked;
            return;
        }
        for (std::int32_t count = groups.groups[place].least; count <= left; ++count) {
            counts[place] = count;
            self(self, group + 1, left - count);
        }
    };
    walk(walk, 0, composer.length);
    EXPECT_GT(checked, 0);
}

const KeepCase KeepCases[] = {
    {"FourClassesOfTheUsers", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 34),
     chosen("abcdefghijABCDEFGHIJ0123456789!@#$", {5, 5, 5, 5})},
    {"EveryClassOfAllKeysAndTheSpace", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 20),
     windowRules("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~!@#$%^&*()+=_- ", {1, 1, 1, 1})},
    {"ThirtySymbolsInThirtyFour", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 34),
     windowRules("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~!@#$%^&*()+=_- ", {1, 1, 1, 30})},
    {"AThousandOfOneCharacter", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 1024),
     chosen("!abcdefghijklmnopqrstuvwxyz", {0, 0, 0, 1000})},
    {"ThreeGroupsAtTwoHundred", simpleSettings(KeySet::NumbersAndLetters, CaseOption::CaseSensitive, 200),
     windowRules("01234bcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", {60, 0, 70, 0})},
};

INSTANTIATE_TEST_SUITE_P(Table, ChanceToKeep, testing::ValuesIn(KeepCases), CaseName{});

TEST(KeepWithChance, DrawsMoreBitsOnlyWhileThoseDrawnCannotTell) {
    // A chance of 1/3. 2^62 = 3q + 1, and 2^93 / 3 = q * 2^31 + 715827882.67.
    const KeepChance third{exactInteger(1), exactInteger(3)};
    const std::uint64_t q = ((std::uint64_t{1} << 62) - 1) / 3;
    ListedValues none{};
    bool ranOut = false;
    EXPECT_TRUE(keepWithChance(third, q - 1, valueSourceOf(none), ranOut));
    EXPECT_FALSE(keepWithChance(third, q + 1, valueSourceOf(none), ranOut));
    EXPECT_FALSE(ranOut);
    struct Further {
        std::vector<std::uint32_t> values;
        bool kept;
        std::size_t drawn;
    };
    const Further further[] = {
        {{715827881}, true, 1},
        {{715827883}, false, 1},
        {{0}, true, 1},
        {{Top}, false, 1},
        // Still undecided after 31 more bits: 2^124 / 3 has 0.67 * 2^31 = 1431655765.33 past them.
        {{715827882, 1431655764}, true, 2},
        {{715827882, 1431655766}, false, 2},
    };
    for (const Further& known : further) {
        ListedValues values{known.values};
        EXPECT_EQ(keepWithChance(third, q, valueSourceOf(values), ranOut), known.kept) << known.values[0];
        EXPECT_EQ(values.drawn, known.drawn);
        EXPECT_FALSE(ranOut);
    }
    ListedValues dry{{715827882}};
    EXPECT_FALSE(keepWithChance(third, q, valueSourceOf(dry), ranOut));
    EXPECT_TRUE(ranOut);
    // A chance of 1 keeps every fraction, of 0 none.
    EXPECT_TRUE(keepWithChance({exactInteger(5), exactInteger(5)}, (std::uint64_t{1} << 62) - 1, valueSourceOf(none),
                               ranOut));
    EXPECT_FALSE(keepWithChance({exactInteger(0), exactInteger(5)}, 0, valueSourceOf(none), ranOut));
}

struct LongCase {
    const char* name;
    GeneratorSettings settings;
    CharacterRules rules;
};

std::ostream& operator<<(std::ostream& out, const LongCase& known) {
    return out << known.name;
}

class LongPasswords : public testing::TestWithParam<LongCase> {};

TEST_P(LongPasswords, HoldTheirMinimumsAndOnlyTheirCharacters) {
    const LongCase& known = GetParam();
    const CharacterChoice choice = characterChoiceOf(known.settings, known.rules);
    const ClassCounts least = leastCounts(known.settings, known.rules);
    std::array<ClassSet, 256> classOfByte{};
    std::array<bool, 256> allowed{};
    for (std::int32_t place = 0; place < choice.size; ++place) {
        const WeightedCharacter& character = choice.characters[static_cast<std::size_t>(place)];
        allowed[static_cast<unsigned char>(character.character)] = true;
        classOfByte[static_cast<unsigned char>(character.character)] = character.characterClass;
    }
    ChosenComposer composer = chosenComposerOf(known.settings, known.rules);
    SeededValues values{5};
    for (int made = 0; made < 30; ++made) {
        const std::string password = compose(composer, valueSourceOf(values));
        ClassCounts held{};
        for (const char ch : password) {
            ASSERT_TRUE(allowed[static_cast<unsigned char>(ch)]) << ch;
            for (std::size_t at = 0; at < EachClass.size(); ++at) {
                held[at] += classOfByte[static_cast<unsigned char>(ch)] == EachClass[at];
            }
        }
        for (std::size_t at = 0; at < EachClass.size(); ++at) {
            ASSERT_GE(held[at], least[at]) << password;
        }
    }
}

const LongCase LongCases[] = {
    {"AThousandSymbols", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 1024),
     windowRules("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~!@#$%^&*()+=_- ", {1, 1, 1, 1000})},
    {"EveryClassAQuarter", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 1024),
     chosen("0abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!", {256, 256, 256, 256})},
    {"ThirtySymbolsInThirtyFour", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 34),
     windowRules("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ~!@#$%^&*()+=_- ", {1, 1, 1, 30})},
    {"LongEveryClassOfTheUsers", simpleSettings(KeySet::AllKeyboard, CaseOption::CaseSensitive, 1024),
     chosen("a1B!", {}, true)},
};

INSTANTIATE_TEST_SUITE_P(Table, LongPasswords, testing::ValuesIn(LongCases), CaseName{});

}  // namespace

}  // namespace quorvel::engine
