#pragma once

#include <bit>
#include <cstdint>

namespace quorvel::search::internal {

// Where a random value's fraction stands among the fractions of all values,
// from the value itself, without the two divisions of unitFraction.
//
// unitFraction(r) is the significand of r / 10^10, and a division rounds the
// same whatever power of two scales its dividend: so r shifted left until its
// bit 30 is set, which this calls r's scaled value, has r's fraction. Over the
// scaled values 2^30 to 2^31 - 1 the fraction rises from about 0.718 to 1 up
// to FractionWrap (10^10 / 8, where r / 10^10 is 1/8 and the significand's
// exponent changes), starts there at 0 and rises again to about 0.718 at
// 2^31 - 1, the fraction of 2^30. So the scaled values counted from
// FractionWrap round to it are in the order of their fractions: that count is
// the value's place, and a value of a higher place has a fraction no lower.
// The tests hold every value's place to its fraction.

inline constexpr std::uint32_t PlaceBits = 30;
inline constexpr std::uint32_t PlaceCount = std::uint32_t{1} << PlaceBits;
inline constexpr std::uint32_t FractionWrap = 1250000000;  // 10^10 / 8

// The place of value r (below 2^31). The value 0, whose unitFraction is -1,
// which the composers take as 0, has place 0, the place of the fraction 0.
constexpr std::uint32_t fractionPlace(std::uint32_t r) {
    // For 0 the shift is 31, and gives 0.
    const std::uint32_t scaled = r << (std::countl_zero(r) - 1);
    return (scaled - FractionWrap) & (PlaceCount - 1) & (std::uint32_t{0} - static_cast<std::uint32_t>(r != 0));
}

// The scaled value of `place` (below PlaceCount).
constexpr std::uint32_t scaledValueAt(std::uint32_t place) {
    const std::uint32_t scaled = place + FractionWrap;
    return scaled >= 2 * PlaceCount ? scaled - PlaceCount : scaled;
}

}  // namespace quorvel::search::internal
