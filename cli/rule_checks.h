#pragma once

#include "cli/system/result.h"
#include "engine/character_rules.h"
#include "engine/settings.h"

namespace quorvel::cli {

// Whether the character rules can be kept: they need the system's values
// (`fromSystem`) and Simple mode, and must leave two characters or more and a
// character of every class that --every-class asks for; otherwise why not.
Result<void> checkRules(const engine::GeneratorSettings& settings, bool fromSystem,
                        const engine::CharacterRules& rules);

}  // namespace quorvel::cli
