#include "engine/passphrase_composer.h"

namespace quorvel::engine {

bool appendPassphrase(const WordList& list, const PassphraseSettings& settings, ValueSource values,
                      std::string& text) {
    const auto count = static_cast<std::uint32_t>(wordCount(list));
    for (std::int32_t word = 0; word < settings.words; ++word) {
        std::uint32_t picked = 0;
        if (!drawBelow(values, count, picked)) {
            return false;
        }
        if (word > 0) {
            text += settings.separator;
        }
        text += wordAt(list, picked);
    }
    return true;
}

}  // namespace quorvel::engine
