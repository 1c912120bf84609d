#pragma once

#include <cstdint>

#include "settings.h"

// The engine's one pseudo-random generator.
struct RandomSource {
    std::uint32_t state;
    std::uint32_t value;  // the last value nextRandom gave
};

extern RandomSource randomSource;

std::uint32_t lcgStep(std::uint32_t state);
std::uint32_t bitShiftStep(std::uint32_t state);

// Two linear congruential steps from the tick count, whatever the method.
std::uint32_t seedFromTickCount(std::uint32_t tickCount);
void seedRandomSource(std::uint32_t tickCount);

// Advances the state by one step of the method (Lcg for any code but BitShift)
// and gives state >> 1, a value from 0 to 2147483647.
std::uint32_t nextRandom(RandomMethod method);

// The significand of r / 10^10, less one: in [0, 1) for r >= 1, and -1 for r = 0.
double unitFraction(std::uint32_t r);

// Where a composer takes its fractions, one random value each. Generation uses
// drawFraction; tests hand in sources of chosen fractions.
using FractionSource = double (*)(RandomMethod method);

double drawFraction(RandomMethod method);
