#pragma once

#include <cstddef>

#include "engine/character_rules.h"
#include "engine/fraction_source.h"
#include "engine/settings.h"

namespace quorvel::engine {

// quorvel-cli's Simple passwords under character rules, into OutputText as
// generatePasswordsFrom puts them. Each character is drawn as composeSimple
// draws it, and drawn again while it is excluded; with everyClass a password
// that misses a class of its keys is drawn again whole. So each character's
// chance is its share among those left, and every password that keeps the
// rules keeps its chance relative to the others.
//
// The settings select a Simple variant, and the rules leave a character of
// every class they ask for (charactersLeft). At most `mostDraws` fractions are
// drawn: false when they were not enough, and OutputText then holds no whole
// generation; the same fractions and more give the same passwords again.
bool generateRuledPasswords(const GeneratorSettings& settings, const CharacterRules& rules, FractionSource fractions,
                            std::size_t mostDraws);

}  // namespace quorvel::engine
