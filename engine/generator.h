#pragma once

#include <cstdint>

#include "advanced_composer.h"
#include "random_source.h"
#include "settings.h"
#include "simple_composer.h"

enum class ComposerVariant {
    SimpleNumbers,
    SimpleLetters,
    SimpleLettersCase,
    SimpleNumbersLetters,
    SimpleNumbersLettersCase,
    SimpleAllKeyboard,
    SimpleAllKeyboardCase,
    AdvancedNumbers,
    AdvancedLetters,
    AdvancedLettersCase,
    AdvancedNumbersLetters,
    AdvancedNumbersLettersCase,
    AdvancedAllKeyboard,
    AdvancedAllKeyboardCase,
};

// Codes that match nothing fall to a fixed branch: an unknown key set counts as
// AllKeyboard, any case option but NotCaseSensitive as case-sensitive, any mode
// but Simple as Advanced.
ComposerVariant selectComposer(const GeneratorSettings& settings);

// What a variant composes from: its Simple window, or its Advanced sequence.
struct VariantCharacters {
    SimpleWindow window;                // Simple variants
    const CandidateSequence* sequence;  // Advanced variants; null for Simple ones
};

VariantCharacters charactersOf(ComposerVariant variant);

bool isSimpleVariant(ComposerVariant variant);

// Composes one password of `settings.length` characters into PasswordBuffer.
void composePassword(ComposerVariant variant, const GeneratorSettings& settings, FractionSource draw);

// Ends the current password; true once the last one is done.
bool finishPassword();

// Seeds the random source from the tick count and fills OutputText with
// settings.quantity passwords. Tests may substitute the source of fractions;
// with the real one the values are drawn ahead in batches, to the same result.
void generatePasswords(const GeneratorSettings& settings, std::uint32_t tickCount, FractionSource draw = drawFraction);
