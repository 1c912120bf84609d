#include "find/sorted_passwords.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>

#include "engine/settings.h"

namespace quorvel::find {

namespace {

// Rows begin to end of a group, whose passwords share their first `depth`
// characters: a bucket of the sort.
struct Bucket {
    PasswordGroup* group;
    std::size_t depth;
    std::size_t begin;
    std::size_t end;
};

// Where a bucket's distinct passwords went: `kept` rows from `begin`.
struct Laid {
    std::size_t begin;
    std::size_t kept;
};

// A bucket of at most this many rows is sorted at once, the others are split
// by their next character: the keys and the copy of one take some 800 KB.
constexpr std::size_t SortedAtOnce = std::size_t{1} << 14;

struct Sorting {
    std::mutex guard;
    std::vector<Bucket> next;             // the buckets split off, for the next round
    std::vector<std::vector<Laid>> laid;  // by length
};

char* rowOf(const PasswordGroup& group, std::size_t row) {
    return group.records.get() + row * group.stride();
}

// The characters of a password from `at` on, those past its end as 0, as a number that sorts as they do.
std::uint64_t sortKeyOf(const char* characters, std::size_t at, std::size_t length) {
    std::uint64_t key = 0;
    for (std::size_t place = at; place < at + 8; ++place) {
        key = key << 8 | (place < length ? static_cast<unsigned char>(characters[place]) : 0u);
    }
    return key;
}

std::uint32_t numberOf(const PasswordGroup& group, const char* row) {
    std::uint32_t number = 0;
    std::memcpy(&number, row + group.length, sizeof number);
    return number;
}

void lay(Sorting& sorting, const Bucket& bucket, std::size_t kept) {
    const std::lock_guard<std::mutex> lock(sorting.guard);
    sorting.laid[bucket.group->length].push_back({bucket.begin, kept});
}

// Sorts the bucket's rows and puts its distinct passwords at its beginning,
// each with the smallest of its numbers: where it first stands in the list.
void sortAtOnce(Sorting& sorting, const Bucket& bucket) {
    const PasswordGroup& group = *bucket.group;
    const std::size_t length = group.length;
    const std::size_t stride = group.stride();
    const std::size_t count = bucket.end - bucket.begin;
    std::vector<char> rows(rowOf(group, bucket.begin), rowOf(group, bucket.end));
    struct Keyed {
        std::uint64_t key;
        std::uint32_t row;
    };
    std::vector<Keyed> keyed(count);
    for (std::size_t at = 0; at < count; ++at) {
        keyed[at] = {sortKeyOf(rows.data() + at * stride, bucket.depth, length), static_cast<std::uint32_t>(at)};
    }
    const std::size_t rest = bucket.depth + 8;
    // By the characters, then by number.
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& left, const Keyed& right) {
        if (left.key != right.key) {
            return left.key < right.key;
        }
        const char* leftRow = rows.data() + left.row * stride;
        const char* rightRow = rows.data() + right.row * stride;
        const int order = rest < length ? std::memcmp(leftRow + rest, rightRow + rest, length - rest) : 0;
        return order != 0 ? order < 0 : numberOf(group, leftRow) < numberOf(group, rightRow);
    });
    std::size_t kept = 0;
    const char* before = nullptr;
    for (const Keyed& entry : keyed) {
        const char* row = rows.data() + entry.row * stride;
        if (before == nullptr || std::memcmp(before + bucket.depth, row + bucket.depth, length - bucket.depth) != 0) {
            copyRecord(rowOf(group, bucket.begin + kept), row, stride);
            before = row;
            ++kept;
        }
    }
    lay(sorting, bucket, kept);
}

// Splits the bucket where it stands by the first character from its depth on
// at which its rows differ, each part a bucket of the next round; rows that
// do not differ at all are one password, listed again and again.
void split(Sorting& sorting, Bucket bucket) {
    const PasswordGroup& group = *bucket.group;
    const std::size_t stride = group.stride();
    std::array<std::size_t, 256> counts{};
    const auto characterOf = [&](const char* row) { return static_cast<unsigned char>(row[bucket.depth]); };
    for (;; ++bucket.depth) {
        if (bucket.depth == group.length) {
            // The first place of them all goes to the beginning.
            char* first = rowOf(group, bucket.begin);
            for (std::size_t row = bucket.begin + 1; row < bucket.end; ++row) {
                if (numberOf(group, rowOf(group, row)) < numberOf(group, first)) {
                    std::memcpy(first + group.length, rowOf(group, row) + group.length, sizeof(std::uint32_t));
                }
            }
            lay(sorting, bucket, 1);
            return;
        }
        counts.fill(0);
        for (std::size_t row = bucket.begin; row < bucket.end; ++row) {
            ++counts[characterOf(rowOf(group, row))];
        }
        if (std::count(counts.begin(), counts.end(), std::size_t{0}) < 255) {
            break;
        }
    }
    // Each row taken to the next free row of its part; the row found there is taken on in turn.
    std::array<std::size_t, 256> nextFree{};
    std::array<std::size_t, 256> ends{};
    std::size_t begin = bucket.begin;
    for (std::size_t code = 0; code < counts.size(); ++code) {
        nextFree[code] = begin;
        begin += counts[code];
        ends[code] = begin;
    }
    char held[static_cast<std::size_t>(engine::MaxLength) + sizeof(std::uint32_t)];
    for (std::size_t code = 0; code < counts.size(); ++code) {
        while (nextFree[code] < ends[code]) {
            char* row = rowOf(group, nextFree[code]);
            const unsigned char belongs = characterOf(row);
            if (belongs == code) {
                ++nextFree[code];
                continue;
            }
            char* place = rowOf(group, nextFree[belongs]++);
            copyRecord(held, place, stride);
            copyRecord(place, row, stride);
            copyRecord(row, held, stride);
        }
    }
    const std::lock_guard<std::mutex> lock(sorting.guard);
    for (std::size_t code = 0, first = bucket.begin; code < counts.size(); first = ends[code], ++code) {
        if (counts[code] > 0) {
            sorting.next.push_back({bucket.group, bucket.depth + 1, first, ends[code]});
        }
    }
}

// Moves the distinct passwords of each bucket together, where repeats left
// gaps, and gives back the room they leave at the end.
void closeGaps(PasswordGroup& group, std::vector<Laid>& laid) {
    std::sort(laid.begin(), laid.end(), [](const Laid& left, const Laid& right) { return left.begin < right.begin; });
    std::size_t count = 0;
    for (const Laid& part : laid) {
        if (part.begin != count) {
            std::memmove(rowOf(group, count), rowOf(group, part.begin), part.kept * group.stride());
        }
        count += part.kept;
    }
    if (count < group.count) {
        group.count = count;
        resize(group.records, count * group.stride());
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
            const std::uint32_t place = group.placeOf(row);
            kept[place / 64] |= std::uint64_t{1} << (place % 64);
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
            const std::uint32_t listedPlace = group.placeOf(row);
            const std::uint64_t before = kept[listedPlace / 64] & ((std::uint64_t{1} << (listedPlace % 64)) - 1);
            const std::uint32_t place = keptBefore[listedPlace / 64] + static_cast<std::uint32_t>(std::popcount(before));
            std::memcpy(rowOf(group, row) + group.length, &place, sizeof place);
        }
    });
}

}  // namespace

SortedPasswords sortPasswords(PasswordList list, WorkerPool& pool) {
    SortedPasswords sorted;
    Sorting sorting;
    sorting.laid.resize(list.byLength().size());
    sorted.groups.resize(list.byLength().size());
    std::vector<Bucket> pending;
    for (std::size_t length = 0; length < sorted.groups.size(); ++length) {
        PasswordGroup& group = sorted.groups[length];
        PasswordRecords& records = list.byLength()[length];
        group.length = length;
        group.count = records.size();
        group.records = records.take();
        if (group.count > 0) {
            pending.push_back({&group, 0, 0, group.count});
        }
    }
    // A round sorts the small buckets and splits the others, the largest first.
    while (!pending.empty()) {
        std::sort(pending.begin(), pending.end(),
                  [](const Bucket& left, const Bucket& right) { return left.end - left.begin > right.end - right.begin; });
        pool.forEach(pending.size(), [&](std::size_t at) {
            if (pending[at].end - pending[at].begin <= SortedAtOnce) {
                sortAtOnce(sorting, pending[at]);
            } else {
                split(sorting, pending[at]);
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
            rowOfPlace[group.placeOf(row)] = static_cast<std::uint32_t>(rows + row);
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
