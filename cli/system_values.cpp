#include "cli/system_values.h"

#include "cli/system_random.h"
#include "engine/advanced_composer.h"
#include "engine/random_source.h"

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

bool fetchSystemValues(SystemValues& values, std::size_t count, std::string& failure) {
    const std::size_t first = values.values.size();
    values.values.resize(first + count);
    if (!readSystemRandom(values.values.data() + first, count * sizeof values.values[0], failure)) {
        return false;
    }
    for (std::size_t at = first; at < values.values.size(); ++at) {
        values.values[at] &= ValueMask;
    }
    values.next = 0;
    return true;
}

double nextFraction(SystemValues& values) {
    return engine::unitFraction(values.values[values.next++]);
}

}  // namespace quorvel::cli
