#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/character_rules.h"
#include "engine/fraction_source.h"
#include "engine/settings.h"
#include "engine/simple_composer.h"
#include "engine/value_source.h"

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

// A window with the rules of generateRuledPasswords, for passwords composed one
// at a time into a buffer of the caller's, of any length: those of the system
// method beyond the desktop program's lengths and counts. Not for minimum
// counts or the user's own characters (chosen_composer.h).
struct RuledWindow {
    SimpleWindow window;
    std::array<bool, 256> excluded;
    ClassSet required;
};

RuledWindow ruledWindowOf(const GeneratorSettings& settings, const CharacterRules& rules);

// `length` characters into `password`, drawn as generateRuledPasswords draws
// each password, each fraction unitFraction of a value; false when the values
// ran out.
bool composeRuledPassword(const RuledWindow& ruled, std::int32_t length, ValueSource values, char* password);

}  // namespace quorvel::engine
