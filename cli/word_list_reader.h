#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/system/result.h"
#include "engine/word_list.h"

namespace quorvel::cli {

// The words of passphrases from a list of the user's (--wordlist FILE).

// What a word or a separator may hold: UTF-8 (ASCII among it) without control
// characters, so that a passphrase stays one line of text.
bool isPrintableText(std::string_view text);

inline constexpr std::size_t LongestWord = 64;                       // bytes
inline constexpr std::size_t LargestWordList = std::size_t{64} << 20;  // bytes of the file

// A list's distinct words, each once, in the order of their first line.
struct UserWordList {
    std::string text;
    std::vector<std::uint32_t> ends;
};

inline engine::WordList wordListOf(const UserWordList& words) {
    return {words.text, words.ends};
}

// The words of a list's text, one a line: a line break may have a carriage
// return before it, a byte-order mark may begin the text, spaces and tabs
// around a word are dropped and blank lines skipped, and a line of dice numbers
// ("11111<tab>abacus", as the EFF publishes its lists) gives the word after
// them. Fails, as bad input with one line that names `name`, on a text that is
// not UTF-8 or holds a control character or a zero byte, on a word longer than
// LongestWord, and on fewer than two distinct words.
Result<UserWordList> wordsOfList(std::string_view text, std::string_view name);

// The file's words, read whole; a file that cannot be read, or is larger than
// LargestWordList, is bad input too.
Result<UserWordList> readWordList(const std::string& path);

}  // namespace quorvel::cli
