#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/simple_composer.h"
#include "search/internal/fraction_order.h"

namespace quorvel::search::internal {

// A Simple window's character of a 31-bit random value r,
// windowCharacter(window, windowIndex(unitFraction(r), windowCount)), with a
// load and a comparison instead of two divisions and a rounding.
//
// The values fall into buckets by their high bits. Above the lowest few
// buckets a window's index runs (window_runs.h) are longer than a bucket, so
// a bucket holds at most one boundary between runs: its entry gives the
// character before it, the character from it on, and where in the bucket it
// lies. In the lowest buckets the bands of r / 10^10 are narrow and hold many
// runs; their entries are 0, and their characters come from the value's
// place (fraction_order.h), by which the characters rise as the indices do:
// a bucket of places spans at most 0.00042 of the fractions against an
// index's 1 / windowCount, so it too holds at most one boundary.
struct WindowCharacterTable {
    engine::SimpleWindow window;
    // Bits 0-15: the boundary's place in the bucket; 16-23: the character
    // before it; 24-31: the character from it on (the same where there is no
    // boundary). 0 for a bucket of the lowest values.
    std::vector<std::uint32_t> byValue;
    // By place >> PlaceBucketShift: bits 0-17, the boundary's place in the
    // bucket; 18-24, the character at the bucket's first place; 25-31, the
    // character from the boundary on (the same where there is none).
    std::vector<std::uint32_t> byPlace;
};

inline constexpr int BucketBits = 16;
inline constexpr std::uint32_t PlaceInBucket = (std::uint32_t{1} << BucketBits) - 1;
inline constexpr int PlaceBucketShift = PlaceBits - 12;
inline constexpr std::uint32_t PlaceInPlaceBucket = (std::uint32_t{1} << PlaceBucketShift) - 1;

// The table of each Simple window, all made on the first call.
const WindowCharacterTable& windowCharacterTable(engine::SimpleWindow window);

// A table's buckets, to be held in locals by loops that write bytes, which
// the compiler must otherwise assume may change the table.
struct WindowCharacterLookup {
    const std::uint32_t* byValue;
    const std::uint32_t* byPlace;
};

inline WindowCharacterLookup lookupOf(const WindowCharacterTable& table) {
    return {table.byValue.data(), table.byPlace.data()};
}

inline char windowCharacterOfPlace(WindowCharacterLookup lookup, std::uint32_t place) {
    const std::uint32_t entry = lookup.byPlace[place >> PlaceBucketShift];
    const std::uint32_t shift = (place & PlaceInPlaceBucket) >= (entry & PlaceInPlaceBucket) ? 25 : 18;
    return static_cast<char>((entry >> shift) & 0x7Fu);
}

inline char windowCharacterOfValue(WindowCharacterLookup lookup, std::uint32_t r) {
    const std::uint32_t entry = lookup.byValue[r >> BucketBits];
    if (entry == 0) {
        return windowCharacterOfPlace(lookup, fractionPlace(r));
    }
    const bool fromBoundary = (r & PlaceInBucket) >= (entry & PlaceInBucket);
    return static_cast<char>(fromBoundary ? entry >> 24 : (entry >> 16) & 0xFFu);
}

}  // namespace quorvel::search::internal
