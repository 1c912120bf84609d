#pragma once

#include <cstdint>
#include <vector>

#include "engine/fraction_source.h"
#include "engine/generator.h"
#include "engine/random_source.h"

namespace quorvel::engine {

// Sources for the composers' fraction seam. Each counts the draws it gives, so a
// test can tell how many random values a password or a generation took.

// Every draw gives the same chosen fraction, for walks whose outcome is known.
struct ChosenFraction {
    double fraction;
    std::int64_t drawn = 0;
};

inline double nextFraction(ChosenFraction& source) {
    ++source.drawn;
    return source.fraction;
}

// Every draw gives the fraction of one chosen random value.
struct ChosenValue {
    std::uint32_t value;
    std::int64_t drawn = 0;
};

inline double nextFraction(ChosenValue& source) {
    ++source.drawn;
    return unitFraction(source.value);
}

// The listed fractions in turn, then the last one again and again.
struct ListedFractions {
    std::vector<double> fractions;
    std::int64_t drawn = 0;
};

inline double nextFraction(ListedFractions& source) {
    const auto at = static_cast<std::size_t>(source.drawn++);
    return source.fractions[at < source.fractions.size() ? at : source.fractions.size() - 1];
}

// The random source stepped by `method`, as generatePasswords draws it,
// counted, with the random values it yielded.
struct CountedRandomSource {
    RandomMethod method;
    std::int64_t drawn = 0;
    std::vector<std::uint32_t> values{};
};

inline double nextFraction(CountedRandomSource& source) {
    ++source.drawn;
    RandomSourceFractions real{source.method};
    const double fraction = nextFraction(real);
    source.values.push_back(randomSource.value);
    return fraction;
}

// A generation seeded from `tick` as generatePasswords seeds it, with its
// fractions from `source`.
template <typename Source>
void generateSeeded(const GeneratorSettings& settings, std::uint32_t tick, Source& source) {
    seedRandomSource(tick);
    generatePasswordsFrom(settings, fractionSourceOf(source));
}

}  // namespace quorvel::engine
