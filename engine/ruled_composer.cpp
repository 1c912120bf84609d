#include "engine/ruled_composer.h"

#include "engine/composer_variants.h"
#include "engine/output_text.h"
#include "engine/random_source.h"

namespace quorvel::engine {

namespace {

struct Draws {
    FractionSource fractions;
    std::size_t left;
};

bool drawFraction(Draws& draws, double& fraction) {
    if (draws.left == 0) {
        return false;
    }
    --draws.left;
    fraction = drawFraction(draws.fractions);
    return true;
}

bool drawFraction(ValueSource values, double& fraction) {
    std::uint32_t value = 0;
    if (!drawValue(values, value)) {
        return false;
    }
    fraction = unitFraction(value);
    return true;
}

// One password that keeps the rules, into `password`; false when the draws ran
// out. `Source` is anything drawFraction above takes.
template <typename Source>
bool composeOne(const RuledWindow& ruled, std::int32_t length, Source& source, char* password) {
    ClassSet held = NoClass;
    do {
        held = NoClass;
        for (std::int32_t at = 0; at < length; ++at) {
            char ch = 0;
            do {
                double fraction = 0.0;
                if (!drawFraction(source, fraction)) {
                    return false;
                }
                ch = windowCharacter(ruled.window, windowIndex(fraction, ruled.window.windowCount));
            } while (ruled.excluded[static_cast<unsigned char>(ch)]);
            password[at] = ch;
            held |= classOf(ch);
        }
    } while ((held & ruled.required) != ruled.required);
    return true;
}

}  // namespace

RuledWindow ruledWindowOf(const GeneratorSettings& settings, const CharacterRules& rules) {
    return {charactersOf(selectComposer(settings)).window, rules.excluded, requiredClasses(settings, rules)};
}

bool generateRuledPasswords(const GeneratorSettings& settings, const CharacterRules& rules, FractionSource fractions,
                            std::size_t mostDraws) {
    const RuledWindow ruled = ruledWindowOf(settings, rules);
    Draws draws{fractions, mostDraws};
    char password[MaxLength];
    clearOutputText();
    for (std::int32_t made = 0; made < settings.quantity; ++made) {
        if (!composeOne(ruled, settings.length, draws, password)) {
            return false;
        }
        clearPasswordBuffer();
        for (std::int32_t at = 0; at < settings.length; ++at) {
            appendToPassword(password[at]);
        }
        appendPasswordToOutput();
    }
    return true;
}

bool composeRuledPassword(const RuledWindow& ruled, std::int32_t length, ValueSource values, char* password) {
    return composeOne(ruled, length, values, password);
}

}  // namespace quorvel::engine
