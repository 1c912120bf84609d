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

TEST(CharacterRules, RulesAreWhatChangesAGeneration) {
    CharacterRules rules{};
    EXPECT_FALSE(hasRules(rules));
    excludeCharacters(rules, "");
    EXPECT_FALSE(hasRules(rules));
    excludeCharacters(rules, "\xff");
    EXPECT_TRUE(hasRules(rules));
    EXPECT_TRUE(hasRules(CharacterRules{{}, true}));
}

}  // namespace

}  // namespace quorvel::engine
