#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/passphrase_composer.h"
#include "engine/value_source.h"
#include "tests/case_name.h"
#include "tests/engine/value_sources.h"

namespace quorvel::engine {

namespace {

constexpr std::uint64_t ValueCount = std::uint64_t{1} << 31;
constexpr std::uint32_t HighestValue = ValueCount - 1;

// Three words, as the engine keeps them: one after another, with their ends.
constexpr std::uint32_t ThreeEnds[] = {5, 9, 14};
const WordList Three{"alphabetagamma", ThreeEnds};

// The word that drawBelow picks with `value` alone, none when it is drawn again.
std::optional<std::uint32_t> pickedWord(std::uint32_t value, std::uint32_t count) {
    ListedValues values{{value}};
    std::uint32_t picked = 0;
    if (!drawBelow(valueSourceOf(values), count, picked)) {
        return std::nullopt;
    }
    return picked;
}

// What appendPassphrase makes of the values: the passphrase, or none when they ran out.
std::optional<std::string> passphraseOf(const PassphraseSettings& settings, ListedValues& values,
                                        std::string text = "") {
    if (!appendPassphrase(Three, settings, valueSourceOf(values), text)) {
        return std::nullopt;
    }
    return text;
}

struct PickCase {
    const char* name;
    std::uint32_t count;
    std::uint32_t firstRejected;  // the largest multiple of count within 2^31; 2^31 itself: none rejected
};

class PickedWord : public testing::TestWithParam<PickCase> {};

// Below the largest multiple of the count each word has as many values as
// every other; above it none, so no word gains from the remainder.
TEST_P(PickedWord, TakesEveryValueBelowTheLastWholeRoundAndNoneAbove) {
    const PickCase& known = GetParam();
    ASSERT_EQ(known.firstRejected % known.count, 0u);
    ASSERT_LT(ValueCount - known.firstRejected, known.count);
    const std::uint64_t checked = std::min<std::uint64_t>({3 * std::uint64_t{known.count}, known.firstRejected, 30000});
    for (std::uint32_t value = 0; value < checked; ++value) {
        EXPECT_EQ(pickedWord(value, known.count), value % known.count) << value;
    }
    EXPECT_EQ(pickedWord(known.firstRejected - 1, known.count), known.count - 1);
    if (known.firstRejected < ValueCount) {
        EXPECT_EQ(pickedWord(known.firstRejected, known.count), std::nullopt);
        EXPECT_EQ(pickedWord(HighestValue, known.count), std::nullopt);
    } else {
        EXPECT_EQ(pickedWord(HighestValue, known.count), known.count - 1);
    }
}

const PickCase PickCases[] = {
    {"TwoWords", 2, 0x80000000u},            // a power of two divides 2^31: nothing is rejected
    {"ThreeWords", 3, 2147483646u},           // 2^31 = 3 x 715827882 + 2
    {"EffLargeList", 7776, 2147482368u},      // 2^31 = 7776 x 276168 + 1280
    {"PowerOfTwoWords", 4096, 0x80000000u},
    {"MillionAndThreeWords", 1000003, 2147006441u},  // 2^31 = 1000003 x 2147 + 477207
    {"AllButOneValue", 0x7fffffffu, 0x7fffffffu},    // only the highest value is rejected
    {"EveryValueAWord", 0x80000000u, 0x80000000u},
};

INSTANTIATE_TEST_SUITE_P(Counts, PickedWord, testing::ValuesIn(PickCases), CaseName{});

TEST(Passphrase, JoinsTheWordsTheValuesPickWithTheSeparator) {
    ListedValues values{{0, 4, 2, 1, 5, 3}};
    EXPECT_EQ(passphraseOf({4, "+-"}, values, "before|"), "before|alpha+-beta+-gamma+-beta");
    EXPECT_EQ(values.drawn, 4u);
    EXPECT_EQ(passphraseOf({4, ""}, values), std::nullopt);
    EXPECT_EQ(values.drawn, values.values.size());
}

TEST(Passphrase, DrawsAgainForAValueAboveTheLastWholeRound) {
    // For three words 2147483646 and 2147483647 pick none.
    ListedValues values{{2147483647, 1, 2147483646, 2147483646, 2147483645, 0, 0, 3}};
    EXPECT_EQ(passphraseOf({4, " "}, values), "beta gamma alpha alpha");
    EXPECT_EQ(values.drawn, 7u);
    // The rest is one value that picks and none more: the passphrase is not whole.
    EXPECT_EQ(passphraseOf({4, " "}, values), std::nullopt);
}

TEST(Passphrase, TheSameValuesAndMoreGiveTheSamePassphraseAgain) {
    ListedValues partial{{2147483647, 2, 2147483646}};
    std::string partialText;
    ASSERT_FALSE(appendPassphrase(Three, {4, "."}, valueSourceOf(partial), partialText));
    ListedValues whole{{2147483647, 2, 2147483646, 1, 0, 2147483647, 2}};
    const std::optional<std::string> wholeText = passphraseOf({4, "."}, whole);
    EXPECT_EQ(wholeText, "gamma.beta.alpha.gamma");
    EXPECT_TRUE(wholeText->starts_with(partialText));
}

}  // namespace

}  // namespace quorvel::engine
