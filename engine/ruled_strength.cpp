#include "engine/ruled_strength.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/binary_logarithm.h"
#include "engine/composer_variants.h"
#include "engine/frequency_tables.h"
#include "engine/simple_composer.h"

namespace quorvel::engine {

namespace {

// One character that may appear: its chance per drawn character and its class.
struct CharacterChance {
    double chance;
    ClassSet characterClass;
};

struct CharacterChances {
    std::array<CharacterChance, LargestWindowCount + 1> characters;
    std::size_t size;
};

// The window's characters that the rules leave, equal characters merged, each
// with its share of the values that give one of them.
CharacterChances chancesLeft(ComposerVariant variant, const CharacterRules& rules) {
    const std::string_view characters = windowCharacters(charactersOf(variant).window);
    const WindowIndexCounts& counts = indexCountsOf(variant);
    std::array<std::uint64_t, 256> valuesOf{};
    std::uint64_t valuesLeft = 0;
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const auto byte = static_cast<unsigned char>(characters[at]);
        if (!rules.excluded[byte]) {
            valuesOf[byte] += counts.counts[at + 1];
            valuesLeft += counts.counts[at + 1];
        }
    }
    CharacterChances left{};
    for (std::size_t byte = 0; byte < valuesOf.size(); ++byte) {
        if (valuesOf[byte] != 0) {
            left.characters[left.size++] = {static_cast<double>(valuesOf[byte]) / static_cast<double>(valuesLeft),
                                            classOf(static_cast<char>(byte))};
        }
    }
    return left;
}

double power(double base, std::int32_t exponent) {
    double result = 1.0;
    for (std::int32_t times = 0; times < exponent; ++times) {
        result *= base;
    }
    return result;
}

// Over the characters of no class in `missed`: their total chance, and the sum of chance * log2 chance.
struct Avoiding {
    double chance;
    double chanceLogChance;
};

Avoiding avoiding(const CharacterChances& left, ClassSet missed) {
    Avoiding sums{0.0, 0.0};
    for (std::size_t at = 0; at < left.size; ++at) {
        const CharacterChance& character = left.characters[at];
        if ((character.characterClass & missed) == NoClass) {
            sums.chance += character.chance;
            sums.chanceLogChance += character.chance * binaryLogarithm(character.chance);
        }
    }
    return sums;
}

// The entropy of `length` independent characters conditioned on holding every
// class of `required`. With E that event and p a password's chance unconditioned,
// the entropy is log2 P(E) - (1 / P(E)) * sum over E of p log2 p. By inclusion
// and exclusion over the sets S of classes missed, P(E) = sum (-1)^|S| a^L and
// the sum over E = sum (-1)^|S| L a^(L-1) b, where a and b are the sums of
// `avoiding(S)`: a password avoiding S is L independent draws among its characters.
double coveringEntropy(const CharacterChances& left, ClassSet required, std::int32_t length) {
    double covering = 0.0;
    double chanceLogChance = 0.0;
    // Every subset of `required`, the empty one last.
    for (ClassSet missed = required;; missed = (missed - 1) & required) {
        const Avoiding sums = avoiding(left, missed);
        const double sign = std::popcount(missed) % 2 == 0 ? 1.0 : -1.0;
        covering += sign * power(sums.chance, length);
        chanceLogChance += sign * length * power(sums.chance, length - 1) * sums.chanceLogChance;
        if (missed == NoClass) {
            break;
        }
    }
    return binaryLogarithm(covering) - chanceLogChance / covering;
}

}  // namespace

Strength ruledStrength(const GeneratorSettings& settings, const CharacterRules& rules) {
    const CharacterChances left = chancesLeft(selectComposer(settings), rules);
    const double bits = coveringEntropy(left, requiredClasses(settings, rules), settings.length);
    return {{bits, true}, {bits * settings.quantity, true}};
}

}  // namespace quorvel::engine
