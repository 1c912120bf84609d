#include "system_values.h"

#include <array>
#include <cstdint>

#include "advanced_composer.h"
#include "random_source.h"
#include "system_random.h"

namespace {

// Simple draws one value per character; Advanced one per test, at most 77 a password.
std::array<std::uint32_t, MaxQuantity * CandidateTableSize> values;
std::size_t nextValue = 0;

// 31 uniform bits, the range of the engine's own values: a mask, not a modulo.
constexpr std::uint32_t ValueMask = 0x7fffffff;

}  // namespace

std::size_t systemValuesNeeded(const GeneratorSettings& settings) {
    const std::int32_t perPassword = settings.mode == GenerationMode::Simple ? settings.length : CandidateTableSize;
    return static_cast<std::size_t>(settings.quantity) * static_cast<std::size_t>(perPassword);
}

bool fetchSystemValues(std::size_t count, std::string& failure) {
    if (!readSystemRandom(values.data(), count * sizeof values[0], failure)) {
        return false;
    }
    for (std::size_t at = 0; at < count; ++at) {
        values[at] &= ValueMask;
    }
    nextValue = 0;
    return true;
}

double drawSystemFraction(RandomMethod) {
    return unitFraction(values[nextValue++]);
}
