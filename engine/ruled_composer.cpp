#include "engine/ruled_composer.h"

#include "engine/composer_variants.h"
#include "engine/output_text.h"
#include "engine/simple_composer.h"

namespace quorvel::engine {

namespace {

struct Draws {
    FractionSource fractions;
    std::size_t left;
};

// One character of the window that the rules allow; false when the draws ran out.
bool drawAllowed(SimpleWindow window, const CharacterRules& rules, Draws& draws, char& drawn) {
    do {
        if (draws.left == 0) {
            return false;
        }
        --draws.left;
        drawn = windowCharacter(window, windowIndex(drawFraction(draws.fractions), window.windowCount));
    } while (rules.excluded[static_cast<unsigned char>(drawn)]);
    return true;
}

}  // namespace

bool generateRuledPasswords(const GeneratorSettings& settings, const CharacterRules& rules, FractionSource fractions,
                            std::size_t mostDraws) {
    const SimpleWindow window = charactersOf(selectComposer(settings)).window;
    const ClassSet required = requiredClasses(settings, rules);
    Draws draws{fractions, mostDraws};
    clearOutputText();
    for (std::int32_t made = 0; made < settings.quantity; ++made) {
        ClassSet held = NoClass;
        do {
            clearPasswordBuffer();
            held = NoClass;
            for (std::int32_t at = 0; at < settings.length; ++at) {
                char ch = 0;
                if (!drawAllowed(window, rules, draws, ch)) {
                    return false;
                }
                appendToPassword(ch);
                held |= classOf(ch);
            }
        } while ((held & required) != required);
        appendPasswordToOutput();
    }
    return true;
}

}  // namespace quorvel::engine
