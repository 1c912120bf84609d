#include "search/internal/window_character_table.h"

#include "engine/composer_variants.h"
#include "engine/random_source.h"
#include "search/internal/window_runs.h"

namespace quorvel::search::internal {

namespace {

std::vector<std::uint32_t> charactersByValue(engine::SimpleWindow window) {
    const std::vector<WindowRun>& runs = runsOfWindow(window.windowCount);
    const auto characterOf = [&](std::size_t run) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(engine::windowCharacter(window, runs[run].index)));
    };
    constexpr std::uint64_t BucketCount = ValueCount >> BucketBits;
    std::vector<std::uint32_t> buckets(BucketCount, 0);
    std::size_t run = 0;  // the run that holds the bucket's first value
    for (std::uint64_t bucket = 0; bucket < BucketCount; ++bucket) {
        const std::uint64_t first = bucket << BucketBits;
        const std::uint64_t end = first + (std::uint64_t{1} << BucketBits);
        while (run + 1 < runs.size() && runs[run + 1].firstValue <= first) {
            ++run;
        }
        std::size_t last = run;  // the run that holds the bucket's last value
        while (last + 1 < runs.size() && runs[last + 1].firstValue < end) {
            ++last;
        }
        if (last == run) {
            buckets[bucket] = characterOf(run) << 16 | characterOf(run) << 24;
        } else if (last == run + 1) {
            buckets[bucket] =
                characterOf(run) << 16 | characterOf(last) << 24 | static_cast<std::uint32_t>(runs[last].firstValue - first);
        }
    }
    return buckets;
}

std::vector<std::uint32_t> charactersByPlace(engine::SimpleWindow window) {
    const auto characterAt = [window](std::uint32_t place) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(engine::windowCharacter(
            window, engine::windowIndex(engine::unitFraction(scaledValueAt(place)), window.windowCount))));
    };
    std::vector<std::uint32_t> buckets;
    for (std::uint32_t first = 0; first < PlaceCount; first += PlaceInPlaceBucket + 1) {
        const std::uint32_t before = characterAt(first);
        const std::uint32_t after = characterAt(first + PlaceInPlaceBucket);
        // The first place with the character after, by bisection.
        std::uint32_t same = 0;
        std::uint32_t next = PlaceInPlaceBucket;
        while (next - same > 1 && before != after) {
            const std::uint32_t middle = same + (next - same) / 2;
            (characterAt(first + middle) == before ? same : next) = middle;
        }
        buckets.push_back(after << 25 | before << 18 | (before != after ? next : 0));
    }
    return buckets;
}

}  // namespace

const WindowCharacterTable& windowCharacterTable(engine::SimpleWindow window) {
    static const auto tables = [] {
        std::vector<WindowCharacterTable> made;
        for (const engine::SimpleWindow simple : engine::AllSimpleWindows) {
            made.push_back({simple, charactersByValue(simple), charactersByPlace(simple)});
        }
        return made;
    }();
    for (const WindowCharacterTable& table : tables) {
        if (table.window.windowStart == window.windowStart && table.window.windowCount == window.windowCount) {
            return table;
        }
    }
    return tables.front();
}

}  // namespace quorvel::search::internal
