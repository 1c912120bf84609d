#pragma once

#include <cstdint>
#include <string>

#include "cli/generate_options.h"
#include "cli/system/result.h"
#include "cli/word_list_reader.h"
#include "engine/word_list.h"

namespace quorvel::cli {

// The words that passphrases are drawn from: the user's list, read whole and
// checked, or the EFF's.
struct PassphraseWords {
    UserWordList usersList;  // empty with the EFF's
    bool fromUser = false;
};

Result<PassphraseWords> passphraseWords(const PassphraseOptions& options);

inline engine::WordList wordListOf(const PassphraseWords& words) {
    return words.fromUser ? wordListOf(words.usersList) : engine::effLargeWordList();
}

// `count` passphrases, one a line, from the system's random values. Every
// value is fetched before the text is made, so that a failing source leaves
// nothing to write; a word drawn again (pickedWord) takes more, fetched as
// the ruled passwords fetch theirs.
Result<std::string> passphraseText(const engine::WordList& list, const PassphraseOptions& options,
                                   std::int32_t count);

}  // namespace quorvel::cli
