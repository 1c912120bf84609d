#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/random_source.h"
#include "tests/case_name.h"

namespace quorvel::engine {

namespace {

TEST(Seeding, TwoLcgStepsFromTheTickCount) {
    EXPECT_EQ(lcgStep(1000), 25186849u);
    EXPECT_EQ(seedFromTickCount(1000), 2668371214u);
    EXPECT_EQ(seedFromTickCount(0), 348634726u);
}

TEST(Seeding, DiscardsThePreviousState) {
    randomSource.state = 0xDEADBEEF;
    seedRandomSource(1000);
    EXPECT_EQ(randomSource.state, 2668371214u);
}

struct SteppingCase {
    const char* name;
    RandomMethod method;
    std::uint32_t startState;
    std::array<std::uint32_t, 3> states;
    std::array<std::uint32_t, 3> values;
};

std::ostream& operator<<(std::ostream& out, const SteppingCase& known) {
    return out << "method " << static_cast<int>(known.method) << " from state " << known.startState;
}

class Stepping : public testing::TestWithParam<SteppingCase> {};

TEST_P(Stepping, GivesTheKnownStatesAndValues) {
    const SteppingCase& known = GetParam();
    randomSource.state = known.startState;
    for (std::size_t step = 0; step < known.states.size(); ++step) {
        EXPECT_EQ(nextRandom(known.method), known.values[step]) << "step " << step;
        EXPECT_EQ(randomSource.state, known.states[step]) << "step " << step;
        EXPECT_EQ(randomSource.value, known.values[step]) << "step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    KnownSequences, Stepping,
    testing::Values(SteppingCase{"Lcg", RandomMethod::Lcg, 0, {13849, 348634726, 1563785719},
                                 {6924, 174317363, 781892859}},
                    SteppingCase{"BitShift", RandomMethod::BitShift, 1, {3019898880, 1158676480, 795820032},
                                 {1509949440, 579338240, 397910016}},
                    // Any code but BitShift steps as Lcg.
                    SteppingCase{"Code0", static_cast<RandomMethod>(0), 0, {13849, 348634726, 1563785719},
                                 {6924, 174317363, 781892859}},
                    SteppingCase{"Code53", static_cast<RandomMethod>(53), 0, {13849, 348634726, 1563785719},
                                 {6924, 174317363, 781892859}}),
    CaseName{});

TEST(Stepping, BitShiftStaysAtZero) {
    randomSource.state = 0;
    for (int step = 0; step < 100; ++step) {
        ASSERT_EQ(nextRandom(RandomMethod::BitShift), 0u) << "step " << step;
        ASSERT_EQ(randomSource.state, 0u) << "step " << step;
    }
}

// The step works on batches of shifts; this is the shift register one bit at a time.
std::uint32_t bitShiftOneBitAtATime(std::uint32_t state) {
    for (int shift = 0; shift < 33; ++shift) {
        const std::uint32_t feedback = (state ^ (state >> 2) ^ (state >> 3) ^ (state >> 5)) & 1u;
        state = (state >> 1) | (feedback << 31);
    }
    return state;
}

TEST(Stepping, BitShiftEqualsThirtyThreeSingleShifts) {
    // Single bits in every position, then states spread over the whole range.
    for (int bit = 0; bit < 32; ++bit) {
        const std::uint32_t state = std::uint32_t{1} << bit;
        ASSERT_EQ(bitShiftStep(state), bitShiftOneBitAtATime(state)) << "state " << state;
    }
    std::uint32_t state = 0x9E3779B9;
    for (int sample = 0; sample < 1000000; ++sample) {
        state = state * 747796405u + 2891336453u;
        ASSERT_EQ(bitShiftStep(state), bitShiftOneBitAtATime(state)) << "state " << state;
    }
}

TEST(Stepping, ValuesStayBelowTwoToTheThirtyOne) {
    for (const RandomMethod method : {RandomMethod::Lcg, RandomMethod::BitShift}) {
        randomSource.state = 0xFFFFFFFF;
        for (int step = 0; step < 1000; ++step) {
            ASSERT_LE(nextRandom(method), 2147483647u);
        }
    }
}

struct FractionCase {
    std::uint32_t r;
    double fraction;  // the shortest decimal that names the double exactly
};

std::ostream& operator<<(std::ostream& out, const FractionCase& known) {
    return out << "r = " << known.r;
}

class UnitFraction : public testing::TestWithParam<FractionCase> {};

TEST_P(UnitFraction, IsExact) {
    EXPECT_EQ(unitFraction(GetParam().r), GetParam().fraction);
}

INSTANTIATE_TEST_SUITE_P(
    KnownValues, UnitFraction,
    testing::Values(FractionCase{1250000000, 0.0}, FractionCase{625000000, 0.0},
                    FractionCase{1500000000, 0.19999999999999996},
                    // One division by 1e10 would give 0.9999999984000001 here.
                    FractionCase{1249999999, 0.9999999983999999}, FractionCase{2147483647, 0.7179869176},
                    FractionCase{1, 0.7179869184000001}, FractionCase{2, 0.7179869184000001},
                    FractionCase{1000, 0.6777215999999999}, FractionCase{0, -1.0},
                    // Exact halves and quarters, where the composers meet ties.
                    FractionCase{29296875, 0.5}, FractionCase{68359375, 0.75}, FractionCase{48828125, 0.25},
                    FractionCase{107421875, 0.375}),
    [](const testing::TestParamInfo<FractionCase>& known) {
        return std::string("R").append(std::to_string(known.param.r));
    });

}  // namespace

}  // namespace quorvel::engine
