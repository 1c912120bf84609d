#include "cli/generate_options.h"

#include <array>

#include "cli/option_values.h"
#include "cli/rule_checks.h"
#include "cli/setting_names.h"
#include "engine/character_classes.h"

namespace quorvel::cli {

// --every-class needs no check of the length: every length quorvel-cli takes
// holds a character of each class that a key set names.
static_assert(ShortestLength >= engine::MostClasses);

namespace {

constexpr std::string_view DigitsAndLetters = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view UpperCaseLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// lcg, bitshift and Advanced mode make the desktop program's lengths and counts.
Result<void> checkDesktopLimits(const engine::GeneratorSettings& settings) {
    const std::string within = " with lcg, bitshift and Advanced mode (up to ";
    const std::string system = " with the system method in Simple mode)";
    if (settings.length > engine::MaxLength) {
        return invalidValue("--length", std::to_string(settings.length),
                            "a whole number from " + std::to_string(ShortestLength) + " to " +
                                std::to_string(engine::MaxLength) + within + std::to_string(engine::MaxSystemLength) +
                                system);
    }
    if (settings.quantity > engine::MaxQuantity) {
        return invalidValue("--count", std::to_string(settings.quantity),
                            "a whole number from " + std::to_string(FewestPasswords) + " to " +
                                std::to_string(engine::MaxQuantity) + within +
                                std::to_string(engine::MaxSystemQuantity) + system);
    }
    return {};
}

std::size_t distinctCharacters(std::string_view characters) {
    std::array<bool, 256> seen{};
    std::size_t distinct = 0;
    for (const char ch : characters) {
        distinct += seen[static_cast<unsigned char>(ch)] ? 0 : 1;
        seen[static_cast<unsigned char>(ch)] = true;
    }
    return distinct;
}

// The characters of --symbols or --characters into the rules.
Result<void> chooseCharacters(GenerateParse& parse) {
    GenerateOptions& options = parse.options;
    if (parse.symbolsGiven && parse.charactersGiven) {
        return badInput("--symbols and --characters do not go together: --characters names every character");
    }
    if (parse.symbolsGiven) {
        if (parse.keysNamed && options.settings.keySet != engine::KeySet::AllKeyboard) {
            return badInput("--symbols gives the digits, the letters and its symbols, all keys: it does not go with "
                            "--keys " +
                            std::string(nameOf(KeySetNames, options.settings.keySet)));
        }
        if (parse.symbols.empty()) {
            return badInput("--symbols needs at least one symbol; for digits and letters alone: --keys "
                            "numbers-letters");
        }
        options.settings.keySet = engine::KeySet::AllKeyboard;
        engine::chooseCharacters(options.rules, DigitsAndLetters);
        if (options.settings.caseOption == engine::CaseOption::CaseSensitive) {
            engine::chooseCharacters(options.rules, UpperCaseLetters);
        }
        engine::chooseCharacters(options.rules, parse.symbols);
    }
    if (parse.charactersGiven) {
        if (parse.keysNamed || parse.caseNamed) {
            return badInput(std::string("--characters names every character: it does not go with ") +
                            (parse.keysNamed ? "--keys" : "--case or --no-case"));
        }
        if (distinctCharacters(parse.characters) < 2) {
            return badInput("--characters needs at least 2 different characters, printable ASCII, the space to the "
                            "tilde; it has " +
                            std::to_string(distinctCharacters(parse.characters)));
        }
        engine::chooseCharacters(options.rules, parse.characters);
    }
    return {};
}

}  // namespace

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
    if (makesPassphrases(options) && options.source != ValueSource::System) {
        return badInput("passphrases go only with the system method: lcg and bitshift are there to reproduce the "
                        "desktop program");
    }
    const bool systemSimple =
        options.source == ValueSource::System && options.settings.mode == engine::GenerationMode::Simple;
    if (!systemSimple) {
        if (Result<void> within = checkDesktopLimits(options.settings); !within) {
            return within.failure();
        }
    }
    if (Result<void> chosen = chooseCharacters(parse); !chosen) {
        return chosen.failure();
    }
    engine::excludeCharacters(options.rules, parse.excluded);
    if (parse.noLookalikes) {
        engine::excludeCharacters(options.rules, engine::Lookalikes);
    }
    // Every class by default where the rules go; lcg, bitshift and Advanced
    // mode keep the desktop program's passwords.
    options.rules.everyClass = parse.everyClass.value_or(systemSimple);
    options.rules.minimums = parse.minimums;
    const CharacterSource characters = parse.symbolsGiven      ? CharacterSource::Symbols
                                       : parse.charactersGiven ? CharacterSource::Characters
                                                               : CharacterSource::Keys;
    if (Result<void> kept = checkRules({options.settings, options.source == ValueSource::System, options.rules,
                                        parse.everyClass.value_or(false), characters});
        !kept) {
        return kept.failure();
    }
    return options;
}

}  // namespace quorvel::cli
