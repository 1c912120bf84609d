#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/scaled_number.h"

namespace quorvel::engine {

namespace {

double log2Of(ScaledNumber x) {
    return static_cast<double>(x.exponent) + std::log2(x.significand);
}

TEST(ScaledNumber, HoldsEveryPositiveDoubleWithASignificandFromOneToTwo) {
    for (const double x : {1.0, 1.5, 3.0, 1e300, 0x1p-1022, 0.1, 123456789.0}) {
        const ScaledNumber scaledX = scaled(x);
        EXPECT_GE(scaledX.significand, 1.0) << x;
        EXPECT_LT(scaledX.significand, 2.0) << x;
        EXPECT_EQ(std::ldexp(scaledX.significand, static_cast<int>(scaledX.exponent)), x);
    }
    EXPECT_TRUE(isZero(scaled(0.0)));
}

TEST(ScaledNumber, ProductsGoFarBeyondTheRangeOfADouble) {
    // 1024! and (1/95)^1024, one rounding a factor, as the count tables make them.
    ScaledNumber factorial = ScaledOne;
    ScaledNumber power = ScaledOne;
    for (int n = 1; n <= 1024; ++n) {
        factorial = factorial * scaled(n);
        power = power * scaled(1.0 / 95.0);
    }
    EXPECT_NEAR(log2Of(factorial), std::lgamma(1025.0) / std::log(2.0), 1e-9);
    EXPECT_NEAR(log2Of(power), -1024 * std::log2(95.0), 1e-9);
    // Their product is 1024! / 95^1024, about 2^2043.
    EXPECT_NEAR(log2Of(factorial * power), log2Of(factorial) + log2Of(power), 1e-9);
    EXPECT_NEAR(log2Of(factorial / factorial), 0.0, 1e-15);
    EXPECT_TRUE(isZero(ScaledZero * factorial));
}

TEST(ScaledNumber, RatioOfNumbersFarApart) {
    const ScaledNumber big{1.5, 5000};
    EXPECT_EQ(ratio({1.5, 4990}, big), 0x1p-10);
    EXPECT_EQ(ratio({1.125, 3000}, {1.5, 3001}), 0.375);
    // So small beside the other that no double holds it: 0.
    EXPECT_EQ(ratio({1.0, 3000}, big), 0.0);
    EXPECT_EQ(ratio(ScaledZero, big), 0.0);
}

TEST(ScaledSum, AddsTermsOfAnySize) {
    ScaledSum sum;
    for (int n = 1; n <= 100; ++n) {
        sum.add({1.0 + n / 128.0, 4000 + n % 7});
    }
    double expected = 0;
    for (int n = 1; n <= 100; ++n) {
        expected += std::ldexp(1.0 + n / 128.0, n % 7);
    }
    const ScaledNumber total = sum.total();
    EXPECT_EQ(std::ldexp(total.significand, static_cast<int>(total.exponent - 4000)), expected);
    EXPECT_GE(total.significand, 1.0);
    EXPECT_LT(total.significand, 2.0);
}

TEST(ScaledSum, LeavesOutWhatNoDoubleBesideTheSumHolds) {
    ScaledSum sum;
    sum.add({1.0, -1});
    sum.add({1.75, -2000});
    sum.add(ScaledZero);
    sum.add({1.0, -2});
    const ScaledNumber total = sum.total();
    EXPECT_EQ(total.significand, 1.5);
    EXPECT_EQ(total.exponent, -1);
    EXPECT_TRUE(isZero(ScaledSum{}.total()));
}

}  // namespace

}  // namespace quorvel::engine
