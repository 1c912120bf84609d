#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/character_classes.h"
#include "engine/settings.h"

namespace quorvel::engine {

// How many characters of each class, in the order of EachClass.
using ClassCounts = std::array<std::int32_t, MostClasses>;

// quorvel-cli's rules for Simple passwords from the system's values: the
// characters a password is made of (a window's, or the user's own), characters
// that never appear, whether each password holds every class of its
// characters, and at least how many of each class. The desktop program has
// none of them.
struct CharacterRules {
    std::array<bool, 256> excluded;  // by the character's byte
    bool everyClass;
    ClassCounts minimums{};
    // The user's own characters, each equally likely, instead of the window's;
    // none chosen: the window's.
    std::array<bool, 256> chosen{};
};

// The characters that --no-lookalikes leaves out.
inline constexpr std::string_view Lookalikes = "0Oo1lI| ";

void excludeCharacters(CharacterRules& rules, std::string_view characters);
void chooseCharacters(CharacterRules& rules, std::string_view characters);

bool hasChosenCharacters(const CharacterRules& rules);
bool hasMinimums(const CharacterRules& rules);

// Whether the rules change anything a generation could make.
bool hasRules(const CharacterRules& rules);

// One character a password may hold: its class, and its weight, the share of
// the draws that give it: how many of the 2^31 random values give it in a
// window, 1 for each of the user's own characters.
struct WeightedCharacter {
    char character;
    ClassSet characterClass;
    std::uint32_t weight;
};

// Printable ASCII: the most different characters a window or a user's set holds.
inline constexpr std::size_t MostCharacters = 95;

// The characters the rules leave, each once, in the order of their bytes.
struct CharacterChoice {
    std::array<WeightedCharacter, MostCharacters> characters;
    std::int32_t size;
};

// For settings that select a Simple variant. In a window a character's class
// is one its keys name, or none (the space, and the 4 among letters with
// case); among the user's characters every one that is no digit or letter is
// a symbol.
CharacterChoice characterChoiceOf(const GeneratorSettings& settings, const CharacterRules& rules);

// The classes of the characters of a choice.
ClassSet classesOf(const CharacterChoice& choice);

// What the rules leave of the characters of a Simple variant.
struct CharactersLeft {
    std::int32_t distinct;  // different characters a password may still hold
    ClassSet emptied;       // classes of a window's keys that everyClass asks for, of which no character is left
};

// For settings that select a Simple variant.
CharactersLeft charactersLeft(const GeneratorSettings& settings, const CharacterRules& rules);

// The classes each password must hold under the rules: none without
// everyClass, else each class of its characters that the rules leave.
ClassSet requiredClasses(const GeneratorSettings& settings, const CharacterRules& rules);

// At least how many characters of each class a password holds: its minimum,
// and one of each class that everyClass requires.
ClassCounts leastCounts(const GeneratorSettings& settings, const CharacterRules& rules);

}  // namespace quorvel::engine
