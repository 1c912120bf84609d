#pragma once

#include <cstdint>

#include "engine/settings.h"

namespace quorvel::engine {

// The engine's one pseudo-random generator.
struct RandomSource {
    std::uint32_t state;
    std::uint32_t value;  // the last value nextRandom gave
};

extern RandomSource randomSource;

inline constexpr std::uint32_t LcgMultiplier = 25173;
inline constexpr std::uint32_t LcgIncrement = 13849;

// Each bit shift feeds back the parity of bits 0, 2, 3 and 5 into bit 31; a
// BitShift step is 33 of them.
inline constexpr int ShiftsPerValue = 33;
inline constexpr int LongestShiftBatch = 27;

// `count` single bit shifts at once, count <= 27. The feedback of shift i is the
// parity of bits i, i+2, i+3 and i+5 of the state before the batch while those
// are still original bits (i + 5 <= 31), so the feedback bits of the whole
// batch come from one word, the first shift's lowest; it enters highest but
// count - 1 places down.
constexpr std::uint32_t shiftBatch(std::uint32_t state, int count) {
    const std::uint32_t feedback = state ^ (state >> 2) ^ (state >> 3) ^ (state >> 5);
    const std::uint32_t entering = feedback & ((std::uint32_t{1} << count) - 1);
    return (state >> count) | (entering << (32 - count));
}

// `count` single bit shifts, any count.
constexpr std::uint32_t bitShifts(std::uint32_t state, int count) {
    for (; count > LongestShiftBatch; count -= LongestShiftBatch) {
        state = shiftBatch(state, LongestShiftBatch);
    }
    return count > 0 ? shiftBatch(state, count) : state;
}

constexpr std::uint32_t lcgStep(std::uint32_t state) {
    return state * LcgMultiplier + LcgIncrement;
}

constexpr std::uint32_t bitShiftStep(std::uint32_t state) {
    return shiftBatch(shiftBatch(state, LongestShiftBatch), ShiftsPerValue - LongestShiftBatch);
}

// One step of the method: Lcg for any code but BitShift.
constexpr std::uint32_t stepForward(std::uint32_t state, RandomMethod method) {
    return method == RandomMethod::BitShift ? bitShiftStep(state) : lcgStep(state);
}

// Two linear congruential steps from the tick count, whatever the method.
std::uint32_t seedFromTickCount(std::uint32_t tickCount);
void seedRandomSource(std::uint32_t tickCount);

// Advances the state by stepForward and gives state >> 1, a value from 0 to 2147483647.
std::uint32_t nextRandom(RandomMethod method);

// The significand of r / 10^10, less one: in [0, 1) for r >= 1, and -1 for r = 0.
double unitFraction(std::uint32_t r);

// The random source as the composers' source of fractions: each fraction is
// unitFraction(nextRandom(method)).
struct RandomSourceFractions {
    RandomMethod method;
};

double nextFraction(RandomSourceFractions& fractions);

}  // namespace quorvel::engine
