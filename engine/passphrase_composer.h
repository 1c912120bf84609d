#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/word_list.h"

namespace quorvel::engine {

// quorvel-cli's passphrases: words of a list, each drawn uniformly from
// values uniform over 0 to 2^31 - 1 (the system method's), joined by a
// separator.

struct PassphraseSettings {
    std::int32_t words;
    std::string_view separator;
};

// The word that `value` picks of `count` (2 to 2^31): value % count when the
// value lies below the largest multiple of count within 2^31, none above it,
// where the value is drawn again. So each word is picked by as many values as
// any other: no modulo bias.
std::optional<std::uint32_t> pickedWord(std::uint32_t value, std::uint32_t count);

// Appends one passphrase to `text`, its words picked by the values from
// values[next] on (`next` moves past those taken). False when the values run
// out first; `text` then holds part of it.
bool appendPassphrase(const WordList& list, const PassphraseSettings& settings, std::span<const std::uint32_t> values,
                      std::size_t& next, std::string& text);

}  // namespace quorvel::engine
