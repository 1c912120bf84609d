#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/advanced_composer.h"
#include "engine/frequency_tables.h"
#include "engine/random_source.h"
#include "engine/simple_composer.h"
#include "tests/engine/every_core.h"
#include "tests/engine/index_census.h"
#include "tests/engine/outcome_census.h"

namespace quorvel::engine {

namespace {

constexpr std::uint32_t HighestValue = 2147483647;

// take(first, last) over every value from `lowest` to HighestValue, split over
// the machine's threads, the parts added with addCensus.
template <typename Census, typename Take>
Census overEveryValue(std::uint32_t lowest, Take take) {
    const std::vector<Census> parts = partsOnEveryCore<Census>([lowest, &take](std::size_t worker, std::size_t workerCount) {
        const std::uint64_t chunk = (HighestValue - lowest) / workerCount + 1;
        const std::uint64_t first = lowest + worker * chunk;
        const std::uint64_t last = std::min<std::uint64_t>(first + chunk - 1, HighestValue);
        return first <= last ? take(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)) : Census{};
    });
    Census total;
    for (const Census& part : parts) {
        addCensus(total, part);
    }
    return total;
}

IndexCensus censusOfEveryValue() {
    return overEveryValue<IndexCensus>(1, takeIndexCensus);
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

// The switching places of every outcome the frequency tables count: each
// Simple window's index steps and each Advanced pair's reject threshold.
struct Thresholds {
    std::vector<std::vector<double>> indexSteps;  // by SimpleIndexCounts entry; [k - 2] for index k
    std::vector<std::vector<double>> rejects;     // [unseen][needed], needed below unseen
    std::vector<double> sorted;                   // all of them, sorted, each once
};

Thresholds allThresholds() {
    Thresholds thresholds;
    for (const WindowIndexCounts& entry : SimpleIndexCounts) {
        std::vector<double>& steps = thresholds.indexSteps.emplace_back();
        for (std::int32_t index = 2; index <= entry.windowCount + 1; ++index) {
            steps.push_back(indexThreshold(entry.windowCount, index));
        }
        thresholds.sorted.insert(thresholds.sorted.end(), steps.begin(), steps.end());
    }
    thresholds.rejects.resize(CandidateTableSize + 1, std::vector<double>(MaxLength + 1));
    for (std::int32_t unseen = 2; unseen <= CandidateTableSize; ++unseen) {
        for (std::int32_t needed = 1; needed < unseen && needed <= MaxLength; ++needed) {
            thresholds.rejects[unseen][needed] = rejectThreshold(unseen, needed);
            thresholds.sorted.push_back(thresholds.rejects[unseen][needed]);
        }
    }
    std::sort(thresholds.sorted.begin(), thresholds.sorted.end());
    thresholds.sorted.erase(std::unique(thresholds.sorted.begin(), thresholds.sorted.end()), thresholds.sorted.end());
    return thresholds;
}

// The frequency tables behind --strength, held to the engine: the fraction of
// every value, 0 included, placed among the thresholds, which windowIndex and
// testCandidate set. Within a band of unitFraction both outcomes follow the
// fraction, so the values below a threshold are those on its one side.
TEST(EveryRandomValue, FallsOnTheOutcomesAsTheFrequencyTablesCount) {
    const Thresholds thresholds = allThresholds();
    const std::vector<std::uint64_t> byPlace =
        overEveryValue<std::vector<std::uint64_t>>(0, [&thresholds](std::uint32_t first, std::uint32_t last) {
            return fractionsByPlace(first, last, thresholds.sorted);
        });
    std::vector<std::uint64_t> atOrBelowPlace(byPlace.size());
    std::partial_sum(byPlace.begin(), byPlace.end(), atOrBelowPlace.begin());
    ASSERT_EQ(atOrBelowPlace.back(), RandomValueCount);
    const auto valuesBelow = [&](double threshold) {
        const auto place = std::lower_bound(thresholds.sorted.begin(), thresholds.sorted.end(), threshold);
        return atOrBelowPlace[static_cast<std::size_t>(place - thresholds.sorted.begin())];
    };

    for (std::size_t entry = 0; entry < SimpleWindowCounts; ++entry) {
        const WindowIndexCounts& table = SimpleIndexCounts[entry];
        std::vector<std::uint64_t> belowIndex{0, 0};  // by index: values below its first fraction
        for (const double step : thresholds.indexSteps[entry]) {
            belowIndex.push_back(valuesBelow(step));
        }
        belowIndex.push_back(RandomValueCount);
        for (std::int32_t index = 1; index <= table.windowCount + 1; ++index) {
            EXPECT_EQ(belowIndex[index + 1] - belowIndex[index], table.counts[index])
                << "window count " << table.windowCount << ", index " << index;
        }
    }
    for (std::int32_t unseen = 2; unseen <= CandidateTableSize; ++unseen) {
        for (std::int32_t needed = 1; needed < unseen && needed <= MaxLength; ++needed) {
            EXPECT_EQ(valuesBelow(thresholds.rejects[unseen][needed]), AcceptCounts[unseen][needed])
                << "unseen " << unseen << ", needed " << needed;
        }
    }
}

// The premise of the test above, on values spread over the whole range and r = 0:
// the thresholds give the engine's own index and decision.
TEST(EveryRandomValue, ThresholdsDecideAsTheEngineDoes) {
    const Thresholds thresholds = allThresholds();
    constexpr std::uint32_t Stride = 65521;  // a prime, so the values fall on every part of the bands
    for (std::uint64_t r = 0; r <= HighestValue; r += Stride) {
        const double f = unitFraction(static_cast<std::uint32_t>(r));
        for (std::size_t entry = 0; entry < SimpleWindowCounts; ++entry) {
            const std::vector<double>& steps = thresholds.indexSteps[entry];
            const auto stepsPassed = std::upper_bound(steps.begin(), steps.end(), f) - steps.begin();
            ASSERT_EQ(windowIndex(f, SimpleIndexCounts[entry].windowCount), 1 + stepsPassed) << "r " << r;
        }
        SelectionState selection{};
        for (selection.unseen = 2; selection.unseen <= CandidateTableSize; ++selection.unseen) {
            for (selection.needed = 1; selection.needed < selection.unseen && selection.needed <= MaxLength;
                 ++selection.needed) {
                ASSERT_EQ(testCandidate(f, selection), f < thresholds.rejects[selection.unseen][selection.needed])
                    << "r " << r << ", unseen " << selection.unseen << ", needed " << selection.needed;
            }
        }
    }
}

}  // namespace

}  // namespace quorvel::engine
