#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/exact_integer.h"
#include "tests/engine/value_sources.h"

namespace quorvel::engine {

namespace {

// GCC and clang have it on 64-bit machines; __extension__ keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 Wide;

ExactInteger exactOf(Wide value) {
    ExactInteger number = exactInteger(static_cast<std::uint64_t>(value >> 64));
    shiftLeft(number, 64);
    add(number, exactInteger(static_cast<std::uint64_t>(value)));
    return number;
}

std::uint64_t random64(SeededValues& values) {
    std::uint32_t parts[3] = {};
    for (std::uint32_t& part : parts) {
        nextValue(values, part);
    }
    return (std::uint64_t{parts[0]} << 33) ^ (std::uint64_t{parts[1]} << 11) ^ parts[2];
}

// Each operation against 128-bit arithmetic, over seeded numbers of every size.
TEST(ExactInteger, AgreesWith128BitArithmetic) {
    SeededValues values{7};
    for (int round = 0; round < 2000; ++round) {
        const int bits = round % 64;
        const Wide a = random64(values) >> (63 - bits);
        const std::uint64_t factor = random64(values) >> (round % 32);
        ExactInteger product = exactOf(a);
        multiplyBy(product, factor);
        EXPECT_EQ(compare(product, exactOf(a * factor)), 0) << round;

        const auto divisor = static_cast<std::uint32_t>(factor | 1);
        ExactInteger quotient = exactOf(a * divisor);
        divideExactly(quotient, divisor);
        EXPECT_EQ(compare(quotient, exactOf(a)), 0) << round;

        const Wide b = random64(values) >> (round % 60);
        ExactInteger sum = exactOf(a);
        add(sum, exactOf(b));
        EXPECT_EQ(compare(sum, exactOf(a + b)), 0) << round;
        ExactInteger difference = exactOf(a > b ? a : b);
        subtract(difference, exactOf(a > b ? b : a));
        EXPECT_EQ(compare(difference, exactOf(a > b ? a - b : b - a)), 0) << round;

        const int shift = round % 63;
        ExactInteger shifted = exactOf(a);
        shiftLeft(shifted, static_cast<std::uint64_t>(shift));
        EXPECT_EQ(compare(shifted, exactOf(a << shift)), 0) << round;

        const int order = compare(exactOf(a), exactOf(b));
        EXPECT_EQ(order, a < b ? -1 : a > b ? 1 : 0) << round;
    }
}

TEST(ExactInteger, NumbersOfThousandsOfBits) {
    // 300! / 299! = 300, and 2^5000 + 1 - 2^5000 = 1, through numbers beyond any machine word.
    ExactInteger factorial = exactInteger(1);
    for (std::uint64_t n = 2; n <= 300; ++n) {
        multiplyBy(factorial, n);
    }
    EXPECT_GT(factorial.limbs.size(), 60u);
    for (std::uint32_t n = 299; n >= 2; --n) {
        divideExactly(factorial, n);
    }
    EXPECT_EQ(compare(factorial, exactInteger(300)), 0);
    ExactInteger power = exactInteger(1);
    shiftLeft(power, 5000);
    ExactInteger more = power;
    add(more, exactInteger(1));
    EXPECT_GT(compare(more, power), 0);
    subtract(more, power);
    EXPECT_EQ(compare(more, exactInteger(1)), 0);
    subtract(more, exactInteger(1));
    EXPECT_TRUE(more.limbs.empty());
    EXPECT_EQ(compare(more, exactInteger(0)), 0);
}

}  // namespace

}  // namespace quorvel::engine
