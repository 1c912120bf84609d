#pragma once

#include <cstdint>
#include <vector>

#include "engine/value_source.h"

namespace quorvel::engine {

// Sources for the value seam (engine/value_source.h). Each counts the values it
// gives, so a test can tell how many a password took.

// The listed values in turn, then none: the source runs dry.
struct ListedValues {
    std::vector<std::uint32_t> values;
    std::size_t drawn = 0;
};

inline bool nextValue(ListedValues& source, std::uint32_t& value) {
    if (source.drawn == source.values.size()) {
        return false;
    }
    value = source.values[source.drawn++];
    return true;
}

// Values from a fixed seed (splitmix64, its top 31 bits), the same in every
// run: statistical tests that always see the same draws.
struct SeededValues {
    std::uint64_t state;
    std::int64_t drawn = 0;
};

inline bool nextValue(SeededValues& source, std::uint32_t& value) {
    std::uint64_t z = (source.state += 0x9e3779b97f4a7c15);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    z ^= z >> 31;
    value = static_cast<std::uint32_t>(z >> 33);
    ++source.drawn;
    return true;
}

}  // namespace quorvel::engine
