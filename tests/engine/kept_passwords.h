#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/character_rules.h"
#include "engine/character_classes.h"
#include "engine/settings.h"

namespace quorvel::engine {

// Every password of the rules' choice, one by one, with the product of its
// characters' weights; those that miss a minimum left out. For tests of a few
// thousand passwords at most.
inline std::map<std::string, double> keptPasswordWeights(const GeneratorSettings& settings,
                                                         const CharacterRules& rules) {
    const CharacterChoice choice = characterChoiceOf(settings, rules);
    const ClassCounts least = leastCounts(settings, rules);
    std::map<std::string, double> weights;
    std::vector<std::int32_t> places(static_cast<std::size_t>(settings.length), 0);
    for (;;) {
        std::string password;
        double weight = 1;
        ClassCounts held{};
        for (const std::int32_t place : places) {
            const WeightedCharacter& character = choice.characters[static_cast<std::size_t>(place)];
            password += character.character;
            weight *= character.weight;
            for (std::size_t at = 0; at < EachClass.size(); ++at) {
                held[at] += character.characterClass == EachClass[at];
            }
        }
        bool kept = true;
        for (std::size_t at = 0; at < EachClass.size(); ++at) {
            kept &= held[at] >= least[at];
        }
        if (kept) {
            weights[password] = weight;
        }
        std::size_t at = 0;
        while (at < places.size() && ++places[at] == choice.size) {
            places[at++] = 0;
        }
        if (at == places.size()) {
            return weights;
        }
    }
}

}  // namespace quorvel::engine
