#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/binary_logarithm.h"

namespace quorvel::engine {

namespace {

// Within a few units in the last place of the result, and as near to 0 around 1.
void expectNearLog2(double x) {
    const double expected = std::log2(x);
    const double tolerance = 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(expected));
    EXPECT_NEAR(binaryLogarithm(x), expected, tolerance) << std::hexfloat << x;
}

TEST(BinaryLogarithm, PowersOfTwoAreExact) {
    for (int exponent = -1022; exponent <= 1023; ++exponent) {
        EXPECT_EQ(binaryLogarithm(std::ldexp(1.0, exponent)), exponent);
    }
}

TEST(BinaryLogarithm, AgreesWithTheLibraryAroundOneAndAtTheBandEdges) {
    double below = 1.0;
    double above = 1.0;
    for (int step = 0; step < 1000; ++step) {
        below = std::nextafter(below, 0.0);
        above = std::nextafter(above, 2.0);
        expectNearLog2(below);
        expectNearLog2(above);
    }
    // Where the significand is moved to the lower half, and the ends of a band.
    for (const double x : {1.4142135623730951, 1.4142135623730949, 1.4142135623730954, 0.7071067811865476,
                           1.9999999999999998, std::numeric_limits<double>::min(), std::numeric_limits<double>::max()}) {
        expectNearLog2(x);
    }
}

TEST(BinaryLogarithm, AgreesWithTheLibraryOverTheChancesOfTheFigures) {
    // Chances are counts of the 2^31 random values, and sums and products of them.
    std::mt19937_64 chooser(20260101);
    std::uniform_int_distribution<std::uint64_t> counts(1, std::uint64_t{1} << 31);
    std::uniform_real_distribution<double> exponents(-200.0, 200.0);
    for (int draw = 0; draw < 100000; ++draw) {
        expectNearLog2(static_cast<double>(counts(chooser)) / 2147483648.0);
        expectNearLog2(std::exp2(exponents(chooser)));
    }
}

}  // namespace

}  // namespace quorvel::engine
