#pragma once

#include <array>
#include <cstdint>

#include "engine/fraction_source.h"

namespace quorvel::engine {

inline constexpr char CandidateTable[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*(_-+=~)";

// The population of the selection test, whatever the sequence's own length.
inline constexpr std::int32_t CandidateTableSize = 77;
static_assert(sizeof CandidateTable == CandidateTableSize + 1);

// The candidates of one variant, as entries of CandidateTable in walk order.
struct CandidateSequence {
    std::array<std::uint8_t, CandidateTableSize> entries;
    std::int32_t size;
};

struct CandidateRun {
    std::int32_t first;
    std::int32_t last;
};

constexpr CandidateSequence makeCandidateSequence(CandidateRun run, CandidateRun secondRun = {0, -1}) {
    CandidateSequence sequence{};
    for (const CandidateRun part : {run, secondRun}) {
        for (std::int32_t entry = part.first; entry <= part.last; ++entry) {
            sequence.entries[static_cast<std::size_t>(sequence.size++)] = static_cast<std::uint8_t>(entry);
        }
    }
    return sequence;
}

inline constexpr CandidateSequence AdvancedNumbersSequence = makeCandidateSequence({0, 9});
inline constexpr CandidateSequence AdvancedLettersSequence = makeCandidateSequence({10, 35});
inline constexpr CandidateSequence AdvancedLettersCaseSequence = makeCandidateSequence({10, 61});
inline constexpr CandidateSequence AdvancedNumbersLettersSequence = makeCandidateSequence({0, 35});
inline constexpr CandidateSequence AdvancedNumbersLettersCaseSequence = makeCandidateSequence({0, 61});
inline constexpr CandidateSequence AdvancedAllKeyboardSequence = makeCandidateSequence({0, 35}, {62, 76});
inline constexpr CandidateSequence AdvancedAllKeyboardCaseSequence = makeCandidateSequence({0, 76});

// The selection state of the password being composed.
struct SelectionState {
    std::int32_t seen;      // candidates tested so far
    std::int32_t selected;  // characters appended so far
    std::int32_t needed;    // length - selected
    std::int32_t unseen;    // CandidateTableSize - seen
    std::int32_t position;  // place in the sequence of the next candidate
};

// Accept when f * unseen is strictly below needed.
bool testCandidate(double f, const SelectionState& selection);

// Walks the sequence from position 0, one fraction per test, until `length`
// characters are appended to PasswordBuffer.
void composeAdvanced(const CandidateSequence& sequence, std::int32_t length, FractionSource fractions);

}  // namespace quorvel::engine
