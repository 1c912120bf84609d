/*
 * Runs the generator inside the test and searches a span of tick counts for one that gives the
 * text the program showed. The search is needed because the exact tick the program used is not
 * known, only that it lies in the span.
 */
#include "engine_text.h"

#include "generator.h"
#include "output_text.h"

std::string engineText(const GeneratorSettings& settings, DWORD tick) {
    generatePasswords(settings, tick);
    return OutputText;
}

testing::AssertionResult isEngineTextWithin(const std::string& shown, const GeneratorSettings& settings,
                                            const drive::TickSpan& span) {
    // Counting on from `before` reaches `after` also across the count's wrap.
    for (DWORD tick = span.before;; ++tick) {
        if (engineText(settings, tick) == shown) {
            return testing::AssertionSuccess();
        }
        // Tested after the comparison, so both ends are tried: 100 to 102 tries three ticks, equal
        // ends try one.
        if (tick == span.after) {
            break;
        }
    }
    const std::string first = engineText(settings, span.before);
    return testing::AssertionFailure() << "the text \"" << shown << "\" (" << shown.size()
                                       << " characters) is not the engine's for any tick from " << span.before
                                       << " to " << span.after << "; at " << span.before << " it is \"" << first
                                       << "\" (" << first.size() << " characters)";
}
