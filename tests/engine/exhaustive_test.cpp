#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "index_census.h"

namespace {

constexpr std::uint32_t HighestValue = 2147483647;

IndexCensus censusOfEveryValue() {
    const std::uint32_t threadCount = std::max(1u, std::thread::hardware_concurrency());
    const std::uint32_t chunk = HighestValue / threadCount + 1;
    std::vector<IndexCensus> parts(threadCount);
    std::vector<std::thread> workers;
    for (std::uint32_t worker = 0; worker < threadCount; ++worker) {
        const std::uint64_t first = 1 + static_cast<std::uint64_t>(worker) * chunk;
        const std::uint64_t last = std::min<std::uint64_t>(first + chunk - 1, HighestValue);
        if (first <= last) {
            workers.emplace_back([&parts, worker, first, last] {
                parts[worker] = takeIndexCensus(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
            });
        }
    }
    for (std::thread& thread : workers) {
        thread.join();
    }
    IndexCensus total;
    for (const IndexCensus& part : parts) {
        addCensus(total, part);
    }
    return total;
}

TEST(EveryRandomValue, GivesTheSimpleNumbersIndexCounts) {
    const IndexCensus census = censusOfEveryValue();
    const std::array<std::uint64_t, 11> expected{
        0,          // no index 0
        138888889,  // 1: "4"
        277777779,  // 2: "5"
        277777776,  // 3: "6"
        277777779,  // 4: "9"
        277777774,  // 5: "8"
        277777786,  // 6: "7"
        272483651,  // 7: "0"
        138888885,  // 8: "3"
        138888885,  // 9: "2"
        69444443,   // 10: "1"
    };
    EXPECT_EQ(census.indexCounts, expected);
    std::uint64_t sum = 0;
    for (const std::uint64_t count : census.indexCounts) {
        sum += count;
    }
    EXPECT_EQ(sum, HighestValue);
    EXPECT_EQ(census.indicesOutsideWindow, 0u);
    EXPECT_EQ(census.fractionsOutsideUnit, 0u);
}

TEST(EveryRandomValue, CensusSeesAValueOfZero) {
    // The census counts what it is meant to: r = 0 alone gives a fraction outside [0, 1).
    const IndexCensus census = takeIndexCensus(0, 0);
    EXPECT_EQ(census.fractionsOutsideUnit, 1u);
    EXPECT_EQ(census.indexCounts[1], 1u);
}

}  // namespace
