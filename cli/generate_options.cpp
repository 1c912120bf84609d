#include "cli/generate_options.h"

#include "cli/rule_checks.h"

namespace quorvel::cli {

// --every-class needs no check of the length: every length quorvel-cli takes
// holds a character of each class that a key set names.
static_assert(ShortestLength >= engine::MostClasses);

// A tick alone means lcg, which gives the desktop program's passwords; no tick
// means system.
Result<GenerateOptions> finishedOptions(GenerateParse parse) {
    GenerateOptions& options = parse.options;
    if (parse.ended) {
        return options;
    }
    if (!parse.methodNamed) {
        options.source = options.tickCount ? ValueSource::Seeded : ValueSource::System;
    } else if (options.source == ValueSource::System && options.tickCount) {
        return badInput("--tick seeds the lcg and bitshift methods; it does not go with --method system");
    }
    engine::excludeCharacters(options.rules, parse.excluded);
    if (parse.noLookalikes) {
        engine::excludeCharacters(options.rules, engine::Lookalikes);
    }
    if (Result<void> kept = checkRules(options.settings, options.source == ValueSource::System, options.rules); !kept) {
        return kept.failure();
    }
    return options;
}

}  // namespace quorvel::cli
