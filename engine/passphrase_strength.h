#pragma once

#include <cstdint>
#include <string_view>

#include "engine/strength.h"
#include "engine/word_list.h"

namespace quorvel::engine {

// Whether every passphrase of the list's words splits back into its words one
// way only: the separator is not empty and none of its bytes occurs in a word,
// so the separators stand exactly where the separator's bytes do.
bool separatorSplitsWords(const WordList& list, std::string_view separator);

// The entropy of passphrases of `words` words, each drawn uniformly and on its
// own from the list (its words distinct): words x log2(words of the list), the
// entropy of the choice of words. That is the text's entropy where the
// separator splits the words (exact); elsewhere two choices may give one text,
// and the text carries at most that (at most).
Strength passphraseStrength(const WordList& list, std::int32_t words, std::string_view separator,
                            std::int32_t quantity);

}  // namespace quorvel::engine
