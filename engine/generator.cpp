#include "generator.h"

#include "batched_composers.h"
#include "output_text.h"

namespace {

std::int32_t passwordsRemaining = 0;

struct VariantPair {
    ComposerVariant simple;
    ComposerVariant advanced;
};

VariantPair variantsForKeys(const GeneratorSettings& settings) {
    const bool lowerCaseOnly = settings.caseOption == CaseOption::NotCaseSensitive;
    switch (settings.keySet) {
    case KeySet::NumbersOnly:
        return {ComposerVariant::SimpleNumbers, ComposerVariant::AdvancedNumbers};
    case KeySet::LettersOnly:
        return lowerCaseOnly ? VariantPair{ComposerVariant::SimpleLetters, ComposerVariant::AdvancedLetters}
                             : VariantPair{ComposerVariant::SimpleLettersCase, ComposerVariant::AdvancedLettersCase};
    case KeySet::NumbersAndLetters:
        return lowerCaseOnly
                   ? VariantPair{ComposerVariant::SimpleNumbersLetters, ComposerVariant::AdvancedNumbersLetters}
                   : VariantPair{ComposerVariant::SimpleNumbersLettersCase, ComposerVariant::AdvancedNumbersLettersCase};
    case KeySet::AllKeyboard:
    default:
        return lowerCaseOnly ? VariantPair{ComposerVariant::SimpleAllKeyboard, ComposerVariant::AdvancedAllKeyboard}
                             : VariantPair{ComposerVariant::SimpleAllKeyboardCase, ComposerVariant::AdvancedAllKeyboardCase};
    }
}

}  // namespace

ComposerVariant selectComposer(const GeneratorSettings& settings) {
    const VariantPair variants = variantsForKeys(settings);
    return settings.mode == GenerationMode::Simple ? variants.simple : variants.advanced;
}

VariantCharacters charactersOf(ComposerVariant variant) {
    const auto simple = [](SimpleWindow window) { return VariantCharacters{window, nullptr}; };
    const auto advanced = [](const CandidateSequence& sequence) { return VariantCharacters{{}, &sequence}; };
    switch (variant) {
    case ComposerVariant::SimpleNumbers: return simple(SimpleNumbersWindow);
    case ComposerVariant::SimpleLetters: return simple(SimpleLettersWindow);
    case ComposerVariant::SimpleLettersCase: return simple(SimpleLettersCaseWindow);
    case ComposerVariant::SimpleNumbersLetters: return simple(SimpleNumbersLettersWindow);
    case ComposerVariant::SimpleNumbersLettersCase: return simple(SimpleNumbersLettersCaseWindow);
    case ComposerVariant::SimpleAllKeyboard: return simple(SimpleAllKeyboardWindow);
    case ComposerVariant::SimpleAllKeyboardCase: return simple(SimpleAllKeyboardCaseWindow);
    case ComposerVariant::AdvancedNumbers: return advanced(AdvancedNumbersSequence);
    case ComposerVariant::AdvancedLetters: return advanced(AdvancedLettersSequence);
    case ComposerVariant::AdvancedLettersCase: return advanced(AdvancedLettersCaseSequence);
    case ComposerVariant::AdvancedNumbersLetters: return advanced(AdvancedNumbersLettersSequence);
    case ComposerVariant::AdvancedNumbersLettersCase: return advanced(AdvancedNumbersLettersCaseSequence);
    case ComposerVariant::AdvancedAllKeyboard: return advanced(AdvancedAllKeyboardSequence);
    case ComposerVariant::AdvancedAllKeyboardCase: return advanced(AdvancedAllKeyboardCaseSequence);
    }
    return simple(SimpleAllKeyboardWindow);  // not reached: the switch names every variant
}

bool isSimpleVariant(ComposerVariant variant) {
    return charactersOf(variant).sequence == nullptr;
}

void composePassword(ComposerVariant variant, const GeneratorSettings& settings, FractionSource draw) {
    const VariantCharacters characters = charactersOf(variant);
    if (characters.sequence == nullptr) {
        composeSimple(characters.window, settings.length, settings.method, draw);
    } else {
        composeAdvanced(*characters.sequence, settings.length, settings.method, draw);
    }
}

namespace {

// The same password as composePassword, from fractions made ahead in batches.
void composeFromBatch(const VariantCharacters& characters, const UnrolledSequence& sequence,
                      const GeneratorSettings& settings, DrawBatch& batch) {
    char password[MaxLength];
    if (characters.sequence == nullptr) {
        keepDrawsReady(batch, static_cast<std::size_t>(settings.length));
        composeSimpleFromFractions(characters.window, settings.length, batch.fractions + batch.next, password);
        batch.next += static_cast<std::size_t>(settings.length);
    } else {
        keepDrawsReady(batch, CandidateTableSize);
        batch.next += static_cast<std::size_t>(
            composeAdvancedFromFractions(sequence, settings.length, batch.fractions + batch.next, password));
    }
    appendCharactersToPassword(password, static_cast<std::size_t>(settings.length));
}

}  // namespace

bool finishPassword() {
    appendPasswordToOutput();
    --passwordsRemaining;
    return passwordsRemaining == 0;
}

void generatePasswords(const GeneratorSettings& settings, std::uint32_t tickCount, FractionSource draw) {
    seedRandomSource(tickCount);
    const ComposerVariant variant = selectComposer(settings);
    clearOutputText();
    passwordsRemaining = settings.quantity;
    if (draw != drawFraction) {
        do {
            clearPasswordBuffer();
            composePassword(variant, settings, draw);
        } while (!finishPassword());
        return;
    }
    // The real source: the values do not depend on the tests, so they are drawn ahead.
    const VariantCharacters characters = charactersOf(variant);
    const UnrolledSequence sequence = characters.sequence == nullptr ? UnrolledSequence{} : unrollSequence(*characters.sequence);
    DrawBatch batch;
    startDrawBatch(batch, randomSource.state, settings.method);
    do {
        clearPasswordBuffer();
        composeFromBatch(characters, sequence, settings, batch);
    } while (!finishPassword());
    randomSource.state = stateAfterTaken(batch);
    randomSource.value = randomSource.state >> 1;
}
