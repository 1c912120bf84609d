#pragma once

namespace quorvel::engine {

// Where a composer takes its fractions, one random value each: a reference to
// a source object and the function that draws from it, in the spirit of
// abseil's BitGenRef, so that every source keeps what it hands out in itself.
// The generator's own source is the random source stepped by a method
// (random_source.h); quorvel-cli's system method and the tests bring theirs.
struct FractionSource {
    void* source;
    double (*drawFrom)(void* source);
};

inline double drawFraction(FractionSource fractions) {
    return fractions.drawFrom(fractions.source);
}

// The source for any object that has a `double nextFraction(Source&)`.
template <typename Source>
FractionSource fractionSourceOf(Source& source) {
    return {&source, [](void* erased) { return nextFraction(*static_cast<Source*>(erased)); }};
}

}  // namespace quorvel::engine
