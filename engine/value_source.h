#pragma once

#include <cstdint>

namespace quorvel::engine {

// Where quorvel-cli's composers for long passwords, many passwords and the
// user's own characters take their random values: each uniform from 0 to
// 2^31 - 1, the range of the engine's own values, from a source that may run
// dry (the system's source failing); a draw that finds none ends the password.
struct ValueSource {
    void* source;
    bool (*drawFrom)(void* source, std::uint32_t& value);
};

inline constexpr std::uint64_t ValueRange = std::uint64_t{1} << 31;

inline bool drawValue(ValueSource values, std::uint32_t& value) {
    return values.drawFrom(values.source, value);
}

// The source for any object that has a `bool nextValue(Source&, std::uint32_t&)`.
template <typename Source>
ValueSource valueSourceOf(Source& source) {
    return {&source, [](void* erased, std::uint32_t& value) { return nextValue(*static_cast<Source*>(erased), value); }};
}

// A whole number from 0 to bound - 1, 1 <= bound <= 2^31, each equally likely:
// a value at or above the largest multiple of `bound` is drawn again, so that
// no remainder comes up more often than another.
bool drawBelow(ValueSource values, std::uint32_t bound, std::uint32_t& drawn);

// The same for 1 <= bound <= 2^62, from two values at a time.
bool drawBelowWide(ValueSource values, std::uint64_t bound, std::uint64_t& drawn);

}  // namespace quorvel::engine
