#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/value_source.h"
#include "tests/engine/value_sources.h"

namespace quorvel::engine {

namespace {

constexpr std::uint32_t Top = static_cast<std::uint32_t>(ValueRange - 1);

TEST(DrawBelow, DrawsAgainAtAndAboveTheLargestMultipleOfTheBound) {
    // 2^31 = 3 * 715827882 + 2: the values from 2147483646 on would favour 0 and 1.
    ListedValues values{{Top, 2147483646, 2147483645, 7}};
    std::uint32_t drawn = 9;
    ASSERT_TRUE(drawBelow(valueSourceOf(values), 3, drawn));
    EXPECT_EQ(drawn, 2147483645u % 3);
    EXPECT_EQ(values.drawn, 3u);
    ASSERT_TRUE(drawBelow(valueSourceOf(values), 3, drawn));
    EXPECT_EQ(drawn, 1u);
}

TEST(DrawBelow, TakesEveryValueWhereTheBoundDividesTheRange) {
    for (const std::uint32_t bound : {1u, 2u, 64u, 1u << 31}) {
        ListedValues values{{Top, 0, 12345}};
        std::uint32_t drawn = 0;
        for (const std::uint32_t expected : {Top % bound, 0u, 12345 % bound}) {
            ASSERT_TRUE(drawBelow(valueSourceOf(values), bound, drawn));
            EXPECT_EQ(drawn, expected) << bound;
        }
        EXPECT_EQ(values.drawn, 3u);
    }
}

TEST(DrawBelow, FailsWhenTheSourceRunsDry) {
    ListedValues values{{Top}};
    std::uint32_t drawn = 0;
    EXPECT_FALSE(drawBelow(valueSourceOf(values), 3, drawn));
    std::uint64_t wide = 0;
    ListedValues one{{5}};
    EXPECT_FALSE(drawBelowWide(valueSourceOf(one), 3, wide));
}

TEST(DrawBelowWide, JoinsTwoValuesAndDrawsAgainAboveTheLargestMultiple) {
    // Two values give high * 2^31 + low, below 2^62.
    ListedValues values{{1, 2}};
    std::uint64_t drawn = 0;
    ASSERT_TRUE(drawBelowWide(valueSourceOf(values), std::uint64_t{1} << 62, drawn));
    EXPECT_EQ(drawn, (std::uint64_t{1} << 31) + 2);
    // 2^62 = 3 * q + 1: only the very last joined value is drawn again.
    ListedValues top{{Top, Top, Top, Top - 1}};
    ASSERT_TRUE(drawBelowWide(valueSourceOf(top), 3, drawn));
    EXPECT_EQ(drawn, ((std::uint64_t{1} << 62) - 2) % 3);
    EXPECT_EQ(top.drawn, 4u);
}

// Over many seeded draws each remainder comes up about equally often, for a
// bound that does not divide the range.
TEST(DrawBelow, SpreadsEvenly) {
    SeededValues values{1};
    constexpr std::uint32_t Bound = 95;
    std::vector<int> seen(Bound);
    constexpr int Draws = 95000;
    for (int made = 0; made < Draws; ++made) {
        std::uint32_t drawn = 0;
        ASSERT_TRUE(drawBelow(valueSourceOf(values), Bound, drawn));
        ++seen[drawn];
    }
    double statistic = 0;
    for (const int count : seen) {
        statistic += (count - 1000.0) * (count - 1000.0) / 1000.0;
    }
    // 94 degrees of freedom: a statistic above 160 has a chance below 10^-5.
    EXPECT_LT(statistic, 160.0);
}

}  // namespace

}  // namespace quorvel::engine
