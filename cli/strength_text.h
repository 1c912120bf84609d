#pragma once

#include <string>

#include "cli/generate_options.h"
#include "engine/word_list.h"

namespace quorvel::cli {

// The two lines of --strength for the settings and the source of the values.
std::string strengthText(const GenerateOptions& options);

// The same for passphrases of these words.
std::string passphraseStrengthText(const engine::WordList& list, const GenerateOptions& options);

}  // namespace quorvel::cli
