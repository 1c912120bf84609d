#include "generator.h"

#include "advanced_composer.h"
#include "batched_composers.h"
#include "output_text.h"
#include "simple_composer.h"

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

bool isSimpleVariant(ComposerVariant variant) {
    return variant <= ComposerVariant::SimpleAllKeyboardCase;
}

SimpleWindow simpleWindowOf(ComposerVariant variant) {
    switch (variant) {
    case ComposerVariant::SimpleNumbers: return SimpleNumbersWindow;
    case ComposerVariant::SimpleLetters: return SimpleLettersWindow;
    case ComposerVariant::SimpleLettersCase: return SimpleLettersCaseWindow;
    case ComposerVariant::SimpleNumbersLetters: return SimpleNumbersLettersWindow;
    case ComposerVariant::SimpleNumbersLettersCase: return SimpleNumbersLettersCaseWindow;
    case ComposerVariant::SimpleAllKeyboard: return SimpleAllKeyboardWindow;
    default: return SimpleAllKeyboardCaseWindow;
    }
}

const CandidateSequence& candidateSequenceOf(ComposerVariant variant) {
    switch (variant) {
    case ComposerVariant::AdvancedNumbers: return AdvancedNumbersSequence;
    case ComposerVariant::AdvancedLetters: return AdvancedLettersSequence;
    case ComposerVariant::AdvancedLettersCase: return AdvancedLettersCaseSequence;
    case ComposerVariant::AdvancedNumbersLetters: return AdvancedNumbersLettersSequence;
    case ComposerVariant::AdvancedNumbersLettersCase: return AdvancedNumbersLettersCaseSequence;
    case ComposerVariant::AdvancedAllKeyboard: return AdvancedAllKeyboardSequence;
    default: return AdvancedAllKeyboardCaseSequence;
    }
}

void composePassword(ComposerVariant variant, const GeneratorSettings& settings, FractionSource draw) {
    if (isSimpleVariant(variant)) {
        composeSimple(simpleWindowOf(variant), settings.length, settings.method, draw);
    } else {
        composeAdvanced(candidateSequenceOf(variant), settings.length, settings.method, draw);
    }
}

namespace {

// The same password as composePassword, from fractions made ahead in batches.
void composeFromBatch(ComposerVariant variant, const GeneratorSettings& settings, const UnrolledSequence& sequence,
                      DrawBatch& batch) {
    char password[MaxLength];
    if (isSimpleVariant(variant)) {
        keepDrawsReady(batch, static_cast<std::size_t>(settings.length));
        composeSimpleFromFractions(simpleWindowOf(variant), settings.length, batch.fractions + batch.next, password);
        batch.next += static_cast<std::size_t>(settings.length);
    } else {
        keepDrawsReady(batch, CandidateTableSize);
        batch.next += static_cast<std::size_t>(composeAdvancedFromFractions(
            sequence, settings.length, batch.fractions + batch.next, password));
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
    DrawBatch batch;
    startDrawBatch(batch, randomSource.state, settings.method);
    const UnrolledSequence sequence = isSimpleVariant(variant) ? UnrolledSequence{} : unrollSequence(candidateSequenceOf(variant));
    do {
        clearPasswordBuffer();
        composeFromBatch(variant, settings, sequence, batch);
    } while (!finishPassword());
    randomSource.state = stateAfterTaken(batch);
    randomSource.value = randomSource.state >> 1;
}
