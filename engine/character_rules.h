#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/character_classes.h"
#include "engine/settings.h"

namespace quorvel::engine {

// quorvel-cli's rules for Simple passwords from the system's values: characters
// that never appear, and whether each password holds every class of its keys.
// The desktop program has none of them.
struct CharacterRules {
    std::array<bool, 256> excluded;  // by the character's byte
    bool everyClass;
};

// The characters that --no-lookalikes leaves out.
inline constexpr std::string_view Lookalikes = "0Oo1lI| ";

void excludeCharacters(CharacterRules& rules, std::string_view characters);

// Whether the rules change anything a generation could make.
bool hasRules(const CharacterRules& rules);

// What the rules leave of the characters of a Simple variant.
struct CharactersLeft {
    std::int32_t distinct;  // different characters a password may still hold
    ClassSet emptied;       // classes a password must hold of which no character is left
};

// For settings that select a Simple variant.
CharactersLeft charactersLeft(const GeneratorSettings& settings, const CharacterRules& rules);

// The classes each password must hold under the rules: none without everyClass.
ClassSet requiredClasses(const GeneratorSettings& settings, const CharacterRules& rules);

}  // namespace quorvel::engine
