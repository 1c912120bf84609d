#include "tests/engine/outcome_census.h"

#include <algorithm>
#include <cmath>

#include "engine/advanced_composer.h"
#include "engine/random_source.h"
#include "engine/simple_composer.h"

namespace quorvel::engine {

namespace {

// The smallest fraction where `holds` does, starting from a guess near it; each
// step checks the engine's own function on both sides of the switch.
template <typename Holds>
double smallestFractionWhere(Holds holds, double guess) {
    double f = guess;
    while (holds(f)) {
        f = std::nextafter(f, -1.0);
    }
    while (!holds(f)) {
        f = std::nextafter(f, 1.0);
    }
    return f;
}

}  // namespace

double indexThreshold(std::int32_t windowCount, std::int32_t index) {
    return smallestFractionWhere([=](double f) { return windowIndex(f, windowCount) >= index; },
                                 (index - 1.5) / windowCount);
}

double rejectThreshold(std::int32_t unseen, std::int32_t needed) {
    SelectionState selection{};
    selection.unseen = unseen;
    selection.needed = needed;
    return smallestFractionWhere([&selection](double f) { return !testCandidate(f, selection); },
                                 static_cast<double>(needed) / unseen);
}

std::vector<std::uint64_t> fractionsByPlace(std::uint32_t first, std::uint32_t last,
                                            const std::vector<double>& thresholds) {
    std::vector<std::uint64_t> counts(thresholds.size() + 1, 0);
    // Within a band of unitFraction the fraction rises with r, so the place
    // mostly moves up a step at a time; a fall (a new band) searches afresh.
    std::size_t place = 0;
    for (std::uint64_t r = first; r <= last; ++r) {
        const double f = unitFraction(static_cast<std::uint32_t>(r));
        if (place > 0 && f < thresholds[place - 1]) {
            place = static_cast<std::size_t>(std::upper_bound(thresholds.begin(), thresholds.end(), f) -
                                             thresholds.begin());
        }
        while (place < thresholds.size() && thresholds[place] <= f) {
            ++place;
        }
        ++counts[place];
    }
    return counts;
}

void addCensus(std::vector<std::uint64_t>& total, const std::vector<std::uint64_t>& part) {
    total.resize(std::max(total.size(), part.size()), 0);
    for (std::size_t place = 0; place < part.size(); ++place) {
        total[place] += part[place];
    }
}

}  // namespace quorvel::engine
