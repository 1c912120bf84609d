#include "cli/word_list_reader.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "cli/shown_value.h"
#include "cli/system/file.h"

namespace quorvel::cli {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::uint32_t NotUtf8 = 0xFFFFFFFF;

struct Character {
    std::uint32_t code;  // NotUtf8 for a sequence that is not well formed
    std::size_t length;
};

// The character whose UTF-8 sequence begins at text[at]: no overlong form, no
// surrogate, nothing above U+10FFFF.
Character characterAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, lowest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0) {
        length = 3, code = lead & 0x0Fu, lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, lowest = 0x10000;
    } else {
        return {NotUtf8, 1};
    }
    if (at + length > text.size()) {
        return {NotUtf8, 1};
    }
    for (std::size_t next = 1; next < length; ++next) {
        const auto byte = static_cast<unsigned char>(text[at + next]);
        if ((byte & 0xC0u) != 0x80) {
            return {NotUtf8, 1};
        }
        code = code << 6 | (byte & 0x3Fu);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {NotUtf8, 1};
    }
    return {code, length};
}

// C0, DEL and C1.
bool isControl(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// What is wrong with a word's text; empty when nothing is.
std::string_view textProblem(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Character character = characterAt(text, at);
        if (character.code == NotUtf8) {
            return "holds bytes that are not UTF-8";
        }
        if (isControl(character.code)) {
            return "holds a control character";
        }
        at += character.length;
    }
    return {};
}

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "11111<tab>abacus" or "11111 abacus" gives "abacus"; any other line is a word.
std::string_view wordOfLine(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
        ++digits;
    }
    if (digits > 0 && digits < line.size() && isBlank(line[digits])) {
        return trimmed(line.substr(digits));
    }
    return line;
}

std::string listNamed(std::string_view name) {
    return "the word list '" + shown(name) + "'";
}

}  // namespace

bool isPrintableText(std::string_view text) {
    return textProblem(text).empty();
}

Result<UserWordList> wordsOfList(std::string_view text, std::string_view name) {
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    if (text.find('\0') != std::string_view::npos) {
        return badInput(listNamed(name) + " is not text: it holds a zero byte");
    }
    // Room for every line a word, so that nothing grows on the way.
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    UserWordList words;
    words.text.reserve(text.size());
    words.ends.reserve(lines);
    std::unordered_set<std::string_view> seen(lines);
    std::uint64_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::string_view word = wordOfLine(trimmed(line));
        if (word.empty()) {
            continue;
        }
        const auto lineNamed = [&] { return listNamed(name) + ", line " + std::to_string(lineNumber); };
        if (const std::string_view problem = textProblem(word); !problem.empty()) {
            return badInput(lineNamed() + ": '" + shown(word) + "' " + std::string(problem));
        }
        if (word.size() > LongestWord) {
            return badInput(lineNamed() + ": '" + shown(word) + "' has more than " + std::to_string(LongestWord) +
                            " bytes; a word has at most " + std::to_string(LongestWord));
        }
        if (seen.insert(word).second) {
            words.text += word;
            words.ends.push_back(static_cast<std::uint32_t>(words.text.size()));
        }
    }
    if (words.ends.size() < 2) {
        return badInput(listNamed(name) + " holds " + std::to_string(words.ends.size()) +
                        " distinct word(s); passphrases need at least 2");
    }
    return words;
}

Result<UserWordList> readWordList(const std::string& path) {
    const Result<std::string> text = readFile(path, LargestWordList + 1);
    if (!text) {
        return badInput("cannot read " + listNamed(path) + ": " + text.failure().message);
    }
    if (text->size() > LargestWordList) {
        return badInput(listNamed(path) + " is larger than " + std::to_string(LargestWordList >> 20) +
                        " MiB; a word list is at most that");
    }
    return wordsOfList(*text, path);
}

}  // namespace quorvel::cli
