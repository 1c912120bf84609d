#include "cli/rule_checks.h"

#include <string_view>

#include "cli/setting_names.h"
#include "engine/character_classes.h"
#include "engine/composer_variants.h"

namespace quorvel::cli {

namespace {

constexpr std::string_view TheRules = "--exclude, --no-lookalikes and --every-class";

struct NamedClass {
    engine::ClassSet characterClass;
    std::string_view name;
};

constexpr NamedClass ClassNames[] = {
    {engine::Digits, "digits"},
    {engine::LowerCase, "lower-case letters"},
    {engine::UpperCase, "upper-case letters"},
    {engine::Symbols, "symbols"},
};

std::string keysOf(const engine::GeneratorSettings& settings) {
    const bool withCase =
        engine::keySetHasCases(settings.keySet) && settings.caseOption == engine::CaseOption::CaseSensitive;
    return "--keys " + std::string(nameOf(KeySetNames, settings.keySet)) + (withCase ? " --case" : "");
}

}  // namespace

Result<void> checkRules(const engine::GeneratorSettings& settings, bool fromSystem,
                        const engine::CharacterRules& rules) {
    if (!engine::hasRules(rules)) {
        return {};
    }
    if (!fromSystem) {
        return badInput(std::string(TheRules) +
                        " go only with the system method: lcg and bitshift are there to reproduce the desktop program");
    }
    if (settings.mode != engine::GenerationMode::Simple) {
        return badInput(std::string(TheRules) + " go only with Simple mode: Advanced mode keeps the order of its sequence");
    }
    const engine::CharactersLeft left = engine::charactersLeft(settings, rules);
    if (left.distinct < 2) {
        return badInput("--exclude and --no-lookalikes leave " + std::to_string(left.distinct) + " character(s) of " +
                        keysOf(settings) + "; at least 2 must be left");
    }
    for (const NamedClass& named : ClassNames) {
        if ((left.emptied & named.characterClass) != engine::NoClass) {
            return badInput("--every-class asks for " + std::string(named.name) + " with " + keysOf(settings) +
                            ", but --exclude and --no-lookalikes leave none of them");
        }
    }
    return {};
}

}  // namespace quorvel::cli
