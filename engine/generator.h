#pragma once

#include <cstdint>

#include "engine/composer_variants.h"
#include "engine/fraction_source.h"
#include "engine/settings.h"

namespace quorvel::engine {

// Seeds the random source from the tick count and fills OutputText with
// settings.quantity passwords, each composed from the seeded source's fractions.
void generatePasswords(const GeneratorSettings& settings, std::uint32_t tickCount);

// Fills OutputText as generatePasswords does, but with fractions from
// `fractions`, and neither seeds nor steps the random source: quorvel-cli's
// system method and the tests bring their own values this way.
void generatePasswordsFrom(const GeneratorSettings& settings, FractionSource fractions);

}  // namespace quorvel::engine
