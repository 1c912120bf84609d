#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/character_rules.h"
#include "engine/scaled_number.h"

namespace quorvel::engine {

// Passwords with minimum counts, seen as counts of groups: one group for each
// class with a minimum, in the order of EachClass, and one for every other
// character, last (when there is one). Each character of a password is an
// independent draw by the weights of its choice; the passwords are those
// draws on the condition that every group holds its minimum.
struct CountGroup {
    std::uint64_t weight;  // the sum of its characters' weights
    std::int32_t least;
};

inline constexpr std::size_t MostCountGroups = MostClasses + 1;

struct CountGroups {
    std::array<CountGroup, MostCountGroups> groups;
    std::int32_t size;
    std::array<std::int8_t, MostCharacters> groupOf;  // of each character of the choice, by its place
};

// For a choice and minimums whose classes it holds, and whose sum the
// password's length holds.
CountGroups countGroupsOf(const CharacterChoice& choice, const ClassCounts& least);

// The group `first` first, the others in their order: the same counts seen
// from another group.
CountGroups withGroupFirst(const CountGroups& groups, std::int32_t first);

// The distribution of the counts of the groups of `length` draws under their
// minimums, group by group. With n_0 ... n_{j-1} drawn and r positions left,
// n_j = k has the weight drawn[j][k] * rest[j][r - k], for k from least_j to r
// less the minimums of the groups after j; the last group takes what is left.
// Here drawn[j][k] = q^k / k! with q group j's share of the weight of the
// groups from j on, and rest[j][s] = (1 - q)^s M_{j+1}(s) / s!, where M_j(s)
// is the chance that s draws among the groups from j on meet their minimums.
//
// The tables are worked out in ScaledNumber, every value a product, quotient
// or sum of positive numbers, each rounded once: for lengths up to
// MaxSystemLength and MostCountGroups groups, a value of the tables of a group
// passes through at most 4r + R + 4 roundings more than the values of the
// next group's it is made of (r the draws, R the counts summed; the power and
// the factorial of k or r rounded once a factor), at the group before the last
// at most 6 * 1024 + 6, and no error cancels another; so over the four groups
// each weight and `meeting` is within a factor 1 +- CountTablesError of what
// exact arithmetic would give (the chosen composer's exact check rests on this).
struct CountTables {
    std::int32_t length;
    CountGroups groups;
    std::array<std::int32_t, MostCountGroups> laterLeast;  // the sum of the minimums of the groups after each
    std::vector<std::vector<ScaledNumber>> drawn;
    std::vector<std::vector<ScaledNumber>> rest;
    ScaledNumber meeting;  // M_0(length): the chance that `length` draws meet every minimum
};

inline constexpr double CountTablesError = 0x1p-32;
static_assert(((6 * MaxSystemLength + 6) + 3 * (5 * MaxSystemLength + 5)) * 0x1p-53 < CountTablesError / 64,
              "the rounding bound of the count tables holds with a wide margin");

CountTables countTablesOf(const CountGroups& groups, std::int32_t length);

// The weight of n_j = k with `remaining` positions left for groups j on.
inline ScaledNumber countWeight(const CountTables& tables, std::int32_t group, std::int32_t remaining,
                                std::int32_t count) {
    return tables.drawn[static_cast<std::size_t>(group)][static_cast<std::size_t>(count)] *
           tables.rest[static_cast<std::size_t>(group)][static_cast<std::size_t>(remaining - count)];
}

// The mean count of the first group among the passwords that meet the minimums.
double meanFirstCount(const CountTables& tables);

}  // namespace quorvel::engine
