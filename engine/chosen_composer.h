#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/character_rules.h"
#include "engine/class_counts.h"
#include "engine/exact_integer.h"
#include "engine/settings.h"
#include "engine/value_source.h"

namespace quorvel::engine {

// quorvel-cli's passwords of the user's own characters or with minimum counts.
// Each character is an independent draw by the weights of the rules' choice
// (characterChoiceOf), as a whole number below the sum of the weights
// (drawBelow), so that every weight's share is exact; the passwords are exactly
// those draws on the condition that they hold the minimums (leastCounts).
//
// There are three ways, each giving every password that keeps the rules its
// exact chance; the composer starts with the first and goes on to the next,
// for this password and those after it, once a password has missed the
// minimums three times in a row, so that none takes long:
// - Whole: a password drawn whole, and again while it misses a minimum.
// - TightCounts: the counts of the classes whose minimum is 2 or more drawn
//   from their distribution (below), the other characters together, and the
//   password drawn again while it misses a minimum of 1 (every class).
// - AllCounts: the counts of every class with a minimum so drawn.
// Drawing by counts: the count of each group given those before it, then the
// places of the groups, each arrangement equally likely, then each character
// within its group by its weight. Each count is drawn by whole-number weights
// made from the count tables (class_counts.h), and the counts drawn are kept
// with the chance of their exact weight over the weight they were drawn by,
// at most 1 and within 2^-28 of it; that chance is worked out in whole
// numbers only when the draw falls so close to it that the tables' doubles
// cannot tell.
enum class ChosenWay { Whole, TightCounts, AllCounts };

struct ChosenCharacters {
    std::array<char, MostCharacters> characters;
    std::array<std::uint32_t, MostCharacters> weightUpTo;  // the sum of the weights up to each, that one's included
    std::int32_t size;
    bool equalWeights;
};

// Drawing by the counts of some groups.
struct CountSampler {
    std::int32_t length;
    CountGroups groups;
    std::array<ChosenCharacters, MostCountGroups> ofGroup;
    std::optional<CountTables> tables;  // none for one group, whose count is the length
    // The whole-number weights of the first group's counts, the same for every password.
    std::vector<std::uint64_t> firstWeights;
    std::uint64_t firstWeightsSum;
    std::optional<ExactInteger> everyWeightToTheLength;  // for the exact checks, made at the first
    std::int64_t exactChecks;                            // how many, for the tests
    std::vector<ScaledNumber> stageScaledWeights;        // room for the weights of a draw of counts
    std::vector<std::uint64_t> stageWeights;
};

struct ChosenComposer {
    std::int32_t length;
    CharacterChoice choice;
    ClassCounts least;
    std::array<ClassSet, 256> classOfByte;
    ChosenCharacters all;
    ChosenWay way;
    std::optional<CountSampler> tight;  // of TightCounts, once used
    std::optional<CountSampler> every;  // of AllCounts, once used
};

// For settings that select a Simple variant and rules that quorvel-cli keeps:
// at least two characters, a character of each class with a minimum, and
// minimums whose sum the length holds. `length` up to MaxSystemLength.
ChosenComposer chosenComposerOf(const GeneratorSettings& settings, const CharacterRules& rules);

// settings.length characters into `password`; false when the values ran out.
bool composeChosenPassword(ChosenComposer& composer, ValueSource values, char* password);

// Draws one way from the next password on, as after misses; for the tests,
// which compare the ways. Where a way draws as the one before it would (no
// class with a minimum of 2 or more, or none of 1), the next is taken.
void drawFromNowOn(ChosenComposer& composer, ChosenWay way);

// The sampler of the way the composer draws by; null for Whole.
CountSampler* countSamplerOf(ChosenComposer& composer);

// A draw of counts: the counts, and at each stage but the last the whole-number
// weight of the count drawn and the sum of the weights it was drawn among.
struct CountDraw {
    std::array<std::int32_t, MostCountGroups> counts;
    std::array<std::uint64_t, MostCountGroups - 1> weight;
    std::array<std::uint64_t, MostCountGroups - 1> sum;
};

// The weights that the draw of these counts has.
CountDraw countDrawOf(CountSampler& sampler, const std::array<std::int32_t, MostCountGroups>& counts);

// The chance to keep a draw of counts: their exact weight among all draws over
// Bound times the tables' chance of meeting the minimums times the chance they
// were drawn with, as a fraction of whole numbers; at most 1.
struct KeepChance {
    ExactInteger numerator;
    ExactInteger denominator;
};

KeepChance chanceToKeep(CountSampler& sampler, const CountDraw& draw);

// At least the chance to keep a draw, as the doubles of its weights promise;
// 0 where a weight was too small to promise anything.
double leastChanceToKeep(const CountSampler& sampler, const CountDraw& draw);

// Whether a uniform fraction falls below the chance: the fraction's first 62
// bits are `value`, and further bits, 31 at a time, are drawn only while those
// drawn cannot tell. false too when the values ran out (`ranOut`).
bool keepWithChance(const KeepChance& chance, std::uint64_t value, ValueSource values, bool& ranOut);

}  // namespace quorvel::engine
