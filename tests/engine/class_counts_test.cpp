#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/class_counts.h"
#include "engine/exact_integer.h"
#include "tests/case_name.h"

namespace quorvel::engine {

namespace {

CountGroups groupsOf(std::vector<CountGroup> list) {
    CountGroups groups{};
    for (const CountGroup& group : list) {
        groups.groups[static_cast<std::size_t>(groups.size++)] = group;
    }
    return groups;
}

// The exact weight, length! / prod n! * prod w^n, of every count vector that
// meets the minimums, one by one; `visit` sees the counts and the weight.
template <typename Visit>
void everyCountVector(const CountGroups& groups, std::int32_t length, Visit visit) {
    std::array<std::int32_t, MostCountGroups> counts{};
    const auto walk = [&](auto& self, std::int32_t group, std::int32_t left) -> void {
        if (group == groups.size - 1) {
            counts[static_cast<std::size_t>(group)] = left;
            if (left < groups.groups[static_cast<std::size_t>(group)].least) {
                return;
            }
            ExactInteger weight = exactInteger(1);
            std::int32_t placed = 0;
            for (std::int32_t g = 0; g < groups.size; ++g) {
                for (std::int32_t step = 1; step <= counts[static_cast<std::size_t>(g)]; ++step) {
                    multiplyBy(weight, static_cast<std::uint64_t>(placed + step));
                    divideExactly(weight, static_cast<std::uint32_t>(step));
                    multiplyBy(weight, groups.groups[static_cast<std::size_t>(g)].weight);
                }
                placed += counts[static_cast<std::size_t>(g)];
            }
            visit(counts, weight);
            return;
        }
        for (std::int32_t count = groups.groups[static_cast<std::size_t>(group)].least; count <= left; ++count) {
            counts[static_cast<std::size_t>(group)] = count;
            self(self, group + 1, left - count);
        }
    };
    walk(walk, 0, length);
}

// log2 of a whole number of any size, from its top 64 bits.
double log2Of(const ExactInteger& number) {
    if (number.limbs.empty()) {
        return -INFINITY;
    }
    const std::size_t size = number.limbs.size();
    double top = number.limbs[size - 1];
    if (size > 1) {
        top = top * 0x1p32 + number.limbs[size - 2];
    }
    return std::log2(top) + 32.0 * static_cast<double>(size > 1 ? size - 2 : size - 1);
}

double log2Of(ScaledNumber x) {
    return static_cast<double>(x.exponent) + std::log2(x.significand);
}

struct CountsCase {
    const char* name;
    std::vector<CountGroup> groups;
    std::int32_t length;
};

std::ostream& operator<<(std::ostream& out, const CountsCase& known) {
    return out << known.name;
}

class CountTablesAgainstEveryCountVector : public testing::TestWithParam<CountsCase> {};

// The chance of meeting the minimums and the mean count of the first group,
// from the tables, against the sum over every count vector in whole numbers.
TEST_P(CountTablesAgainstEveryCountVector, GiveTheChanceAndTheMeanFirstCount) {
    const CountsCase& known = GetParam();
    const CountGroups groups = groupsOf(known.groups);
    ExactInteger total = exactInteger(0);
    ExactInteger firstCounted = exactInteger(0);
    everyCountVector(groups, known.length, [&](const auto& counts, const ExactInteger& weight) {
        add(total, weight);
        ExactInteger counted = weight;
        multiplyBy(counted, static_cast<std::uint64_t>(counts[0]));
        add(firstCounted, counted);
    });
    std::uint64_t all = 0;
    for (const CountGroup& group : known.groups) {
        all += group.weight;
    }
    const CountTables tables = countTablesOf(groups, known.length);
    // The chance is total / all^length; its error is the tables' bound.
    const double exactLog = log2Of(total) - known.length * std::log2(static_cast<double>(all));
    EXPECT_NEAR(log2Of(tables.meeting), exactLog, 4 * CountTablesError);
    EXPECT_NEAR(meanFirstCount(tables), std::exp2(log2Of(firstCounted) - log2Of(total)),
                known.length * 4 * CountTablesError);
}

const CountsCase CountsCases[] = {
    {"OneTightClass", {{1, 3}, {2, 0}}, 5},
    {"ThreeGroups", {{10, 2}, {26, 1}, {26, 0}}, 9},
    {"EveryClassOfAllKeysWithCase", {{10, 1}, {26, 1}, {26, 1}, {32, 1}, {1, 0}}, 8},
    {"MinimumsFillTheLength", {{3, 2}, {5, 4}, {7, 2}}, 8},
    {"LastGroupHasAMinimum", {{5, 1}, {1, 4}}, 6},
    // Weights of a window: how many of the 2^31 values give each group.
    {"WindowWeights", {{330382100, 2}, {1239000000, 1}, {578101548, 0}}, 10},
    {"LongWithATightRareClass", {{1, 30}, {94, 0}}, 40},
    {"TwoTightClassesAtTwoHundred", {{5, 60}, {10, 70}, {80, 0}}, 200},
    {"AThousandCharacters", {{1, 1000}, {94, 0}}, 1024},
    {"ThreeGroupsAtThreeHundred", {{5, 90}, {10, 90}, {80, 1}}, 300},
};

INSTANTIATE_TEST_SUITE_P(Table, CountTablesAgainstEveryCountVector, testing::ValuesIn(CountsCases), CaseName{});

TEST(CountTables, WeightsOfEachCountGivenThoseBefore) {
    // With four draws left for groups 1 and 2 (weights 3 and 1, group 2 at
    // least 1), group 1 takes k = 0 to 3, each as C(4, k) 3^k 1^(4-k).
    const CountGroups groups = groupsOf({{2, 1}, {3, 0}, {1, 1}});
    const CountTables tables = countTablesOf(groups, 6);
    const double expected[] = {1, 12, 54, 108};
    for (std::int32_t k = 0; k <= 3; ++k) {
        EXPECT_NEAR(ratio(countWeight(tables, 1, 4, k), countWeight(tables, 1, 4, 3)), expected[k] / 108, 1e-15)
            << k;
    }
    EXPECT_EQ(tables.laterLeast[0], 1);
    EXPECT_EQ(tables.laterLeast[1], 1);
}

TEST(CountTables, OneGroupMeetsItsMinimumOrNever) {
    EXPECT_EQ(log2Of(countTablesOf(groupsOf({{7, 3}}), 5).meeting), 0.0);
    EXPECT_TRUE(isZero(countTablesOf(groupsOf({{7, 6}}), 5).meeting));
    EXPECT_EQ(meanFirstCount(countTablesOf(groupsOf({{7, 3}}), 5)), 5.0);
}

TEST(CountGroups, OneForEachClassWithAMinimumAndOneForTheRest) {
    CharacterChoice choice{};
    const WeightedCharacter characters[] = {{'1', Digits, 5}, {'2', Digits, 7}, {'a', LowerCase, 11},
                                            {'A', UpperCase, 13}, {' ', NoClass, 17}, {'!', Symbols, 19}};
    for (const WeightedCharacter& character : characters) {
        choice.characters[static_cast<std::size_t>(choice.size++)] = character;
    }
    const CountGroups groups = countGroupsOf(choice, {2, 0, 1, 0});
    ASSERT_EQ(groups.size, 3);
    EXPECT_EQ(groups.groups[0].weight, 12u);
    EXPECT_EQ(groups.groups[0].least, 2);
    EXPECT_EQ(groups.groups[1].weight, 13u);
    EXPECT_EQ(groups.groups[2].weight, 11u + 17 + 19);
    EXPECT_EQ(groups.groups[2].least, 0);
    const std::int8_t expected[] = {0, 0, 2, 1, 2, 2};
    for (std::size_t place = 0; place < std::size(expected); ++place) {
        EXPECT_EQ(groups.groupOf[place], expected[place]) << place;
    }
    const CountGroups upperFirst = withGroupFirst(groups, 1);
    EXPECT_EQ(upperFirst.groups[0].weight, 13u);
    EXPECT_EQ(upperFirst.groups[1].weight, 12u);
    EXPECT_EQ(upperFirst.groups[2].weight, 47u);
    EXPECT_EQ(upperFirst.groupOf[3], 0);
    EXPECT_EQ(upperFirst.groupOf[0], 1);
    // Without minimums every character is of the one group.
    EXPECT_EQ(countGroupsOf(choice, {0, 0, 0, 0}).size, 1);
}

}  // namespace

}  // namespace quorvel::engine
