#include "cli/passphrases.h"

#include "cli/system_method.h"
#include "engine/passphrase_composer.h"

namespace quorvel::cli {

Result<PassphraseWords> passphraseWords(const PassphraseOptions& options) {
    if (!options.wordListFile) {
        return PassphraseWords{};
    }
    Result<UserWordList> read = readWordList(*options.wordListFile);
    if (!read) {
        return read.failure();
    }
    return PassphraseWords{std::move(*read), true};
}

Result<std::string> passphraseText(const engine::WordList& list, const PassphraseOptions& options,
                                   std::int32_t count) {
    const engine::PassphraseSettings settings{options.words, options.separator};
    SystemValues values{};
    std::size_t needed = static_cast<std::size_t>(count) * static_cast<std::size_t>(options.words);
    for (;;) {
        if (Result<void> fetched = fetchSystemValues(values, needed); !fetched) {
            return fetched.failure();
        }
        std::string text;
        std::size_t next = 0;
        bool whole = true;
        for (std::int32_t made = 0; made < count && whole; ++made) {
            whole = engine::appendPassphrase(list, settings, values.values, next, text);
            text += '\n';
        }
        if (whole) {
            return text;
        }
        // As many again, the same values first.
        needed = values.values.size();
    }
}

}  // namespace quorvel::cli
