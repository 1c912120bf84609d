#include "find/sorted_passwords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <mutex>

namespace quorvel::find {

namespace {

// A length's records that begin with the same `depth` characters; their
// passwords take the sorted places from `begin` on. Records keep the order
// of their numbers, which is the list's order.
struct Bucket {
    std::size_t depth;
    std::size_t begin;
    PasswordRecords records;
};

// Where a bucket's distinct passwords went: `kept` places from `begin`.
struct Laid {
    std::size_t begin;
    std::size_t kept;
};

// A bucket of at most this many records is sorted at once, the rest are
// split by their next character: the keys of one take some 256 KB.
constexpr std::size_t SortedAtOnce = std::size_t{1} << 14;

// The characters of a password from `at` on, those past its end as 0, as a number that sorts as they do.
std::uint64_t sortKeyOf(const char* characters, std::size_t at, std::size_t length) {
    std::uint64_t key = 0;
    for (std::size_t place = at; place < at + 8; ++place) {
        key = key << 8 | (place < length ? static_cast<unsigned char>(characters[place]) : 0u);
    }
    return key;
}

struct Sorting {
    std::vector<PasswordGroup>& groups;
    std::mutex guard;
    std::vector<Bucket> next;            // the buckets split off, for the next round
    std::vector<std::vector<Laid>> laid;  // by length
};

void lay(Sorting& sorting, std::size_t length, Laid laid) {
    const std::lock_guard<std::mutex> lock(sorting.guard);
    sorting.laid[length].push_back(laid);
}

void sortAtOnce(Sorting& sorting, Bucket& bucket) {
    PasswordRecords& records = bucket.records;
    const std::size_t length = records.length();
    const std::size_t depth = bucket.depth;
    PasswordGroup& group = sorting.groups[length];
    struct Keyed {
        std::uint64_t key;
        std::uint32_t record;
    };
    std::vector<Keyed> keyed(records.size());
    for (std::size_t at = 0; at < records.size(); ++at) {
        keyed[at] = {sortKeyOf(records.characters(at), depth, length), static_cast<std::uint32_t>(at)};
    }
    const std::size_t rest = depth + 8;
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& left, const Keyed& right) {
        if (left.key != right.key) {
            return left.key < right.key;
        }
        const int order = rest < length ? std::memcmp(records.characters(left.record) + rest,
                                                      records.characters(right.record) + rest, length - rest)
                                        : 0;
        // Of equal passwords the first listed comes first, and is kept.
        return order != 0 ? order < 0 : left.record < right.record;
    });
    std::size_t kept = 0;
    const char* before = nullptr;
    for (const Keyed& entry : keyed) {
        const char* characters = records.characters(entry.record);
        if (before != nullptr && std::memcmp(before + depth, characters + depth, length - depth) == 0) {
            continue;
        }
        std::memcpy(group.characters.get() + (bucket.begin + kept) * length, characters, length);
        group.places[bucket.begin + kept] = records.number(entry.record);
        before = characters;
        ++kept;
    }
    records.clear();
    lay(sorting, length, {bucket.begin, kept});
}

// Splits the bucket by the first character from its depth on at which its
// records differ, each part a bucket of the next round; records that do not
// differ at all are one password, listed again and again.
void split(Sorting& sorting, Bucket& bucket) {
    PasswordRecords& records = bucket.records;
    const std::size_t length = records.length();
    std::array<std::size_t, 256> counts{};
    for (;; ++bucket.depth) {
        if (bucket.depth == length) {
            PasswordGroup& group = sorting.groups[length];
            std::memcpy(group.characters.get() + bucket.begin * length, records.characters(0), length);
            group.places[bucket.begin] = records.number(0);
            records.clear();
            lay(sorting, length, {bucket.begin, 1});
            return;
        }
        counts.fill(0);
        for (std::size_t at = 0; at < records.size(); ++at) {
            ++counts[static_cast<unsigned char>(records.characters(at)[bucket.depth])];
        }
        if (std::count(counts.begin(), counts.end(), std::size_t{0}) < 255) {
            break;
        }
    }
    std::vector<PasswordRecords> parts;
    parts.reserve(counts.size());
    for (std::size_t code = 0; code < counts.size(); ++code) {
        parts.emplace_back(length);
    }
    records.takeEach([&](const char* characters, std::uint32_t number) {
        parts[static_cast<unsigned char>(characters[bucket.depth])].append(characters, number);
    });
    std::size_t begin = bucket.begin;
    const std::lock_guard<std::mutex> lock(sorting.guard);
    for (std::size_t code = 0; code < counts.size(); ++code) {
        if (counts[code] > 0) {
            sorting.next.push_back({bucket.depth + 1, begin, std::move(parts[code])});
            begin += counts[code];
        }
    }
}

// Moves the laid passwords of each group together, where repeats left gaps.
void closeGaps(PasswordGroup& group, std::vector<Laid>& laid) {
    std::sort(laid.begin(), laid.end(), [](const Laid& left, const Laid& right) { return left.begin < right.begin; });
    std::size_t count = 0;
    for (const Laid& part : laid) {
        if (part.begin != count) {
            std::memmove(group.characters.get() + count * group.length,
                         group.characters.get() + part.begin * group.length, part.kept * group.length);
            std::memmove(group.places.get() + count, group.places.get() + part.begin, part.kept * sizeof(std::uint32_t));
        }
        count += part.kept;
    }
    if (count < group.count) {
        group.count = count;
        shrink(group.characters, count * group.length);
        shrink(group.places, count);
    }
}

// Turns each password's place among all those listed into its place among
// the distinct ones: the number of distinct ones listed before it.
void placeAmongDistinct(SortedPasswords& sorted, std::size_t listed, WorkerPool& pool) {
    if (sorted.count == listed) {
        return;
    }
    std::vector<std::uint64_t> kept((listed + 63) / 64);
    for (const PasswordGroup& group : sorted.groups) {
        for (std::size_t row = 0; row < group.count; ++row) {
            kept[group.places[row] / 64] |= std::uint64_t{1} << (group.places[row] % 64);
        }
    }
    std::vector<std::uint32_t> keptBefore(kept.size());
    std::uint32_t running = 0;
    for (std::size_t word = 0; word < kept.size(); ++word) {
        keptBefore[word] = running;
        running += static_cast<std::uint32_t>(std::popcount(kept[word]));
    }
    constexpr std::size_t RowsAtATime = std::size_t{1} << 16;
    struct Part {
        PasswordGroup* group;
        std::size_t first;
    };
    std::vector<Part> parts;
    for (PasswordGroup& group : sorted.groups) {
        for (std::size_t first = 0; first < group.count; first += RowsAtATime) {
            parts.push_back({&group, first});
        }
    }
    pool.forEach(parts.size(), [&](std::size_t at) {
        PasswordGroup& group = *parts[at].group;
        for (std::size_t row = parts[at].first; row < std::min(group.count, parts[at].first + RowsAtATime); ++row) {
            const std::uint32_t place = group.places[row];
            group.places[row] = keptBefore[place / 64] +
                                static_cast<std::uint32_t>(std::popcount(kept[place / 64] & ((std::uint64_t{1} << (place % 64)) - 1)));
        }
    });
}

}  // namespace

SortedPasswords sortPasswords(PasswordList list, WorkerPool& pool) {
    SortedPasswords sorted;
    Sorting sorting{sorted.groups, {}, {}, std::vector<std::vector<Laid>>(list.byLength().size())};
    std::vector<Bucket> pending;
    for (PasswordRecords& records : list.byLength()) {
        PasswordGroup& group = sorted.groups.emplace_back();
        group.length = records.length();
        group.count = records.size();
        if (group.count > 0) {
            group.characters = bufferOf<char>(group.count * group.length);
            group.places = bufferOf<std::uint32_t>(group.count);
            pending.push_back({0, 0, std::move(records)});
        }
    }
    // A round sorts the small buckets and splits the others, the largest first.
    while (!pending.empty()) {
        std::sort(pending.begin(), pending.end(),
                  [](const Bucket& left, const Bucket& right) { return left.records.size() > right.records.size(); });
        pool.forEach(pending.size(), [&](std::size_t at) {
            Bucket& bucket = pending[at];
            if (bucket.records.size() <= SortedAtOnce) {
                sortAtOnce(sorting, bucket);
            } else {
                split(sorting, bucket);
            }
        });
        pending = std::move(sorting.next);
        sorting.next.clear();
    }
    for (PasswordGroup& group : sorted.groups) {
        closeGaps(group, sorting.laid[group.length]);
        sorted.count += group.count;
    }
    placeAmongDistinct(sorted, list.size(), pool);
    return sorted;
}

void forEachInPlaceOrder(const SortedPasswords& passwords,
                         const std::function<void(std::uint32_t, std::string_view)>& visit) {
    // Each place's row, counted over the groups one after another.
    std::vector<std::uint32_t> rowOfPlace(passwords.count);
    std::vector<std::size_t> firstRows;
    std::size_t rows = 0;
    for (const PasswordGroup& group : passwords.groups) {
        firstRows.push_back(rows);
        for (std::size_t row = 0; row < group.count; ++row) {
            rowOfPlace[group.places[row]] = static_cast<std::uint32_t>(rows + row);
        }
        rows += group.count;
    }
    for (std::size_t place = 0; place < passwords.count; ++place) {
        const std::size_t row = rowOfPlace[place];
        // The last group that begins at or before the row is not empty.
        const std::size_t group = static_cast<std::size_t>(
            std::upper_bound(firstRows.begin(), firstRows.end(), row) - firstRows.begin() - 1);
        visit(static_cast<std::uint32_t>(place), passwords.groups[group].rows()[row - firstRows[group]]);
    }
}

}  // namespace quorvel::find
