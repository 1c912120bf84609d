#include "cli/strength_text.h"

#include <cstdio>

#include "engine/passphrase_strength.h"
#include "engine/ruled_strength.h"
#include "engine/strength.h"

namespace quorvel::cli {

namespace {

std::string figureLine(const char* name, engine::StrengthFigure figure) {
    char line[80];
    std::snprintf(line, sizeof line, "%s: %.2f bits (%s)\n", name, figure.bits, figure.exact ? "exact" : "at most");
    return line;
}

std::string linesOf(const engine::Strength& strength) {
    return figureLine("password", strength.password) + figureLine("generation", strength.generation);
}

}  // namespace

std::string strengthText(const GenerateOptions& options) {
    // System values are uniform and independent; a seeded source is decided by
    // its tick. Character rules go with system values only.
    const engine::Strength strength =
        engine::hasRules(options.rules)         ? engine::ruledStrength(options.settings, options.rules)
        : options.source == ValueSource::System ? engine::uniformValueStrength(options.settings)
                                                : engine::tickSeededStrength(options.settings);
    return linesOf(strength);
}

std::string passphraseStrengthText(const engine::WordList& list, const GenerateOptions& options) {
    const PassphraseOptions& passphrases = options.passphrases;
    return linesOf(
        engine::passphraseStrength(list, passphrases.words, passphrases.separator, options.settings.quantity));
}

}  // namespace quorvel::cli
