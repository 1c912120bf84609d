#include "engine/ruled_strength.h"

#include <array>
#include <cstdint>

#include "engine/binary_logarithm.h"
#include "engine/class_counts.h"

namespace quorvel::engine {

namespace {

std::size_t at(std::int32_t index) {
    return static_cast<std::size_t>(index);
}

double log2Of(ScaledNumber x) {
    return static_cast<double>(x.exponent) + binaryLogarithm(x.significand);
}

}  // namespace

Strength ruledStrength(const GeneratorSettings& settings, const CharacterRules& rules) {
    const CharacterChoice choice = characterChoiceOf(settings, rules);
    const CountGroups groups = countGroupsOf(choice, leastCounts(settings, rules));
    std::uint64_t all = 0;
    for (std::int32_t place = 0; place < choice.size; ++place) {
        all += choice.characters[at(place)].weight;
    }
    // For each group: the sum over its characters of weight * log2 chance, over its weight.
    std::array<double, MostCountGroups> meanLogChance{};
    for (std::int32_t place = 0; place < choice.size; ++place) {
        const auto weight = static_cast<double>(choice.characters[at(place)].weight);
        const auto group = at(groups.groupOf[at(place)]);
        meanLogChance[group] += weight / static_cast<double>(groups.groups[group].weight) *
                                binaryLogarithm(weight / static_cast<double>(all));
    }
    // The last group holds the characters the others leave: with m_g their mean
    // counts, the sum over groups of m_g * mean log2 chance is
    // L * last's + sum over the others of m_g * (theirs - last's).
    const double lastMean = meanLogChance[at(groups.size - 1)];
    double bits = -settings.length * lastMean;
    if (groups.size > 1) {
        bits += log2Of(countTablesOf(groups, settings.length).meeting);
        for (std::int32_t group = 0; group + 1 < groups.size; ++group) {
            const double mean = meanFirstCount(countTablesOf(withGroupFirst(groups, group), settings.length));
            bits -= mean * (meanLogChance[at(group)] - lastMean);
        }
    }
    return {{bits, true}, {bits * settings.quantity, true}};
}

}  // namespace quorvel::engine
