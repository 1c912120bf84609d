#pragma once

#include <cstdint>

#include "engine/advanced_composer.h"
#include "engine/composer_variants.h"
#include "engine/settings.h"

namespace quorvel::engine {

// How many bits of Shannon entropy passwords carry: the entropy itself where it
// can be worked out exactly, otherwise an upper bound.
struct StrengthFigure {
    double bits;
    bool exact;  // false: at most this many bits
};

struct Strength {
    StrengthFigure password;    // one password
    StrengthFigure generation;  // all settings.quantity passwords together
};

// Every random value uniform over 0 to 2147483647 and independent of the others.
Strength uniformValueStrength(const GeneratorSettings& settings);

// A 32-bit tick count seeds the generator and with it decides every value.
Strength tickSeededStrength(const GeneratorSettings& settings);

// The entropy of one character of a Simple variant from uniform values, equal
// characters of its window merged.
double simpleCharacterEntropy(ComposerVariant variant);

// Whether every Advanced password of this sequence and length comes from one
// sequence of decisions only, so that its entropy is the decisions' entropy.
bool advancedTextDeterminesDecisions(const CandidateSequence& sequence, std::int32_t length);

}  // namespace quorvel::engine
