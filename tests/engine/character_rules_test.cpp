#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/character_classes.h"
#include "engine/character_rules.h"
#include "tests/engine/engine_cases.h"

namespace quorvel::engine {

namespace {

constexpr GenerationMode Simple = GenerationMode::Simple;
constexpr CaseOption Case = CaseOption::CaseSensitive;
constexpr CaseOption Lower = CaseOption::NotCaseSensitive;

TEST(CharacterClasses, OfEachKindOfCharacter) {
    for (const char ch : std::string("0123456789")) {
        EXPECT_EQ(classOf(ch), Digits) << ch;
    }
    for (const char ch : std::string("abcdefghijklmnopqrstuvwxyz")) {
        EXPECT_EQ(classOf(ch), LowerCase) << ch;
    }
    for (const char ch : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
        EXPECT_EQ(classOf(ch), UpperCase) << ch;
    }
    for (const char ch : std::string("~!@#$%^&*()+=_-")) {
        EXPECT_EQ(classOf(ch), Symbols) << ch;
    }
    for (const char ch : std::string(" |/`'\"[]{}<>?.,:;\\")) {
        EXPECT_EQ(classOf(ch), NoClass) << ch;
    }
}

struct RulesCase {
    const char* name;
    KeySet keySet;
    CaseOption caseOption;
    ClassSet classes;     // what --every-class asks for
    std::int32_t distinct;  // different characters of the window
    std::int32_t distinctWithoutLookalikes;
};

std::ostream& operator<<(std::ostream& out, const RulesCase& known) {
    return out << known.name;
}

class KeySetRules : public testing::TestWithParam<RulesCase> {};

TEST_P(KeySetRules, NameTheirClassesAndLeaveTheirCharacters) {
    const RulesCase& known = GetParam();
    const GeneratorSettings settings = settingsFor(Simple, known.keySet, known.caseOption);
    CharacterRules rules{};
    EXPECT_EQ(requiredClasses(settings, rules), NoClass);
    rules.everyClass = true;
    EXPECT_EQ(requiredClasses(settings, rules), known.classes);
    EXPECT_EQ(charactersLeft(settings, rules).distinct, known.distinct);
    EXPECT_EQ(charactersLeft(settings, rules).emptied, NoClass);
    excludeCharacters(rules, Lookalikes);
    EXPECT_EQ(charactersLeft(settings, rules).distinct, known.distinctWithoutLookalikes);
}

// The distinct characters of each window, the desktop program's own sets: no
// "a" among letters and all keys with case, but the space (and the 4 among
// letters); --no-lookalikes takes those of 0 O o 1 l I | and the space it holds.
const RulesCase RulesCases[] = {
    {"AllCase", KeySet::AllKeyboard, Case, Digits | LowerCase | UpperCase | Symbols, 77, 70},
    {"All", KeySet::AllKeyboard, Lower, Digits | LowerCase | Symbols, 51, 47},
    {"Numbers", KeySet::NumbersOnly, Case, Digits, 10, 8},
    {"LettersCase", KeySet::LettersOnly, Case, LowerCase | UpperCase, 53, 48},
    {"Letters", KeySet::LettersOnly, Lower, LowerCase, 26, 24},
    {"NumbersLettersCase", KeySet::NumbersAndLetters, Case, Digits | LowerCase | UpperCase, 62, 56},
    {"NumbersLetters", KeySet::NumbersAndLetters, Lower, Digits | LowerCase, 36, 32},
};

INSTANTIATE_TEST_SUITE_P(Table, KeySetRules, testing::ValuesIn(RulesCases), CaseName{});

TEST(CharacterRules, AClassIsEmptiedOnlyWhenEveryOneOfItsCharactersOfTheWindowIsExcluded) {
    const GeneratorSettings lettersCase = settingsFor(Simple, KeySet::LettersOnly, Case);
    CharacterRules rules{};
    rules.everyClass = true;
    // The window of letters with case holds no "a": b to z are all its lower case.
    excludeCharacters(rules, "bcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(charactersLeft(lettersCase, rules).emptied, NoClass);
    excludeCharacters(rules, "z");
    EXPECT_EQ(charactersLeft(lettersCase, rules).emptied, LowerCase);
    EXPECT_EQ(charactersLeft(lettersCase, rules).distinct, 28);  // A to Z, the space, the 4
    // Without --every-class nothing is asked for.
    rules.everyClass = false;
    EXPECT_EQ(charactersLeft(lettersCase, rules).emptied, NoClass);
}

TEST(CharacterClasses, OfTheUsersCharacters) {
    EXPECT_EQ(chosenClassOf('7'), Digits);
    EXPECT_EQ(chosenClassOf('q'), LowerCase);
    EXPECT_EQ(chosenClassOf('Q'), UpperCase);
    // Every other printable character is a symbol, the space and those the
    // desktop program's sets lack among them.
    for (const char ch : std::string(" ~!@#$%^&*()+=_-|/`'\"[]{}<>?.,:;\\")) {
        EXPECT_EQ(chosenClassOf(ch), Symbols) << ch;
    }
    EXPECT_TRUE(isPrintable(' ') && isPrintable('~'));
    EXPECT_FALSE(isPrintable('\x1f') || isPrintable('\x7f') || isPrintable('\xe9'));
}

TEST(CharacterRules, TheUsersCharactersEachOnceInByteOrderWithWeightOne) {
    const GeneratorSettings anyKeys = settingsFor(Simple, KeySet::NumbersOnly, Lower);
    CharacterRules rules{};
    chooseCharacters(rules, "b a!b1");
    excludeCharacters(rules, "1");
    const CharacterChoice choice = characterChoiceOf(anyKeys, rules);
    ASSERT_EQ(choice.size, 4);
    const std::string order = "  !ab";
    const ClassSet classes[] = {Symbols, Symbols, LowerCase, LowerCase};
    for (std::int32_t at = 0; at < choice.size; ++at) {
        const WeightedCharacter& character = choice.characters[static_cast<std::size_t>(at)];
        EXPECT_EQ(character.character, order[static_cast<std::size_t>(at) + 1]);
        EXPECT_EQ(character.characterClass, classes[at]);
        EXPECT_EQ(character.weight, 1u);
    }
    EXPECT_EQ(classesOf(choice), Symbols | LowerCase);
    EXPECT_TRUE(hasChosenCharacters(rules));
    EXPECT_EQ(charactersLeft(anyKeys, rules).distinct, 4);
    rules.everyClass = true;
    // The classes of the characters left, not of the key set.
    EXPECT_EQ(requiredClasses(anyKeys, rules), Symbols | LowerCase);
    EXPECT_EQ(charactersLeft(anyKeys, rules).emptied, NoClass);
}

TEST(CharacterRules, AWindowsOddCharactersHoldNoClassOfItsKeys) {
    // Letters with case hold the 4 and the space, which are neither.
    const CharacterChoice choice = characterChoiceOf(settingsFor(Simple, KeySet::LettersOnly, Case), CharacterRules{});
    for (std::int32_t at = 0; at < choice.size; ++at) {
        const WeightedCharacter& character = choice.characters[static_cast<std::size_t>(at)];
        const bool odd = character.character == '4' || character.character == ' ';
        EXPECT_EQ(character.characterClass == NoClass, odd) << character.character;
    }
    EXPECT_EQ(classesOf(choice), LowerCase | UpperCase);
}

TEST(CharacterRules, LeastCountsAreTheMinimumsAndOneOfEachRequiredClass) {
    const GeneratorSettings numbersLetters = settingsFor(Simple, KeySet::NumbersAndLetters, Case);
    CharacterRules rules{};
    rules.minimums = {3, 0, 0, 0};
    EXPECT_EQ(leastCounts(numbersLetters, rules), (ClassCounts{3, 0, 0, 0}));
    EXPECT_TRUE(hasMinimums(rules) && hasRules(rules));
    rules.everyClass = true;
    EXPECT_EQ(leastCounts(numbersLetters, rules), (ClassCounts{3, 1, 1, 0}));
    // A class with no character left is not required: every class of the
    // characters left, as the default of quorvel-cli asks.
    excludeCharacters(rules, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(leastCounts(numbersLetters, rules), (ClassCounts{3, 1, 0, 0}));
    EXPECT_EQ(requiredClasses(numbersLetters, rules), Digits | LowerCase);
    EXPECT_EQ(charactersLeft(numbersLetters, rules).emptied, UpperCase);
}

TEST(CharacterRules, RulesAreWhatChangesAGeneration) {
    CharacterRules rules{};
    EXPECT_FALSE(hasRules(rules));
    excludeCharacters(rules, "");
    EXPECT_FALSE(hasRules(rules));
    excludeCharacters(rules, "\xff");
    EXPECT_TRUE(hasRules(rules));
    EXPECT_TRUE(hasRules(CharacterRules{{}, true}));
    CharacterRules chosenOnly{};
    chooseCharacters(chosenOnly, "ab");
    EXPECT_TRUE(hasRules(chosenOnly));
}

}  // namespace

}  // namespace quorvel::engine
