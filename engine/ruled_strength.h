#pragma once

#include "engine/character_rules.h"
#include "engine/settings.h"
#include "engine/strength.h"

namespace quorvel::engine {

// The exact entropy of the passwords generateRuledPasswords makes from uniform,
// independent values, for settings and rules it takes. The characters stay
// independent draws, each from the window's exact frequencies renormalised over
// the characters left; with everyClass a password's chance is then conditioned
// on holding every class, whose entropy comes by inclusion and exclusion over
// the classes.
Strength ruledStrength(const GeneratorSettings& settings, const CharacterRules& rules);

}  // namespace quorvel::engine
