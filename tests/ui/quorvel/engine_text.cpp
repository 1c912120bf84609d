#include "tests/ui/quorvel/engine_text.h"

#include <algorithm>

#include "engine/generator.h"
#include "engine/output_text.h"

using namespace quorvel::engine;

// Returns a copy, which later generations can't change.
std::string engineText(const GeneratorSettings& settings, DWORD tick) {
    generatePasswords(settings, tick);
    return OutputText;
}

std::vector<std::string> engineTextsWithin(const GeneratorSettings& settings, const drive::TickSpan& span) {
    std::vector<std::string> texts;
    // Counting on from `before` reaches `after` also across the count's wrap.
    for (DWORD tick = span.before;; ++tick) {
        texts.push_back(engineText(settings, tick));
        // Compared after the push, so `after` is included and equal ends give one text. From
        // 0xFFFFFFFF to 0 gives two, where a `<=` loop would give none.
        if (tick == span.after) {
            return texts;
        }
    }
}

testing::AssertionResult isEngineTextWithin(const std::string& shown, const GeneratorSettings& settings,
                                            const drive::TickSpan& span) {
    const std::vector<std::string> texts = engineTextsWithin(settings, span);
    if (std::find(texts.begin(), texts.end(), shown) != texts.end()) {
        return testing::AssertionSuccess();
    }
    // There is at least the text for `before`, so front() has an element.
    const std::string& first = texts.front();
    return testing::AssertionFailure() << "the text \"" << shown << "\" (" << shown.size()
                                       << " characters) is not the engine's for any tick from " << span.before
                                       << " to " << span.after << "; at " << span.before << " it is \"" << first
                                       << "\" (" << first.size() << " characters)";
}
