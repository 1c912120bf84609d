#include "cli/system_generation.h"

#include "cli/system_values.h"
#include "engine/generator.h"
#include "engine/ruled_composer.h"

bool generateFromSystem(const CliOptions& options, std::string& failure) {
    const GeneratorSettings& settings = options.settings;
    SystemValues values{};
    if (!hasRules(options.rules)) {
        if (!fetchSystemValues(values, systemValuesNeeded(settings), failure)) {
            return false;
        }
        generatePasswordsFrom(settings, fractionSourceOf(values));
        return true;
    }
    // Twice what the plain generation takes is enough for the rules of most
    // command lines; each further fetch doubles the values.
    if (!fetchSystemValues(values, 2 * systemValuesNeeded(settings), failure)) {
        return false;
    }
    while (!generateRuledPasswords(settings, options.rules, fractionSourceOf(values), values.values.size())) {
        if (!fetchSystemValues(values, values.values.size(), failure)) {
            return false;
        }
    }
    return true;
}
