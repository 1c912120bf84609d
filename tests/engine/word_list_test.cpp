#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

#include "engine/word_list.h"

namespace quorvel::engine {

namespace {

// The list as quorvel ships it, and as Debian's diceware package ships it.
constexpr const char* ShippedList = QUORVEL_SOURCE_DIR "/engine/eff_large_wordlist.txt";
constexpr const char* DebiansList = "/usr/lib/python3/dist-packages/diceware/wordlists/wordlist_en_eff.txt";

bool readWhole(const char* path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return bool(file) || file.eof();
}

TEST(EffLargeWordList, HoldsItsWordsOnceInTheOrderOfTheirDice) {
    const WordList list = effLargeWordList();
    ASSERT_EQ(wordCount(list), EffLargeWordCount);
    EXPECT_EQ(list.ends.back(), list.text.size());
    std::set<std::string_view> distinct;
    for (std::size_t at = 0; at < wordCount(list); ++at) {
        const std::string_view word = wordAt(list, at);
        ASSERT_FALSE(word.empty()) << at;
        EXPECT_EQ(word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string_view::npos) << word;
        if (at > 0) {
            EXPECT_LT(wordAt(list, at - 1), word);
        }
        distinct.insert(word);
    }
    EXPECT_EQ(distinct.size(), EffLargeWordCount);
    EXPECT_EQ(wordAt(list, 0), "abacus");
    EXPECT_EQ(wordAt(list, 7775), "zoom");
}

// "11111" for the first word, "11112" for the next, ..., "66666" for the last.
std::string diceOf(std::size_t index) {
    std::string dice(5, '1');
    for (std::size_t place = 5; place-- > 0; index /= 6) {
        dice[place] = static_cast<char>('1' + index % 6);
    }
    return dice;
}

// Each line of the file: five dice, a tab, the word of the table at that place.
TEST(EffLargeWordList, IsTheShippedFileWordForWord) {
    std::string text;
    ASSERT_TRUE(readWhole(ShippedList, text)) << ShippedList;
    const WordList list = effLargeWordList();
    std::size_t at = 0;
    for (std::size_t start = 0; start < text.size(); ++at) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "the last line ends with a line break";
        const std::string line = text.substr(start, end - start);
        ASSERT_LT(at, wordCount(list));
        EXPECT_EQ(line, diceOf(at) + "\t" + std::string(wordAt(list, at))) << at;
        start = end + 1;
    }
    EXPECT_EQ(at, EffLargeWordCount);
}

TEST(EffLargeWordList, TheShippedFileIsDebiansByteForByte) {
    std::string debians;
    if (!readWhole(DebiansList, debians) || debians.empty()) {
        GTEST_SKIP() << "Debian's diceware package is not installed: no " << DebiansList;
    }
    std::string shipped;
    ASSERT_TRUE(readWhole(ShippedList, shipped));
    EXPECT_EQ(shipped, debians);
}

}  // namespace

}  // namespace quorvel::engine
