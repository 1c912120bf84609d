#include "engine/composer_variants.h"

namespace quorvel::engine {

ComposerVariant selectComposer(const GeneratorSettings& settings) {
    bool knownKeys = false;
    for (const ComposerVariantEntry& entry : ComposerVariants) {
        knownKeys |= entry.keySet == settings.keySet;
    }
    const KeySet keySet = knownKeys ? settings.keySet : KeySet::AllKeyboard;
    const CaseOption caseOption =
        settings.caseOption == CaseOption::NotCaseSensitive ? CaseOption::NotCaseSensitive : CaseOption::CaseSensitive;
    const GenerationMode mode = settings.mode == GenerationMode::Simple ? GenerationMode::Simple : GenerationMode::Advanced;
    for (const ComposerVariantEntry& entry : ComposerVariants) {
        if (entry.mode == mode && entry.keySet == keySet && caseSelects(entry, caseOption)) {
            return entry.variant;
        }
    }
    return ComposerVariant::AdvancedAllKeyboardCase;  // not reached: every mode, key set and case has an entry
}

}  // namespace quorvel::engine
