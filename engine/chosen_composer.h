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
// A password is drawn whole, and again while it misses a minimum, which is
// quick where most draws keep them. Once a password has missed them three
// times in a row, the composer turns, for it and those after it, to the
// distribution of the counts of the groups (class_counts.h): the count of each
// group drawn given those before it, then the places of the groups, each
// arrangement equally likely, then each character within its group by its
// weight. Each count is drawn by whole-number weights made from the tables,
// and the counts drawn are kept with the chance of their exact weight over the
// weight they were drawn by, at most 1 and within 2^-28 of it; that chance is
// worked out in whole numbers only when the draw falls so close to it that the
// tables' doubles cannot tell. So every password that keeps the rules has its
// exact chance, and none takes long.
struct ChosenCharacters {
    std::array<char, MostCharacters> characters;
    std::array<std::uint32_t, MostCharacters> weightUpTo;  // the sum of the weights up to each, that one's included
    std::int32_t size;
    bool equalWeights;
};

struct ChosenComposer {
    std::int32_t length;
    ChosenCharacters all;
    CountGroups groups;
    std::array<ChosenCharacters, MostCountGroups> ofGroup;
    std::array<std::int8_t, 256> groupOfByte;
    std::optional<CountTables> tables;  // drawing the counts, since a password missed the minimums three times
    // The whole-number weights of the first group's counts, the same for every password.
    std::vector<std::uint64_t> firstWeights;
    std::uint64_t firstWeightsSum;
    std::optional<ExactInteger> everyWeightToTheLength;  // for the exact checks, made at the first
    std::int64_t exactChecks;                            // how many, for the tests
    std::vector<ScaledNumber> stageScaledWeights;        // room for the weights of a draw of counts
    std::vector<std::uint64_t> stageWeights;
};

// For settings that select a Simple variant and rules that quorvel-cli keeps:
// at least two characters, a character of each class with a minimum, and
// minimums whose sum the length holds. `length` up to MaxSystemLength.
ChosenComposer chosenComposerOf(const GeneratorSettings& settings, const CharacterRules& rules);

// settings.length characters into `password`; false when the values ran out.
bool composeChosenPassword(ChosenComposer& composer, ValueSource values, char* password);

// A draw of counts: the counts, and at each stage but the last the whole-number
// weight of the count drawn and the sum of the weights it was drawn among.
struct CountDraw {
    std::array<std::int32_t, MostCountGroups> counts;
    std::array<std::uint64_t, MostCountGroups - 1> weight;
    std::array<std::uint64_t, MostCountGroups - 1> sum;
};

// The weights that the draw of these counts has, once drawing by counts.
CountDraw countDrawOf(ChosenComposer& composer, const std::array<std::int32_t, MostCountGroups>& counts);

// The chance to keep a draw of counts: their exact weight among all draws over
// Bound times the tables' chance of meeting the minimums times the chance they
// were drawn with, as a fraction of whole numbers; at most 1.
struct KeepChance {
    ExactInteger numerator;
    ExactInteger denominator;
};

KeepChance chanceToKeep(ChosenComposer& composer, const CountDraw& draw);

// At least the chance to keep a draw, as the doubles of its weights promise;
// 0 where a weight was too small to promise anything.
double leastChanceToKeep(const ChosenComposer& composer, const CountDraw& draw);

// Whether a uniform fraction falls below the chance: the fraction's first 62
// bits are `value`, and further bits, 31 at a time, are drawn only while those
// drawn cannot tell. false too when the values ran out (`ranOut`).
bool keepWithChance(const KeepChance& chance, std::uint64_t value, ValueSource values, bool& ranOut);

// Draws by counts from the next password on, as after three misses; at once
// for the tests, which compare both ways. Where every draw keeps the
// minimums (one group or none) nothing changes.
void drawCountsFromNowOn(ChosenComposer& composer);

}  // namespace quorvel::engine
