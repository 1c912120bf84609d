#include "tests/engine/index_census.h"

#include "engine/random_source.h"
#include "engine/simple_composer.h"

namespace quorvel::engine {

IndexCensus takeIndexCensus(std::uint32_t first, std::uint32_t last) {
    IndexCensus census;
    for (std::uint64_t r = first; r <= last; ++r) {
        const double f = unitFraction(static_cast<std::uint32_t>(r));
        if (f < 0.0 || f >= 1.0) {
            ++census.fractionsOutsideUnit;
        }
        const std::int32_t index = windowIndex(f, SimpleNumbersWindow.windowCount);
        if (index >= 1 && index <= SimpleNumbersWindow.windowCount + 1) {
            ++census.indexCounts[static_cast<std::size_t>(index)];
        } else {
            ++census.indicesOutsideWindow;
        }
    }
    return census;
}

void addCensus(IndexCensus& total, const IndexCensus& part) {
    for (std::size_t index = 0; index < total.indexCounts.size(); ++index) {
        total.indexCounts[index] += part.indexCounts[index];
    }
    total.indicesOutsideWindow += part.indicesOutsideWindow;
    total.fractionsOutsideUnit += part.fractionsOutsideUnit;
}

}  // namespace quorvel::engine
