#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "engine/advanced_composer.h"
#include "engine/composer_variants.h"
#include "engine/frequency_tables.h"
#include "engine/random_source.h"

namespace quorvel::engine {

// The exhaustive test holds every count to the engine; these are the checks
// that every build can afford.
namespace {

TEST(FrequencyTables, EachWindowCountsEveryValueOnce) {
    for (const WindowIndexCounts& entry : SimpleIndexCounts) {
        EXPECT_EQ(std::accumulate(entry.counts.begin(), entry.counts.end(), std::uint64_t{0}), RandomValueCount)
            << entry.windowCount;
        EXPECT_EQ(entry.counts[0], 0u) << entry.windowCount;
        for (std::int32_t index = 1; index <= entry.windowCount + 1; ++index) {
            EXPECT_GT(entry.counts[static_cast<std::size_t>(index)], 0u) << entry.windowCount << " " << index;
        }
    }
}

TEST(FrequencyTables, SimpleNumbersIndexCountsWithTheValueZeroAtIndexOne) {
    // The known counts over r = 1 to 2^31 - 1, and r = 0, which gives index 1.
    const std::array<std::uint32_t, 11> known{
        0, 138888889 + 1, 277777779, 277777776, 277777779, 277777774, 277777786, 272483651, 138888885, 138888885,
        69444443,
    };
    const WindowIndexCounts& numbers = SimpleIndexCounts[0];
    ASSERT_EQ(numbers.windowCount, 9);
    EXPECT_TRUE(std::equal(known.begin(), known.end(), numbers.counts.begin()));
}

TEST(FrequencyTables, EachSimpleVariantFindsTheCountsOfItsWindowAndAnAdvancedOneNone) {
    for (const ComposerVariantEntry& entry : ComposerVariants) {
        const WindowIndexCounts& counts = indexCountsOf(entry.variant);
        if (entry.mode == GenerationMode::Simple) {
            EXPECT_EQ(counts.windowCount, entry.characters.window.windowCount) << entry.keysName << entry.caseName;
            EXPECT_EQ(std::accumulate(counts.counts.begin(), counts.counts.end(), std::uint64_t{0}), RandomValueCount);
        } else {
            EXPECT_EQ(&counts, &NoWindowIndexCounts) << entry.keysName << entry.caseName;
            EXPECT_EQ(std::accumulate(counts.counts.begin(), counts.counts.end(), std::uint64_t{0}), 0u);
        }
    }
    EXPECT_EQ(indexCountsOf(ComposerVariant::SimpleNumbers).counts[10], 69444443u);
}

TEST(FrequencyTables, EveryValueAcceptsWhenAllThatRemainIsNeeded) {
    SelectionState selection{};
    for (selection.unseen = 1; selection.unseen <= CandidateTableSize; ++selection.unseen) {
        selection.needed = selection.unseen;
        if (selection.needed <= MaxLength) {
            EXPECT_EQ(AcceptCounts[selection.unseen][selection.needed], RandomValueCount);
            EXPECT_TRUE(testCandidate(unitFraction(1249999999), selection));  // the largest fraction
        }
    }
}

// So every walk with at most 77 - length rejections can happen, which the
// strength's bound for Advanced passwords relies on.
TEST(FrequencyTables, BothDecisionsCanHappenWhileMoreRemainThanAreNeeded) {
    for (std::int32_t unseen = 2; unseen <= CandidateTableSize; ++unseen) {
        for (std::int32_t needed = 1; needed < unseen && needed <= MaxLength; ++needed) {
            EXPECT_GT(AcceptCounts[unseen][needed], 0u) << unseen << " " << needed;
            EXPECT_LT(AcceptCounts[unseen][needed], RandomValueCount) << unseen << " " << needed;
        }
    }
}

}  // namespace

}  // namespace quorvel::engine
