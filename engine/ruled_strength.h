#pragma once

#include "engine/character_rules.h"
#include "engine/settings.h"
#include "engine/strength.h"

namespace quorvel::engine {

// The exact entropy of the passwords quorvel-cli's rules make from uniform,
// independent values, for settings and rules it takes: each character an
// independent draw by the weights of the rules' choice (characterChoiceOf),
// and with minimum counts (leastCounts) the passwords those draws on the
// condition that they hold them. With E that condition and p a password's
// chance unconditioned, the entropy is
//   log2 P(E) - (1 / P(E)) * sum over E of p log2 p
//   = log2 P(E) - sum over groups g of E[n_g | E] * (mean of log2 p(c) over g's characters c by weight),
// since log2 p is the sum of its characters' log2 p(c). P(E) and the mean
// counts come from the count tables (class_counts.h), in scaled numbers, so
// that no power of a chance underflows at 1,024 characters.
Strength ruledStrength(const GeneratorSettings& settings, const CharacterRules& rules);

}  // namespace quorvel::engine
