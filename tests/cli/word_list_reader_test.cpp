#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/word_list_reader.h"
#include "tests/case_name.h"

namespace quorvel::cli {

namespace {

std::vector<std::string> wordsOf(const UserWordList& list) {
    std::vector<std::string> words;
    const engine::WordList view = wordListOf(list);
    for (std::size_t at = 0; at < engine::wordCount(view); ++at) {
        words.emplace_back(engine::wordAt(view, at));
    }
    return words;
}

struct GoodList {
    const char* name;
    std::string text;
    std::vector<std::string> words;
};

class GoodLists : public testing::TestWithParam<GoodList> {};

TEST_P(GoodLists, GiveTheirWordsOnceInTheOrderOfTheirFirstLine) {
    const GoodList& known = GetParam();
    const Result<UserWordList> list = wordsOfList(known.text, "words.txt");
    ASSERT_TRUE(list) << list.failure().message;
    EXPECT_EQ(wordsOf(*list), known.words);
}

const GoodList GoodListCases[] = {
    {"OneAWord", "apple\npear\n", {"apple", "pear"}},
    {"WithoutTheLastLineBreak", "apple\npear", {"apple", "pear"}},
    {"WindowsLineEnds", "apple\r\npear\r\n", {"apple", "pear"}},
    {"ByteOrderMark", "\xef\xbb\xbf" "apple\npear\n", {"apple", "pear"}},
    {"RepeatsOnce", "pear\napple\npear\napple\nplum\n", {"pear", "apple", "plum"}},
    {"BlankLinesAndSpaces", "\n  apple \n\t\n\tpear\t\r\n\n", {"apple", "pear"}},
    {"SpaceInsideAWord", "ice cream\nice\n", {"ice cream", "ice"}},
    {"DiceNumbersAndATab", "11111\tabacus\n11112\tabdomen\n", {"abacus", "abdomen"}},
    {"DiceNumbersAndSpaces", "11111  aalen\n11112 abart\n", {"aalen", "abart"}},
    {"DigitsAlone", "2024\n42\n", {"2024", "42"}},
    {"DigitsInAWord", "2nd\n3rd\n", {"2nd", "3rd"}},
    {"Utf8", "caf\xc3\xa9\n\xe6\x97\xa5\xe6\x9c\xac\n\xf0\x9f\x94\x91\n",
     {"caf\xc3\xa9", "\xe6\x97\xa5\xe6\x9c\xac", "\xf0\x9f\x94\x91"}},
    {"LongestWord", std::string(64, 'a') + "\nb\n", {std::string(64, 'a'), "b"}},
    {"CaseCounts", "Apple\napple\n", {"Apple", "apple"}},
};

INSTANTIATE_TEST_SUITE_P(Table, GoodLists, testing::ValuesIn(GoodListCases), CaseName{});

struct BadList {
    const char* name;
    std::string text;
    std::string message;
};

class BadLists : public testing::TestWithParam<BadList> {};

TEST_P(BadLists, FailWithOneLineNamingTheListAndTheLine) {
    const BadList& known = GetParam();
    const Result<UserWordList> list = wordsOfList(known.text, "my\nwords.txt");
    ASSERT_FALSE(list);
    EXPECT_EQ(list.failure().cause, Failure::Cause::BadInput);
    EXPECT_EQ(list.failure().message, known.message);
}

// The list as messages name it, its line break escaped.
const std::string Named = "the word list 'my\\nwords.txt'";
const std::string TooFew = Named + " holds 0 distinct word(s); passphrases need at least 2";

const BadList BadListCases[] = {
    {"Empty", "", TooFew},
    {"ByteOrderMarkAlone", "\xef\xbb\xbf", TooFew},
    {"BlankLines", "\n \r\n\t\n", TooFew},
    {"OneWordTwice", "same\nsame\n", Named + " holds 1 distinct word(s); passphrases need at least 2"},
    {"ZeroByte", std::string("apple\npe\0ar\n", 12), Named + " is not text: it holds a zero byte"},
    {"Latin1", "apple\ncaf\xe9\n", Named + ", line 2: 'caf\\xe9' holds bytes that are not UTF-8"},
    {"CutSequence", "apple\n\xe6\x97\n", Named + ", line 2: '\\xe6\\x97' holds bytes that are not UTF-8"},
    {"OverlongSlash", "apple\n\xc0\xaf\n", Named + ", line 2: '\\xc0\\xaf' holds bytes that are not UTF-8"},
    {"Surrogate", "\xed\xa0\x80\nb\n",
     Named + ", line 1: '\\xed\\xa0\\x80' holds bytes that are not UTF-8"},
    {"BeyondUnicode", "a\n\xf4\x90\x80\x80\n",
     Named + ", line 2: '\\xf4\\x90\\x80\\x80' holds bytes that are not UTF-8"},
    {"TabInsideAWord", "apple\ntwo\tthree\n", Named + ", line 2: 'two\\tthree' holds a control character"},
    {"CarriageReturnInside", "ap\rple\npear\n", Named + ", line 1: 'ap\\rple' holds a control character"},
    {"Delete", "apple\npe\x7f" "ar\n", Named + ", line 2: 'pe\\x7far' holds a control character"},
    {"ControlOfLatin1", "apple\npe\xc2\x85" "ar\n",
     Named + ", line 2: 'pe\\xc2\\x85ar' holds a control character"},
    {"WordTooLong", "apple\n\n" + std::string(65, 'w') + "\n",
     Named + ", line 3: 'wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww...' has more than 64 bytes; a word "
     "has at most 64"},
};

INSTANTIATE_TEST_SUITE_P(Table, BadLists, testing::ValuesIn(BadListCases), CaseName{});

TEST(PrintableText, IsUtf8WithoutControlCharacters) {
    EXPECT_TRUE(isPrintableText(""));
    EXPECT_TRUE(isPrintableText("plain ASCII ~"));
    // A no-break space, a middle dot, a dash and a key.
    EXPECT_TRUE(isPrintableText("\xc2\xa0\xc2\xb7\xe2\x80\x94\xf0\x9f\x94\x91"));
    EXPECT_FALSE(isPrintableText("\x1b[2J"));
    EXPECT_FALSE(isPrintableText("a\nb"));
    EXPECT_FALSE(isPrintableText("\xc2\x9f"));  // the last C1 control
    EXPECT_FALSE(isPrintableText("\xff"));
    EXPECT_FALSE(isPrintableText("\xe2\x80"));
}

TEST(ReadWordList, AFileThatCannotBeReadIsBadInput) {
    const Result<UserWordList> missing = readWordList("no such folder/no such list.txt");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().cause, Failure::Cause::BadInput);
    EXPECT_TRUE(missing.failure().message.starts_with(
        "cannot read the word list 'no such folder/no such list.txt': "))
        << missing.failure().message;
}

}  // namespace

}  // namespace quorvel::cli
