#pragma once

#include <bit>
#include <cstdint>

namespace quorvel::engine {

// A positive number far beyond the range of a double, or zero: significand *
// 2^exponent, the significand in [1, 2) (0 for zero). Chances such as
// (1/95)^1024 and counts such as 1024! stay exact to a double's precision:
// every product and quotient is rounded once, as a double's would be, and no
// result underflows or overflows.
struct ScaledNumber {
    double significand;
    std::int64_t exponent;
};

inline constexpr ScaledNumber ScaledZero{0.0, 0};
inline constexpr ScaledNumber ScaledOne{1.0, 0};

namespace scaled_detail {

inline constexpr std::uint64_t FractionBits = (std::uint64_t{1} << 52) - 1;
inline constexpr int ExponentBias = 1023;

// x = m * 2^e with m in [1, 2), for a positive, normal, finite x.
inline ScaledNumber split(double x, std::int64_t exponent) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const double significand =
        std::bit_cast<double>((bits & FractionBits) | (std::uint64_t{ExponentBias} << 52));
    return {significand, exponent + static_cast<std::int64_t>(bits >> 52) - ExponentBias};
}

}  // namespace scaled_detail

// 2^power exactly, for -1022 <= power <= 1023.
inline double powerOfTwo(int power) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(power + scaled_detail::ExponentBias) << 52);
}

// A whole number or any positive, normal double.
inline ScaledNumber scaled(double x) {
    return x == 0.0 ? ScaledZero : scaled_detail::split(x, 0);
}

inline bool isZero(ScaledNumber x) {
    return x.significand == 0.0;
}

inline ScaledNumber operator*(ScaledNumber a, ScaledNumber b) {
    if (isZero(a) || isZero(b)) {
        return ScaledZero;
    }
    return scaled_detail::split(a.significand * b.significand, a.exponent + b.exponent);
}

inline ScaledNumber operator/(ScaledNumber a, ScaledNumber b) {
    if (isZero(a)) {
        return ScaledZero;
    }
    return scaled_detail::split(a.significand / b.significand, a.exponent - b.exponent);
}

// a / b as a double, for a <= b (or at least not so much larger that it overflows);
// 0 where it falls below 2^-1000.
inline double ratio(ScaledNumber a, ScaledNumber b) {
    if (isZero(a)) {
        return 0.0;
    }
    const std::int64_t power = a.exponent - b.exponent;
    return power < -1000 ? 0.0 : a.significand / b.significand * powerOfTwo(static_cast<int>(power));
}

// Sums of positive numbers, term by term: each term is scaled to the largest
// one so far and added with one rounding; a term below 2^-1000 of that is
// left out, as it changes no digit of the sum that a double holds.
class ScaledSum {
public:
    void add(ScaledNumber term) {
        if (isZero(term)) {
            return;
        }
        if (isZero(total_) || term.exponent > total_.exponent) {
            total_ = {ratio(total_, {1.0, term.exponent}) + term.significand, term.exponent};
        } else {
            total_.significand += ratio(term, {1.0, total_.exponent});
        }
    }
    ScaledNumber total() const { return isZero(total_) ? ScaledZero : scaled_detail::split(total_.significand, total_.exponent); }

private:
    // Not kept in [1, 2) between terms; total() puts it back.
    ScaledNumber total_ = ScaledZero;
};

}  // namespace quorvel::engine
