#include "cli/passphrases.h"

#include "engine/passphrase_composer.h"
#include "engine/settings.h"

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

StreamOutcome streamPassphrases(const engine::WordList& list, const GenerateOptions& options,
                                const std::function<Result<void>(const std::string& text)>& write) {
    const engine::PassphraseSettings settings{options.passphrases.words, options.passphrases.separator};
    const std::int32_t count = options.settings.quantity;
    const std::size_t expectedValues = static_cast<std::size_t>(count) * static_cast<std::size_t>(settings.words);
    return streamMade(
        count, expectedValues, count <= engine::MaxQuantity, "\n", "",
        [&](engine::ValueSource values, std::string& text) {
            return engine::appendPassphrase(list, settings, values, text);
        },
        write);
}

}  // namespace quorvel::cli
