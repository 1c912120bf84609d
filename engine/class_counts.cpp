#include "engine/class_counts.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace quorvel::engine {

namespace {

using Table = std::vector<ScaledNumber>;

std::size_t at(std::int32_t index) {
    return static_cast<std::size_t>(index);
}

// base^0 to base^last, each a product of the one before and base.
Table powers(double base, std::int32_t last) {
    Table table(at(last) + 1, ScaledOne);
    const ScaledNumber factor = scaled(base);
    for (std::int32_t exponent = 1; exponent <= last; ++exponent) {
        table[at(exponent)] = table[at(exponent - 1)] * factor;
    }
    return table;
}

// The sum of a[k] * b[total - k] for k from `first` to `last`, none of them 0:
// each product of significands rounded once and scaled to the largest term's
// power of two, exactly, or left out below 2^-1022 of it, and each sum rounded
// once; no more roundings than ScaledSum's, in one pass over the exponents and
// one over the significands, without a branch.
ScaledNumber sumOfProducts(const Table& a, const Table& b, std::int32_t total, std::int32_t first,
                           std::int32_t last) {
    const ScaledNumber* x = a.data() + first;
    const ScaledNumber* y = b.data() + (total - first);
    const std::int32_t terms = last - first + 1;
    std::int64_t top = INT64_MIN;
    for (std::int32_t k = 0; k < terms; ++k) {
        top = std::max(top, x[k].exponent + y[-k].exponent);
    }
    // Four sums side by side, so that the additions overlap; in any order
    // each term goes through at most as many roundings.
    const auto term = [&](std::int32_t k) {
        // 2^below as a double's bits; below -1022 the bits of 0.
        const std::int64_t below = std::max<std::int64_t>(x[k].exponent + y[-k].exponent - top, -1023);
        return x[k].significand * y[-k].significand *
               std::bit_cast<double>(static_cast<std::uint64_t>(below + 1023) << 52);
    };
    double sums[4] = {};
    std::int32_t k = 0;
    for (; k + 4 <= terms; k += 4) {
        for (std::int32_t lane = 0; lane < 4; ++lane) {
            sums[lane] += term(k + lane);
        }
    }
    for (; k < terms; ++k) {
        sums[0] += term(k);
    }
    const double sum = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    return scaled(sum) * ScaledNumber{1.0, top};
}

Table factorials(std::int32_t last) {
    Table table(at(last) + 1, ScaledOne);
    for (std::int32_t n = 2; n <= last; ++n) {
        table[at(n)] = table[at(n - 1)] * scaled(n);
    }
    return table;
}

}  // namespace

CountGroups countGroupsOf(const CharacterChoice& choice, const ClassCounts& least) {
    CountGroups groups{};
    std::array<std::int8_t, MostClasses> groupOfClass{};
    for (std::size_t place = 0; place < EachClass.size(); ++place) {
        groupOfClass[place] = -1;
        if (least[place] > 0) {
            groupOfClass[place] = static_cast<std::int8_t>(groups.size);
            groups.groups[at(groups.size++)] = {0, least[place]};
        }
    }
    const auto otherGroup = static_cast<std::int8_t>(groups.size);
    for (std::int32_t place = 0; place < choice.size; ++place) {
        const WeightedCharacter& character = choice.characters[at(place)];
        std::int8_t group = otherGroup;
        for (std::size_t classPlace = 0; classPlace < EachClass.size(); ++classPlace) {
            if (character.characterClass == EachClass[classPlace] && groupOfClass[classPlace] >= 0) {
                group = groupOfClass[classPlace];
            }
        }
        groups.groupOf[at(place)] = group;
        groups.groups[static_cast<std::size_t>(group)].weight += character.weight;
    }
    if (groups.groups[static_cast<std::size_t>(otherGroup)].weight != 0) {
        ++groups.size;
    }
    return groups;
}

CountGroups withGroupFirst(const CountGroups& groups, std::int32_t first) {
    // New place of each old group: `first` to 0, those before it one further.
    std::array<std::int8_t, MostCountGroups> placeOf{};
    for (std::int32_t group = 0; group < groups.size; ++group) {
        placeOf[at(group)] = static_cast<std::int8_t>(group == first ? 0 : group < first ? group + 1 : group);
    }
    CountGroups reordered = groups;
    for (std::int32_t group = 0; group < groups.size; ++group) {
        reordered.groups[static_cast<std::size_t>(placeOf[at(group)])] = groups.groups[at(group)];
    }
    for (std::int8_t& group : reordered.groupOf) {
        group = placeOf[static_cast<std::size_t>(group)];
    }
    return reordered;
}

CountTables countTablesOf(const CountGroups& groups, std::int32_t length) {
    const std::int32_t size = groups.size;
    CountTables tables{length, groups, {}, {}, {}, ScaledZero};
    for (std::int32_t group = size - 2; group >= 0; --group) {
        tables.laterLeast[at(group)] = tables.laterLeast[at(group + 1)] + groups.groups[at(group + 1)].least;
    }
    const std::int32_t last = size - 1;
    if (size <= 1) {
        tables.meeting = size == 0 || length >= groups.groups[0].least ? ScaledOne : ScaledZero;
        return tables;
    }
    const Table factorial = factorials(length);
    std::array<std::int32_t, MostCountGroups> earlierLeast{};
    std::array<std::uint64_t, MostCountGroups> weightFrom{};  // of the groups from each on
    weightFrom[at(last)] = groups.groups[at(last)].weight;
    for (std::int32_t group = last - 1; group >= 0; --group) {
        weightFrom[at(group)] = weightFrom[at(group + 1)] + groups.groups[at(group)].weight;
    }
    for (std::int32_t group = 1; group < size; ++group) {
        earlierLeast[at(group)] = earlierLeast[at(group - 1)] + groups.groups[at(group - 1)].least;
    }
    tables.drawn.assign(at(last), Table(at(length) + 1, ScaledZero));
    tables.rest.assign(at(last), Table(at(length) + 1, ScaledZero));
    // meets[s]: M_{j+1}(s) while group j's tables are made, from the last group down.
    Table meets(at(length) + 1, ScaledZero);
    for (std::int32_t s = groups.groups[at(last)].least; s <= length; ++s) {
        meets[at(s)] = ScaledOne;
    }
    for (std::int32_t group = last - 1; group >= 0; --group) {
        const std::int32_t least = groups.groups[at(group)].least;
        const std::int32_t later = tables.laterLeast[at(group)];
        const std::int32_t most = length - earlierLeast[at(group)];  // positions left for this group and those after
        // q and 1 - q, each from whole numbers with one rounding.
        const auto all = static_cast<double>(weightFrom[at(group)]);
        const Table share = powers(static_cast<double>(groups.groups[at(group)].weight) / all, most);
        const Table others = powers(static_cast<double>(weightFrom[at(group + 1)]) / all, most);
        Table& drawn = tables.drawn[at(group)];
        Table& rest = tables.rest[at(group)];
        for (std::int32_t k = 0; k <= most; ++k) {
            drawn[at(k)] = share[at(k)] / factorial[at(k)];
            rest[at(k)] = others[at(k)] * meets[at(k)] / factorial[at(k)];
        }
        const std::int32_t first = group == 0 ? length : least + later;
        Table meetsHere(at(length) + 1, ScaledZero);
        if (group == last - 1 && group > 0) {
            // Before the last group M_j(r) is the chance that a binomial count
            // lies from least to r - later, which one more draw changes by two
            // terms: M_j(r + 1) = M_j(r) + q P(n = least - 1) + (1 - q) P(n = r + 1 - later),
            // with n the count of r draws. So no sum over the counts.
            const ScaledNumber shareOfOne = scaled(static_cast<double>(groups.groups[at(group)].weight) / all);
            const ScaledNumber othersOfOne = scaled(static_cast<double>(weightFrom[at(group + 1)]) / all);
            const auto chanceOf = [&](std::int32_t r, std::int32_t k) {
                return factorial[at(r)] * drawn[at(k)] * others[at(r - k)] / factorial[at(r - k)];
            };
            meetsHere[at(first)] = factorial[at(first)] * drawn[at(least)] * rest[at(later)];
            for (std::int32_t r = first; r < most; ++r) {
                ScaledSum next;
                next.add(meetsHere[at(r)]);
                if (least > 0) {
                    next.add(shareOfOne * chanceOf(r, least - 1));
                }
                if (later > 0) {
                    next.add(othersOfOne * chanceOf(r, r + 1 - later));
                }
                meetsHere[at(r + 1)] = next.total();
            }
        } else {
            for (std::int32_t r = first; r <= most; ++r) {
                meetsHere[at(r)] = factorial[at(r)] * sumOfProducts(drawn, rest, r, least, r - later);
            }
        }
        meets = std::move(meetsHere);
    }
    tables.meeting = meets[at(length)];
    return tables;
}

double meanFirstCount(const CountTables& tables) {
    if (tables.groups.size <= 1) {
        return tables.length;
    }
    const std::int32_t later = tables.laterLeast[0];
    ScaledSum weights;
    ScaledSum counted;
    for (std::int32_t k = tables.groups.groups[0].least; k <= tables.length - later; ++k) {
        const ScaledNumber weight = countWeight(tables, 0, tables.length, k);
        weights.add(weight);
        counted.add(weight * scaled(k));
    }
    return ratio(counted.total(), weights.total());
}

}  // namespace quorvel::engine
