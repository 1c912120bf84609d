#include "cli/rule_checks.h"

#include <numeric>
#include <string_view>

#include "cli/setting_names.h"
#include "engine/character_classes.h"
#include "engine/composer_variants.h"

namespace quorvel::cli {

namespace {

constexpr std::string_view TheRules = "--exclude, --no-lookalikes and --every-class";
constexpr std::string_view TheNewRules = "--symbols, --characters and the minimum counts (--min-digits and the like)";

struct NamedClass {
    engine::ClassSet characterClass;
    std::string_view name;
    std::string_view minimumOption;
};

constexpr NamedClass ClassNames[] = {
    {engine::Digits, "digits", "--min-digits"},
    {engine::LowerCase, "lower-case letters", "--min-lower"},
    {engine::UpperCase, "upper-case letters", "--min-upper"},
    {engine::Symbols, "symbols", "--min-symbols"},
};

// How messages name the characters the rules draw from.
std::string charactersOf(const RuleRequest& request) {
    if (request.characters == CharacterSource::Characters) {
        return "--characters";
    }
    const engine::GeneratorSettings& settings = request.settings;
    const bool hasCases = engine::keySetHasCases(settings.keySet);
    const bool withCase = settings.caseOption == engine::CaseOption::CaseSensitive;
    if (request.characters == CharacterSource::Symbols) {
        return std::string("--symbols") + (withCase ? "" : " --no-case");
    }
    return "--keys " + std::string(nameOf(KeySetNames, settings.keySet)) +
           (!hasCases ? "" : withCase ? " --case" : " --no-case");
}

Result<void> checkSource(const RuleRequest& request) {
    const engine::CharacterRules& rules = request.rules;
    const bool oldRules = rules.everyClass || engine::hasRules(engine::CharacterRules{rules.excluded, false});
    const std::string named(oldRules ? TheRules : TheNewRules);
    if (!request.fromSystem) {
        return badInput(named +
                        " go only with the system method: lcg and bitshift are there to reproduce the desktop program");
    }
    if (request.settings.mode != engine::GenerationMode::Simple) {
        return badInput(named + " go only with Simple mode: Advanced mode keeps the order of its sequence");
    }
    return {};
}

Result<void> checkClassesLeft(const RuleRequest& request) {
    const engine::GeneratorSettings& settings = request.settings;
    const engine::CharacterRules& rules = request.rules;
    const engine::CharactersLeft left = engine::charactersLeft(settings, rules);
    if (left.distinct < 2) {
        return badInput("--exclude and --no-lookalikes leave " + std::to_string(left.distinct) + " character(s) of " +
                        charactersOf(request) + "; at least 2 must be left");
    }
    engine::CharacterRules unexcluded = rules;
    unexcluded.excluded = {};
    const engine::ClassSet held = engine::classesOf(engine::characterChoiceOf(settings, unexcluded));
    const engine::ClassSet heldLeft = engine::classesOf(engine::characterChoiceOf(settings, rules));
    for (const NamedClass& named : ClassNames) {
        const std::string what(named.name);
        if (request.everyClassNamed && (left.emptied & named.characterClass) != engine::NoClass) {
            return badInput("--every-class asks for " + what + " with " + charactersOf(request) +
                            ", but --exclude and --no-lookalikes leave none of them");
        }
        if (rules.minimums[engine::placeOfClass(named.characterClass)] == 0 ||
            (heldLeft & named.characterClass) != engine::NoClass) {
            continue;
        }
        const std::string asks = std::string(named.minimumOption) + " asks for " + what + ", but ";
        if ((held & named.characterClass) == engine::NoClass) {
            return badInput(asks + "the characters of " + charactersOf(request) + " hold none");
        }
        return badInput(asks + "--exclude and --no-lookalikes leave none of them");
    }
    return {};
}

Result<void> checkLength(const RuleRequest& request) {
    const engine::GeneratorSettings& settings = request.settings;
    const engine::ClassCounts& minimums = request.rules.minimums;
    const engine::ClassCounts least = engine::leastCounts(settings, request.rules);
    const std::int32_t asked = std::accumulate(minimums.begin(), minimums.end(), 0);
    const std::int32_t needed = std::accumulate(least.begin(), least.end(), 0);
    const std::string length = ", more than --length " + std::to_string(settings.length);
    if (asked > settings.length) {
        return badInput("the minimum counts add up to " + std::to_string(asked) + length);
    }
    if (needed > settings.length) {
        return badInput("the minimum counts and one character of every other class (--every-class, the default; "
                        "--no-every-class leaves it) add up to " +
                        std::to_string(needed) + length);
    }
    return {};
}

}  // namespace

Result<void> checkRules(const RuleRequest& request) {
    if (!engine::hasRules(request.rules)) {
        return {};
    }
    if (Result<void> source = checkSource(request); !source) {
        return source;
    }
    if (Result<void> classes = checkClassesLeft(request); !classes) {
        return classes;
    }
    return checkLength(request);
}

}  // namespace quorvel::cli
