#pragma once

#include <functional>
#include <string>

#include "cli/generate_options.h"
#include "cli/system/result.h"
#include "cli/system_method.h"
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

// The passphrases of the options, one a line, from the system's random
// values, written as they are made as streamFromSystem writes passwords:
// whole at the end up to the desktop program's count, so that a failing
// source leaves standard output empty, and in pieces beyond it.
StreamOutcome streamPassphrases(const engine::WordList& list, const GenerateOptions& options,
                                const std::function<Result<void>(const std::string& text)>& write);

}  // namespace quorvel::cli
