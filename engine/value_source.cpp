#include "engine/value_source.h"

namespace quorvel::engine {

bool drawBelow(ValueSource values, std::uint32_t bound, std::uint32_t& drawn) {
    const std::uint64_t accepted = ValueRange - ValueRange % bound;
    std::uint32_t value = 0;
    do {
        if (!drawValue(values, value)) {
            return false;
        }
    } while (value >= accepted);
    drawn = static_cast<std::uint32_t>(value % bound);
    return true;
}

bool drawBelowWide(ValueSource values, std::uint64_t bound, std::uint64_t& drawn) {
    constexpr std::uint64_t WideRange = ValueRange * ValueRange;
    const std::uint64_t accepted = WideRange - WideRange % bound;
    std::uint64_t value = 0;
    do {
        std::uint32_t high = 0;
        std::uint32_t low = 0;
        if (!drawValue(values, high) || !drawValue(values, low)) {
            return false;
        }
        value = std::uint64_t{high} * ValueRange + low;
    } while (value >= accepted);
    drawn = value % bound;
    return true;
}

}  // namespace quorvel::engine
