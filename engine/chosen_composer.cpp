#include "engine/chosen_composer.h"

#include <algorithm>

namespace quorvel::engine {

namespace {

std::size_t at(std::int32_t index) {
    return static_cast<std::size_t>(index);
}

constexpr int TriesBeforeCounts = 3;

// Whole-number weights of a draw of counts: the largest near 2^51, so that
// the sum of 1,025 of them stays below 2^62, the range of drawBelowWide.
constexpr double WeightScale = 0x1p51;
static_assert(1025.0 * (WeightScale + 1.0) < 0x1p62);

// The bounds of the exact check (chosen_composer.h, class_counts.h). With ε
// the tables' error and u a double's rounding, a stage's exact chance of the
// count drawn over the chance it was drawn with is at most
// (1+u)(1+ε) / ((1-u)(1-ε)) + 2^-40 (the last for rounding the weights up to
// whole numbers), and the chance of meeting the minimums is within 1 ± ε of
// the tables'. Kept counts are taken with their exact weight over Bound times
// the tables' chance, Bound at least that product over four stages and the
// chance's error.
constexpr double Rounding = 0x1p-53;
constexpr double Epsilon = CountTablesError;
constexpr double StageBound = (1 + Rounding) * (1 + Epsilon) / ((1 - Rounding) * (1 - Epsilon)) + 0x1p-40;
constexpr double BoundPartsOfTwo = 0x1p28;  // Bound = (2^28 + 1) / 2^28
constexpr double Bound = 1.0 + 1.0 / BoundPartsOfTwo;
static_assert(StageBound * StageBound * StageBound * StageBound / (1 - Epsilon) < Bound);
// Below: at least this of the ratio at each stage, and of the tables' chance.
constexpr double StageFloor = (1 - Rounding) * (1 - Epsilon) / ((1 + Rounding) * (1 + Epsilon));
constexpr double ChanceFloor = (1 - Epsilon) / (1 + Epsilon);

ChosenCharacters charactersFrom(const CharacterChoice& choice, const CountGroups& groups, std::int32_t group) {
    ChosenCharacters characters{};
    characters.equalWeights = true;
    std::uint32_t sum = 0;
    for (std::int32_t place = 0; place < choice.size; ++place) {
        const WeightedCharacter& character = choice.characters[at(place)];
        if (group >= 0 && groups.groupOf[at(place)] != group) {
            continue;
        }
        sum += character.weight;
        characters.characters[at(characters.size)] = character.character;
        characters.weightUpTo[at(characters.size)] = sum;
        characters.equalWeights &= character.weight == 1;
        ++characters.size;
    }
    return characters;
}

bool drawCharacter(const ChosenCharacters& characters, ValueSource values, char& drawn) {
    std::uint32_t value = 0;
    if (!drawBelow(values, characters.weightUpTo[at(characters.size - 1)], value)) {
        return false;
    }
    const auto* end = characters.weightUpTo.begin() + characters.size;
    const auto place = characters.equalWeights
                           ? value
                           : static_cast<std::uint32_t>(std::upper_bound(characters.weightUpTo.begin(), end, value) -
                                                        characters.weightUpTo.begin());
    drawn = characters.characters[place];
    return true;
}

enum class Try { Kept, Missed, RanOut };

// How many characters the minimums still lack.
std::int32_t lackingOf(const ClassCounts& least, const ClassCounts& held) {
    std::int32_t lacking = 0;
    for (std::size_t place = 0; place < least.size(); ++place) {
        lacking += std::max(least[place] - held[place], 0);
    }
    return lacking;
}

// Counts a character's class in `held`; false for a character of no class.
bool countClass(const ChosenComposer& composer, char ch, ClassCounts& held, std::size_t& classPlace) {
    const ClassSet characterClass = composer.classOfByte[static_cast<unsigned char>(ch)];
    if (characterClass == NoClass) {
        return false;
    }
    classPlace = placeOfClass(characterClass);
    ++held[classPlace];
    return true;
}

// One password of independent draws; Missed as soon as the places left cannot
// make up for the minimums it lacks.
Try drawWhole(const ChosenComposer& composer, ValueSource values, char* password) {
    ClassCounts held{};
    std::int32_t lacking = lackingOf(composer.least, held);
    for (std::int32_t place = 0; place < composer.length; ++place) {
        if (lacking > composer.length - place) {
            return Try::Missed;
        }
        if (!drawCharacter(composer.all, values, password[place])) {
            return Try::RanOut;
        }
        std::size_t classPlace = 0;
        if (countClass(composer, password[place], held, classPlace) && held[classPlace] <= composer.least[classPlace]) {
            --lacking;
        }
    }
    return lacking == 0 ? Try::Kept : Try::Missed;
}

// Whole numbers for the weights of the counts `first` to `last` of a group,
// each the weight over the largest, times 2^51, rounded up: never 0, and never
// less than the weight's share.
std::uint64_t wholeWeights(const CountTables& tables, std::int32_t group, std::int32_t remaining,
                           std::int32_t first, std::int32_t last, std::vector<ScaledNumber>& scaledWeights,
                           std::vector<std::uint64_t>& weights) {
    ScaledNumber largest = ScaledZero;
    scaledWeights.resize(at(last - first + 1));
    for (std::int32_t count = first; count <= last; ++count) {
        const ScaledNumber weight = countWeight(tables, group, remaining, count);
        scaledWeights[at(count - first)] = weight;
        if (isZero(largest) || weight.exponent > largest.exponent ||
            (weight.exponent == largest.exponent && weight.significand > largest.significand)) {
            largest = weight;
        }
    }
    weights.resize(at(last - first + 1));
    std::uint64_t sum = 0;
    for (std::size_t place = 0; place < weights.size(); ++place) {
        const double share = ratio(scaledWeights[place], largest) * WeightScale;
        const auto whole = static_cast<std::uint64_t>(share);
        weights[place] = std::max<std::uint64_t>(static_cast<double>(whole) < share ? whole + 1 : whole, 1);
        sum += weights[place];
    }
    return sum;
}

bool drawPlace(const std::vector<std::uint64_t>& weights, std::uint64_t sum, ValueSource values,
               std::size_t& place) {
    std::uint64_t value = 0;
    if (!drawBelowWide(values, sum, value)) {
        return false;
    }
    place = 0;
    while (value >= weights[place]) {
        value -= weights[place++];
    }
    return true;
}

bool drawCounts(CountSampler& sampler, ValueSource values, CountDraw& draw) {
    const CountTables& tables = *sampler.tables;
    const std::int32_t last = sampler.groups.size - 1;
    std::int32_t remaining = sampler.length;
    for (std::int32_t group = 0; group < last; ++group) {
        const std::int32_t first = sampler.groups.groups[at(group)].least;
        const std::vector<std::uint64_t>* weights = &sampler.firstWeights;
        std::uint64_t sum = sampler.firstWeightsSum;
        if (group > 0) {
            sum = wholeWeights(tables, group, remaining, first, remaining - tables.laterLeast[at(group)],
                               sampler.stageScaledWeights, sampler.stageWeights);
            weights = &sampler.stageWeights;
        }
        std::size_t place = 0;
        if (!drawPlace(*weights, sum, values, place)) {
            return false;
        }
        draw.weight[at(group)] = (*weights)[place];
        draw.sum[at(group)] = sum;
        draw.counts[at(group)] = first + static_cast<std::int32_t>(place);
        remaining -= draw.counts[at(group)];
    }
    draw.counts[at(last)] = remaining;
    return true;
}

// The exact weight of the counts among all draws, length! / prod n_g! * prod w_g^n_g.
ExactInteger exactWeightOf(const CountSampler& sampler, const CountDraw& draw) {
    ExactInteger weight = exactInteger(1);
    std::int32_t placed = 0;
    for (std::int32_t group = 0; group < sampler.groups.size; ++group) {
        const std::int32_t count = draw.counts[at(group)];
        // Times the binomial coefficient (placed + count choose count), a factor at a time.
        for (std::int32_t step = 1; step <= count; ++step) {
            multiplyBy(weight, static_cast<std::uint64_t>(placed + step));
            divideExactly(weight, static_cast<std::uint32_t>(step));
        }
        placed += count;
        for (std::int32_t step = 0; step < count; ++step) {
            multiplyBy(weight, sampler.groups.groups[at(group)].weight);
        }
    }
    return weight;
}

const ExactInteger& everyWeightToTheLength(CountSampler& sampler) {
    if (!sampler.everyWeightToTheLength) {
        std::uint64_t all = 0;
        for (std::int32_t group = 0; group < sampler.groups.size; ++group) {
            all += sampler.groups.groups[at(group)].weight;
        }
        ExactInteger power = exactInteger(1);
        for (std::int32_t step = 0; step < sampler.length; ++step) {
            multiplyBy(power, all);
        }
        sampler.everyWeightToTheLength = std::move(power);
    }
    return *sampler.everyWeightToTheLength;
}

// One password drawn by counts; every one keeps the sampler's minimums.
Try drawByCounts(CountSampler& sampler, ValueSource values, char* password) {
    CountDraw draw{{sampler.length}, {}, {}};
    while (sampler.groups.size > 1) {
        if (!drawCounts(sampler, values, draw)) {
            return Try::RanOut;
        }
        std::uint64_t value = 0;
        if (!drawBelowWide(values, std::uint64_t{1} << 62, value)) {
            return Try::RanOut;
        }
        const double fractionAbove = (static_cast<double>(value) + 2.0) * (1.0 + 0x1p-50) * 0x1p-62;
        if (fractionAbove <= leastChanceToKeep(sampler, draw)) {
            break;
        }
        bool ranOut = false;
        if (keepWithChance(chanceToKeep(sampler, draw), value, values, ranOut)) {
            break;
        }
        if (ranOut) {
            return Try::RanOut;
        }
    }
    // The places of the groups, each arrangement of these counts equally likely.
    std::array<std::int32_t, MostCountGroups> left = draw.counts;
    for (std::int32_t place = 0; place < sampler.length; ++place) {
        std::uint32_t value = 0;
        if (!drawBelow(values, static_cast<std::uint32_t>(sampler.length - place), value)) {
            return Try::RanOut;
        }
        std::int32_t group = 0;
        while (value >= static_cast<std::uint32_t>(left[at(group)])) {
            value -= static_cast<std::uint32_t>(left[at(group++)]);
        }
        --left[at(group)];
        if (!drawCharacter(sampler.ofGroup[at(group)], values, password[place])) {
            return Try::RanOut;
        }
    }
    return Try::Kept;
}

CountSampler countSamplerFor(const ChosenComposer& composer, const ClassCounts& least) {
    CountSampler sampler{};
    sampler.length = composer.length;
    sampler.groups = countGroupsOf(composer.choice, least);
    for (std::int32_t group = 0; group < sampler.groups.size; ++group) {
        sampler.ofGroup[at(group)] = charactersFrom(composer.choice, sampler.groups, group);
    }
    if (sampler.groups.size > 1) {
        sampler.tables = countTablesOf(sampler.groups, sampler.length);
        sampler.firstWeightsSum =
            wholeWeights(*sampler.tables, 0, sampler.length, sampler.groups.groups[0].least,
                         sampler.length - sampler.tables->laterLeast[0], sampler.stageScaledWeights,
                         sampler.firstWeights);
    }
    return sampler;
}

// The minimums of 2 or more: those that TightCounts draws by counts.
ClassCounts tightLeast(const ClassCounts& least) {
    ClassCounts tight = least;
    for (std::int32_t& count : tight) {
        count = count >= 2 ? count : 0;
    }
    return tight;
}

// Whether TightCounts draws otherwise than both its neighbours: with minimums
// of 2 or more and of 1.
bool tightCountsDiffer(const ClassCounts& least) {
    const auto tight = [](std::int32_t count) { return count >= 2; };
    const auto one = [](std::int32_t count) { return count == 1; };
    return std::any_of(least.begin(), least.end(), tight) && std::any_of(least.begin(), least.end(), one);
}

Try drawTheWay(ChosenComposer& composer, ValueSource values, char* password) {
    switch (composer.way) {
    case ChosenWay::Whole: return drawWhole(composer, values, password);
    case ChosenWay::AllCounts: return drawByCounts(*composer.every, values, password);
    case ChosenWay::TightCounts: break;
    }
    const Try drawn = drawByCounts(*composer.tight, values, password);
    if (drawn != Try::Kept) {
        return drawn;
    }
    ClassCounts held{};
    std::size_t classPlace = 0;
    for (std::int32_t place = 0; place < composer.length; ++place) {
        countClass(composer, password[place], held, classPlace);
    }
    return lackingOf(composer.least, held) == 0 ? Try::Kept : Try::Missed;
}

}  // namespace

KeepChance chanceToKeep(CountSampler& sampler, const CountDraw& draw) {
    ++sampler.exactChecks;
    // The tables' chance = significand * 2^exponent = mantissa * 2^(exponent - 52).
    const ScaledNumber chance = sampler.tables->meeting;
    const auto mantissa = static_cast<std::uint64_t>(chance.significand * 0x1p52);
    KeepChance keep{exactWeightOf(sampler, draw), everyWeightToTheLength(sampler)};
    multiplyBy(keep.denominator, mantissa);
    multiplyBy(keep.denominator, static_cast<std::uint64_t>(BoundPartsOfTwo) + 1);
    for (std::int32_t stage = 0; stage + 1 < sampler.groups.size; ++stage) {
        multiplyBy(keep.numerator, draw.sum[at(stage)]);
        multiplyBy(keep.denominator, draw.weight[at(stage)]);
    }
    // So far numerator / denominator * 2^(52 + 28 - exponent).
    const std::int64_t shift = 52 + 28 - chance.exponent;
    shiftLeft(shift >= 0 ? keep.numerator : keep.denominator, static_cast<std::uint64_t>(shift >= 0 ? shift : -shift));
    return keep;
}

bool keepWithChance(const KeepChance& chance, std::uint64_t value, ValueSource values, bool& ranOut) {
    // The fraction is value / 2^62 and the bits drawn after it: with `bits` of
    // them, gap = numerator * 2^bits - value * denominator, kept while it is
    // positive and below the denominator, where the bits drawn cannot tell.
    ExactInteger gap = chance.numerator;
    shiftLeft(gap, 62);
    ExactInteger below = chance.denominator;
    multiplyBy(below, value);
    for (;;) {
        if (compare(below, gap) >= 0) {
            return false;
        }
        subtract(gap, below);
        if (compare(gap, chance.denominator) >= 0) {
            return true;
        }
        std::uint32_t more = 0;
        if (!drawValue(values, more)) {
            ranOut = true;
            return false;
        }
        shiftLeft(gap, 31);
        below = chance.denominator;
        multiplyBy(below, more);
    }
}

double leastChanceToKeep(const CountSampler& sampler, const CountDraw& draw) {
    double least = ChanceFloor / Bound;
    for (std::int32_t stage = 0; stage + 1 < sampler.groups.size; ++stage) {
        const auto weight = static_cast<double>(draw.weight[at(stage)]);
        least *= weight < 2.0 ? 0.0 : StageFloor * (1.0 - 1.0 / (weight - 1.0));
    }
    return least * (1.0 - 0x1p-40);  // for the roundings of this product
}

CountDraw countDrawOf(CountSampler& sampler, const std::array<std::int32_t, MostCountGroups>& counts) {
    CountDraw draw{counts, {}, {}};
    std::int32_t remaining = sampler.length;
    for (std::int32_t group = 0; group + 1 < sampler.groups.size; ++group) {
        const std::int32_t first = sampler.groups.groups[at(group)].least;
        draw.sum[at(group)] = wholeWeights(*sampler.tables, group, remaining, first,
                                           remaining - sampler.tables->laterLeast[at(group)],
                                           sampler.stageScaledWeights, sampler.stageWeights);
        draw.weight[at(group)] = sampler.stageWeights[at(counts[at(group)] - first)];
        remaining -= counts[at(group)];
    }
    return draw;
}

ChosenComposer chosenComposerOf(const GeneratorSettings& settings, const CharacterRules& rules) {
    ChosenComposer composer{};
    composer.length = settings.length;
    composer.choice = characterChoiceOf(settings, rules);
    composer.least = leastCounts(settings, rules);
    for (std::int32_t place = 0; place < composer.choice.size; ++place) {
        const WeightedCharacter& character = composer.choice.characters[at(place)];
        composer.classOfByte[static_cast<unsigned char>(character.character)] = character.characterClass;
    }
    composer.all = charactersFrom(composer.choice, countGroupsOf(composer.choice, {}), -1);
    return composer;
}

void drawFromNowOn(ChosenComposer& composer, ChosenWay way) {
    if (way == ChosenWay::TightCounts && !tightCountsDiffer(composer.least)) {
        way = ChosenWay::AllCounts;
    }
    composer.way = way;
    if (way == ChosenWay::TightCounts && !composer.tight) {
        composer.tight = countSamplerFor(composer, tightLeast(composer.least));
    }
    if (way == ChosenWay::AllCounts && !composer.every) {
        composer.every = countSamplerFor(composer, composer.least);
    }
}

CountSampler* countSamplerOf(ChosenComposer& composer) {
    switch (composer.way) {
    case ChosenWay::Whole: return nullptr;
    case ChosenWay::TightCounts: return &*composer.tight;
    case ChosenWay::AllCounts: return &*composer.every;
    }
    return nullptr;  // not reached: every way is above
}

bool composeChosenPassword(ChosenComposer& composer, ValueSource values, char* password) {
    for (int misses = 0;; ++misses) {
        if (misses == TriesBeforeCounts) {
            drawFromNowOn(composer, composer.way == ChosenWay::Whole ? ChosenWay::TightCounts : ChosenWay::AllCounts);
            misses = 0;
        }
        switch (drawTheWay(composer, values, password)) {
        case Try::Kept: return true;
        case Try::RanOut: return false;
        case Try::Missed: break;
        }
    }
}

}  // namespace quorvel::engine
