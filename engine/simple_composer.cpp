#include "engine/simple_composer.h"

#include "engine/output_text.h"

namespace quorvel::engine {

namespace {

// Rounds a positive u to the nearest integer, an exact half to the even one,
// independent of the floating-point environment. The conversion truncates,
// which for u > 0 is the floor; u - k is exact for the small values used here.
std::int32_t roundHalfToEven(double u) {
    auto k = static_cast<std::int32_t>(u);
    const double rest = u - static_cast<double>(k);
    if (rest > 0.5 || (rest == 0.5 && k % 2 != 0)) {
        ++k;
    }
    return k;
}

}  // namespace

std::int32_t windowIndex(double f, std::int32_t windowCount) {
    if (f < 0.0) {
        f = 0.0;
    }
    const double t = f * static_cast<double>(windowCount);
    const double u = t + 1.0;
    return roundHalfToEven(u);
}

void composeSimple(SimpleWindow window, std::int32_t length, FractionSource fractions) {
    for (std::int32_t drawn = 0; drawn < length; ++drawn) {
        const std::int32_t k = windowIndex(drawFraction(fractions), window.windowCount);
        appendToPassword(windowCharacter(window, k));
    }
}

}  // namespace quorvel::engine
