#pragma once

#include <cstdint>
#include <vector>

namespace quorvel::engine {

// The places where the composers' outcomes switch, and how the fractions of a
// range of random values fall between them. Every outcome rises or falls with
// the fraction alone (each rounding step is monotone), so the values that give
// an outcome are those whose fraction lies between its switching places.

// The smallest fraction with windowIndex(f, windowCount) >= index, for index 2
// to windowCount + 1.
double indexThreshold(std::int32_t windowCount, std::int32_t index);

// The smallest fraction that testCandidate rejects, needed below unseen.
double rejectThreshold(std::int32_t unseen, std::int32_t needed);

// How many fractions of unitFraction(r), r from `first` to `last`, have exactly
// `place` of the sorted `thresholds` at or below them, by place.
std::vector<std::uint64_t> fractionsByPlace(std::uint32_t first, std::uint32_t last,
                                            const std::vector<double>& thresholds);

// Adds counts by place; `total` grows to the longer of the two.
void addCensus(std::vector<std::uint64_t>& total, const std::vector<std::uint64_t>& part);

}  // namespace quorvel::engine
