#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quorvel::engine {

// The words a passphrase is drawn from, each once: written one after another
// in `text`, word i ending at ends[i] and beginning where word i - 1 ends.
struct WordList {
    std::string_view text;
    std::span<const std::uint32_t> ends;
};

inline std::size_t wordCount(const WordList& list) {
    return list.ends.size();
}

inline std::string_view wordAt(const WordList& list, std::size_t index) {
    const std::uint32_t begin = index == 0 ? 0 : list.ends[index - 1];
    return list.text.substr(begin, list.ends[index] - begin);
}

// The Electronic Frontier Foundation's large list for five dice, 7,776 words
// of lower-case letters and hyphens (engine/eff_large_wordlist.txt, turned
// into code at build time).
WordList effLargeWordList();

inline constexpr std::size_t EffLargeWordCount = 7776;

}  // namespace quorvel::engine
