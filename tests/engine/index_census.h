#pragma once

#include <array>
#include <cstdint>

namespace quorvel::engine {

// What SimpleNumbers makes of a range of random values: how often each window index
// comes up, and how many values fall outside what the composer may receive.
struct IndexCensus {
    std::array<std::uint64_t, 11> indexCounts{};  // by index, 1 to 10; [0] unused
    std::uint64_t indicesOutsideWindow = 0;
    std::uint64_t fractionsOutsideUnit = 0;  // below 0 or 1 and above
};

// Takes every r from `first` to `last`, both included, through unitFraction and windowIndex(f, 9).
IndexCensus takeIndexCensus(std::uint32_t first, std::uint32_t last);

void addCensus(IndexCensus& total, const IndexCensus& part);

}  // namespace quorvel::engine
