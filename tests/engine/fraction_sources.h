#pragma once

#include <cstdint>
#include <vector>

#include "random_source.h"

// Sources for the composers' fraction seam. Each counts the draws it gives, so a
// test can tell how many random values a password or a generation took.
inline std::int64_t drawsTaken = 0;

// Every draw gives the same chosen fraction, for walks whose outcome is known.
inline double chosenFraction = 0.0;
inline double giveChosenFraction(RandomMethod) {
    ++drawsTaken;
    return chosenFraction;
}

// Every draw gives the fraction of one chosen random value.
inline std::uint32_t chosenValue = 0;
inline double giveChosenValue(RandomMethod) {
    ++drawsTaken;
    return unitFraction(chosenValue);
}

// The real source, counted, with the random values it yielded.
inline std::vector<std::uint32_t> valuesDrawn;
inline double countRealDraw(RandomMethod method) {
    ++drawsTaken;
    const double fraction = drawFraction(method);
    valuesDrawn.push_back(randomSource.value);
    return fraction;
}

inline void resetDrawRecord() {
    drawsTaken = 0;
    valuesDrawn.clear();
}
