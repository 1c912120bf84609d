#include "engine/passphrase_composer.h"

namespace quorvel::engine {

namespace {

constexpr std::uint64_t ValueCount = std::uint64_t{1} << 31;

}  // namespace

std::optional<std::uint32_t> pickedWord(std::uint32_t value, std::uint32_t count) {
    const std::uint64_t fairValues = ValueCount - ValueCount % count;
    if (value >= fairValues) {
        return std::nullopt;
    }
    return value % count;
}

bool appendPassphrase(const WordList& list, const PassphraseSettings& settings, std::span<const std::uint32_t> values,
                      std::size_t& next, std::string& text) {
    const auto count = static_cast<std::uint32_t>(wordCount(list));
    for (std::int32_t word = 0; word < settings.words; ++word) {
        std::optional<std::uint32_t> picked;
        while (!picked) {
            if (next == values.size()) {
                return false;
            }
            picked = pickedWord(values[next++], count);
        }
        if (word > 0) {
            text += settings.separator;
        }
        text += wordAt(list, *picked);
    }
    return true;
}

}  // namespace quorvel::engine
