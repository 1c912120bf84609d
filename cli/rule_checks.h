#pragma once

#include "cli/system/result.h"
#include "engine/character_rules.h"
#include "engine/settings.h"

namespace quorvel::cli {

// Where the characters of a command line's rules come from: a key set's
// window, --symbols or --characters.
enum class CharacterSource { Keys, Symbols, Characters };

// The rules of a command line read whole, and what the messages about them name.
struct RuleRequest {
    const engine::GeneratorSettings& settings;
    bool fromSystem;
    const engine::CharacterRules& rules;
    bool everyClassNamed;  // --every-class given, not only the default
    CharacterSource characters;
};

// Whether the character rules can be kept: they need the system's values
// (`fromSystem`) and Simple mode; they must leave two characters or more, a
// character of every class that an --every-class given asks for and of every
// class with a minimum, and minimums that the length holds; otherwise why not.
Result<void> checkRules(const RuleRequest& request);

}  // namespace quorvel::cli
