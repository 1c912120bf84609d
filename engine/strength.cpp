#include "engine/strength.h"

#include <algorithm>
#include <string_view>

#include "engine/binary_logarithm.h"
#include "engine/composer_variants.h"
#include "engine/frequency_tables.h"

namespace quorvel::engine {

namespace {

std::int32_t distinctCharacters(const VariantCharacters& characters) {
    if (characters.sequence != nullptr) {
        return characters.sequence->size;  // every character once
    }
    const std::string_view window = windowCharacters(characters.window);
    std::int32_t distinct = 0;
    for (std::size_t at = 0; at < window.size(); ++at) {
        distinct += window.find(window[at]) == at ? 1 : 0;
    }
    return distinct;
}

// log2 of how many texts of `length` of these characters there are: no
// password made of them carries more.
double everyTextBits(const VariantCharacters& characters, std::int32_t length) {
    return length * binaryLogarithm(static_cast<double>(distinctCharacters(characters)));
}

// -p log2 p for p = count / 2^31.
double entropyTerm(std::uint64_t count) {
    if (count == 0) {
        return 0.0;
    }
    const double p = static_cast<double>(count) / static_cast<double>(RandomValueCount);
    return -p * binaryLogarithm(p);
}

// The entropy of the accept and reject decisions of one Advanced password from
// uniform values; it depends on the length alone.
double advancedDecisionEntropy(std::int32_t length) {
    // reach[selected]: the chance that the walk makes a test with `seen` tests
    // behind it and `selected` characters chosen; each test adds the binary
    // entropy of its decision, weighted by that chance.
    double reach[MaxLength + 1] = {1.0};
    double entropy = 0.0;
    for (std::int32_t seen = 0; seen < CandidateTableSize; ++seen) {
        double next[MaxLength + 1] = {};
        for (std::int32_t selected = 0; selected < length; ++selected) {
            const double chance = reach[selected];
            if (chance == 0.0) {
                continue;
            }
            const std::uint64_t accepting = AcceptCounts[CandidateTableSize - seen][length - selected];
            const double accept = static_cast<double>(accepting) / static_cast<double>(RandomValueCount);
            entropy += chance * (entropyTerm(accepting) + entropyTerm(RandomValueCount - accepting));
            next[selected + 1] += chance * accept;
            next[selected] += chance * (1.0 - accept);
        }
        std::copy(std::begin(next), std::end(next), std::begin(reach));
    }
    return entropy;
}

Strength sameForEachPassword(StrengthFigure password, std::int32_t quantity) {
    return {password, {password.bits * quantity, password.exact}};
}

}  // namespace

double simpleCharacterEntropy(ComposerVariant variant) {
    const std::string_view characters = windowCharacters(charactersOf(variant).window);
    const WindowIndexCounts& counts = indexCountsOf(variant);
    double entropy = 0.0;
    for (std::size_t first = 0; first < characters.size(); ++first) {
        if (characters.find(characters[first]) != first) {
            continue;  // merged into the character's first index
        }
        std::uint64_t count = 0;
        for (std::size_t at = first; at < characters.size(); ++at) {
            count += characters[at] == characters[first] ? counts.counts[at + 1] : 0;
        }
        entropy += entropyTerm(count);
    }
    return entropy;
}

bool advancedTextDeterminesDecisions(const CandidateSequence& sequence, std::int32_t length) {
    // Each character stands at one place of the sequence, and j rejections
    // between two accepted characters move the walk 1 + 2j places (2j before the
    // first). A text thus gives each j modulo the walk's period: the sequence's
    // size when it is odd, half of it when even. At most 77 - length tests reject,
    // so j is unique when the period exceeds that; otherwise j and j + period
    // both fit and two decision sequences give the same text.
    const std::int32_t period = sequence.size % 2 != 0 ? sequence.size : sequence.size / 2;
    return period > CandidateTableSize - length;
}

Strength uniformValueStrength(const GeneratorSettings& settings) {
    const ComposerVariant variant = selectComposer(settings);
    const VariantCharacters characters = charactersOf(variant);
    if (characters.sequence == nullptr) {
        // Characters are independent draws, so their entropies add.
        return sameForEachPassword({settings.length * simpleCharacterEntropy(variant), true}, settings.quantity);
    }
    const double decisions = advancedDecisionEntropy(settings.length);
    if (advancedTextDeterminesDecisions(*characters.sequence, settings.length)) {
        return sameForEachPassword({decisions, true}, settings.quantity);
    }
    return sameForEachPassword({std::min(decisions, everyTextBits(characters, settings.length)), false},
                               settings.quantity);
}

Strength tickSeededStrength(const GeneratorSettings& settings) {
    constexpr double TickBits = 32.0;
    const double perPassword = everyTextBits(charactersOf(selectComposer(settings)), settings.length);
    return {{std::min(TickBits, perPassword), false}, {std::min(TickBits, settings.quantity * perPassword), false}};
}

}  // namespace quorvel::engine
