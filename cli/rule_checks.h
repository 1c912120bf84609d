#pragma once

#include <string>

#include "engine/character_rules.h"
#include "engine/settings.h"

namespace quorvel::cli {

// Empty when the character rules can be kept, otherwise why not (one line):
// they need the system's values (`fromSystem`) and Simple mode, and must leave
// two characters or more and a character of every class that --every-class asks for.
std::string ruleProblem(const engine::GeneratorSettings& settings, bool fromSystem,
                        const engine::CharacterRules& rules);

}  // namespace quorvel::cli
