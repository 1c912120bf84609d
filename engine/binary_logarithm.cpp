#include "engine/binary_logarithm.h"

#include <bit>
#include <cstdint>

namespace quorvel::engine {

double binaryLogarithm(double x) {
    // x = m * 2^e with m in [1, 2), read off the bits; m is then moved into
    // [sqrt(1/2), sqrt(2)), where the series below converges fastest.
    constexpr std::uint64_t FractionBits = (std::uint64_t{1} << 52) - 1;
    constexpr int ExponentBias = 1023;
    constexpr double SquareRootOfTwo = 1.4142135623730951;
    constexpr double NaturalLogarithmOfTwo = 0.6931471805599453;
    const auto bits = std::bit_cast<std::uint64_t>(x);
    int exponent = static_cast<int>(bits >> 52) - ExponentBias;
    double m = std::bit_cast<double>((bits & FractionBits) | std::bit_cast<std::uint64_t>(1.0));
    if (m > SquareRootOfTwo) {
        m /= 2.0;
        ++exponent;
    }
    // ln m = 2 (z + z^3/3 + z^5/5 + ...) with z = (m - 1) / (m + 1); here
    // z^2 < 0.03, so the terms to z^23 leave an error below 10^-19.
    const double z = (m - 1.0) / (m + 1.0);
    const double zSquared = z * z;
    double series = 0.0;
    for (int odd = 23; odd >= 1; odd -= 2) {
        series = series * zSquared + 1.0 / odd;
    }
    return exponent + 2.0 * z * series / NaturalLogarithmOfTwo;
}

}  // namespace quorvel::engine
