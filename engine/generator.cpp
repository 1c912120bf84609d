#include "engine/generator.h"

#include "engine/output_text.h"
#include "engine/random_source.h"

namespace quorvel::engine {

namespace {

std::int32_t passwordsRemaining = 0;

// Composes one password of `settings.length` characters into PasswordBuffer.
void composePassword(ComposerVariant variant, const GeneratorSettings& settings, FractionSource fractions) {
    const VariantCharacters characters = charactersOf(variant);
    if (characters.sequence == nullptr) {
        composeSimple(characters.window, settings.length, fractions);
    } else {
        composeAdvanced(*characters.sequence, settings.length, fractions);
    }
}

// Ends the current password; true once the last one is done.
bool finishPassword() {
    appendPasswordToOutput();
    --passwordsRemaining;
    return passwordsRemaining == 0;
}

}  // namespace

void generatePasswordsFrom(const GeneratorSettings& settings, FractionSource fractions) {
    const ComposerVariant variant = selectComposer(settings);
    clearOutputText();
    passwordsRemaining = settings.quantity;
    do {
        clearPasswordBuffer();
        composePassword(variant, settings, fractions);
    } while (!finishPassword());
}

void generatePasswords(const GeneratorSettings& settings, std::uint32_t tickCount) {
    seedRandomSource(tickCount);
    RandomSourceFractions seeded{settings.method};
    generatePasswordsFrom(settings, fractionSourceOf(seeded));
}

}  // namespace quorvel::engine
