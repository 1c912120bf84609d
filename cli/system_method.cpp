#include "cli/system_method.h"

#include "cli/system/random_source.h"
#include "engine/advanced_composer.h"
#include "engine/generator.h"
#include "engine/random_source.h"
#include "engine/ruled_composer.h"

namespace quorvel::cli {

namespace {

// 31 uniform bits, the range of the engine's own values: a mask, not a modulo.
constexpr std::uint32_t ValueMask = 0x7fffffff;

}  // namespace

std::size_t systemValuesNeeded(const engine::GeneratorSettings& settings) {
    const std::int32_t perPassword =
        settings.mode == engine::GenerationMode::Simple ? settings.length : engine::CandidateTableSize;
    return static_cast<std::size_t>(settings.quantity) * static_cast<std::size_t>(perPassword);
}

Result<void> fetchSystemValues(SystemValues& values, std::size_t count) {
    const std::size_t first = values.values.size();
    values.values.resize(first + count);
    if (Result<void> read = readSystemRandom(values.values.data() + first, count * sizeof values.values[0]); !read) {
        return read;
    }
    for (std::size_t at = first; at < values.values.size(); ++at) {
        values.values[at] &= ValueMask;
    }
    values.next = 0;
    return {};
}

double nextFraction(SystemValues& values) {
    return engine::unitFraction(values.values[values.next++]);
}

Result<void> generateFromSystem(const GenerateOptions& options) {
    const engine::GeneratorSettings& settings = options.settings;
    SystemValues values{};
    if (!engine::hasRules(options.rules)) {
        if (Result<void> fetched = fetchSystemValues(values, systemValuesNeeded(settings)); !fetched) {
            return fetched;
        }
        engine::generatePasswordsFrom(settings, engine::fractionSourceOf(values));
        return {};
    }
    // Twice what the plain generation takes is enough for the rules of most
    // command lines; each further fetch doubles the values.
    if (Result<void> fetched = fetchSystemValues(values, 2 * systemValuesNeeded(settings)); !fetched) {
        return fetched;
    }
    while (!engine::generateRuledPasswords(settings, options.rules, engine::fractionSourceOf(values),
                                           values.values.size())) {
        if (Result<void> fetched = fetchSystemValues(values, values.values.size()); !fetched) {
            return fetched;
        }
    }
    return {};
}

}  // namespace quorvel::cli
