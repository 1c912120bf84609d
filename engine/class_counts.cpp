#include "engine/class_counts.h"

#include <cstddef>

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
        for (std::int32_t r = first; r <= most; ++r) {
            ScaledSum sum;
            for (std::int32_t k = least; k <= r - later; ++k) {
                sum.add(drawn[at(k)] * rest[at(r - k)]);
            }
            meetsHere[at(r)] = factorial[at(r)] * sum.total();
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
