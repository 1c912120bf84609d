#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/value_source.h"
#include "engine/word_list.h"

namespace quorvel::engine {

// quorvel-cli's passphrases: words of a list, each drawn uniformly from
// values uniform over 0 to 2^31 - 1 (the system method's), joined by a
// separator.

struct PassphraseSettings {
    std::int32_t words;
    std::string_view separator;
};

// Appends one passphrase to `text`, each word drawn with drawBelow, so that
// every word of the list is equally likely. False when the values ran out
// first; `text` then holds part of it.
bool appendPassphrase(const WordList& list, const PassphraseSettings& settings, ValueSource values,
                      std::string& text);

}  // namespace quorvel::engine
