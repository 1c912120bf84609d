#include "cli/system_generation.h"

#include "cli/system_values.h"
#include "engine/generator.h"
#include "engine/ruled_composer.h"

namespace quorvel::cli {

bool generateFromSystem(const CliOptions& options, std::string& failure) {
    const engine::GeneratorSettings& settings = options.settings;
    SystemValues values{};
    if (!engine::hasRules(options.rules)) {
        if (!fetchSystemValues(values, systemValuesNeeded(settings), failure)) {
            return false;
        }
        engine::generatePasswordsFrom(settings, engine::fractionSourceOf(values));
        return true;
    }
    // Twice what the plain generation takes is enough for the rules of most
    // command lines; each further fetch doubles the values.
    if (!fetchSystemValues(values, 2 * systemValuesNeeded(settings), failure)) {
        return false;
    }
    while (!engine::generateRuledPasswords(settings, options.rules, engine::fractionSourceOf(values),
                                           values.values.size())) {
        if (!fetchSystemValues(values, values.values.size(), failure)) {
            return false;
        }
    }
    return true;
}

}  // namespace quorvel::cli
