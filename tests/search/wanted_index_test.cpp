#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "search/internal/batched_composers.h"
#include "search/internal/prefix_table.h"
#include "search/internal/wanted_passwords.h"
#include "tests/search/search_cases.h"

namespace quorvel::search::internal {

namespace {

// The index against the plain search it replaces: the first of the sorted
// passwords that begins with a prefix, by binary search over strings.
std::int32_t plainNodeOf(const std::vector<std::string>& sorted, const std::string& prefix) {
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), prefix);
    return found != sorted.end() && found->starts_with(prefix) ? static_cast<std::int32_t>(found - sorted.begin())
                                                               : NoNode;
}

const std::string Printable = [] {
    std::string all;
    for (char character = ' '; character <= '~'; ++character) {
        all += character;
    }
    return all;
}();

// Passwords that share long prefixes, so that runs of rows are long at every
// level: few characters at the front and at every fourth place, any of them
// elsewhere.
std::vector<std::string> sharingPrefixes(std::size_t count, std::size_t length, std::mt19937& random) {
    std::vector<std::string> passwords;
    for (std::size_t made = 0; made < count; ++made) {
        std::string password;
        for (std::size_t place = 0; place < length; ++place) {
            const bool few = place < 3 || place % 4 == 0;
            password += few ? Printable[16 + random() % 3] : Printable[random() % Printable.size()];
        }
        passwords.push_back(password);
    }
    return passwords;
}

struct IndexCase {
    std::size_t count;
    std::size_t length;
};

class WantedIndex : public testing::TestWithParam<IndexCase> {};

// Every child the kernels can ask for, at every level of every password:
// its own next character, those beside it and a few others; every character
// at the first row of each prefix. The largest length too.
TEST_P(WantedIndex, ChildrenAreThoseOfThePlainSearch) {
    std::mt19937 random(static_cast<std::uint32_t>(GetParam().count * 37 + GetParam().length));
    const WantedOf wanted(sharingPrefixes(GetParam().count, GetParam().length, random));
    const std::vector<std::string>& sorted = wanted.passwords;
    for (const char character : Printable) {
        ASSERT_EQ(wantedFirst(wanted.index, character), plainNodeOf(sorted, std::string(1, character)));
    }
    for (const char first : Printable) {
        for (const char second : Printable) {
            ASSERT_EQ(wantedFirstTwo(wanted.index, first, second), plainNodeOf(sorted, {first, second}));
        }
    }
    for (std::size_t row = 0; row < sorted.size(); ++row) {
        for (std::size_t column = 1; column < GetParam().length; ++column) {
            const std::string prefix = sorted[row].substr(0, column);
            const std::int32_t node = plainNodeOf(sorted, prefix);
            const bool firstOfPrefix = node == static_cast<std::int32_t>(row);
            std::string asked;
            if (firstOfPrefix) {
                asked = Printable;
            } else {
                const char own = sorted[row][column];
                asked = {own, static_cast<char>(own - 1), static_cast<char>(own + 1), Printable[random() % 95]};
            }
            for (const char character : asked) {
                ASSERT_EQ(wantedChild(wanted.index, column - 1, node, character), plainNodeOf(sorted, prefix + character))
                    << prefix << " then " << character;
            }
        }
        ASSERT_EQ(wantedRowOf(wanted.index, sorted[row]), static_cast<std::int32_t>(row));
        std::string other = sorted[row];
        other.back() = '\x7f';
        ASSERT_EQ(wantedRowOf(wanted.index, other), NoNode);
    }
    EXPECT_EQ(wantedChild(wanted.index, 0, NoNode, sorted[0][1]), NoNode);
}

// The prefix tables give every key the plain search's node, present or not.
TEST_P(WantedIndex, PrefixTablesGiveEveryKeyThePlainNode) {
    std::mt19937 random(static_cast<std::uint32_t>(GetParam().count));
    const WantedOf wanted(sharingPrefixes(GetParam().count, GetParam().length, random));
    for (std::size_t length = 2; length <= std::min(LongestTablePrefix, GetParam().length); ++length) {
        const PrefixTable table = makePrefixTable(wanted.index, length);
        for (const std::string& password : wanted.passwords) {
            std::string prefix = password.substr(0, length);
            ASSERT_EQ(prefixNode(table, prefixKey(prefix.data(), length)), plainNodeOf(wanted.passwords, prefix));
            for (const char last : {'\x20', '\x7e', Printable[random() % 95]}) {
                prefix.back() = last;
                ASSERT_EQ(prefixNode(table, prefixKey(prefix.data(), length)), plainNodeOf(wanted.passwords, prefix))
                    << prefix;
            }
        }
    }
}

// The node of a key, or NoNode, by the plain search: the key's characters,
// if they are all printable, taken as a prefix.
std::int32_t plainNodeOfKey(const std::vector<std::string>& sorted, std::uint64_t key, std::size_t length) {
    std::string prefix;
    for (std::size_t place = 0; place < length; ++place) {
        prefix += static_cast<char>(key >> (7 * place) & 0x7Fu);
    }
    return std::all_of(prefix.begin(), prefix.end(), isPrintable) ? plainNodeOf(sorted, prefix) : NoNode;
}

// Keys that meet in buckets give no false node: in tables of a few slots,
// where every bucket is shared, every key of two characters, and every key
// one bit away from a wanted prefix, of every list of a hundred small ones.
TEST(PrefixTable, KeysThatMeetInBucketsGiveNoFalseNode) {
    std::mt19937 random(808);
    std::size_t sharedBuckets = 0;
    for (int list = 0; list < 100; ++list) {
        const std::size_t length = 2 + random() % 4;
        std::vector<std::string> passwords(1 + random() % 8, std::string(length, ' '));
        for (std::string& password : passwords) {
            for (char& character : password) {
                character = Printable[random() % (list % 2 == 0 ? 4 : 95)];
            }
        }
        const WantedOf wanted(passwords);
        const PrefixTable table = makePrefixTable(wanted.index, length);
        ASSERT_LE(table.slots.size(), 32u);
        for (const std::string& password : wanted.passwords) {
            const std::uint64_t key = prefixKey(password.data(), length);
            for (std::size_t bit = 0; bit < 7 * length; ++bit) {
                const std::uint64_t near = key ^ (std::uint64_t{1} << bit);
                ASSERT_EQ(prefixNode(table, near), plainNodeOfKey(wanted.passwords, near, length)) << password;
                const std::uint64_t mixed = mixedKey(key);
                const std::uint64_t nearMixed = mixedKey(near);
                for (const std::uint64_t bucket : {mixed >> 32 & table.bucketMask, mixed & table.bucketMask}) {
                    sharedBuckets += bucket == (nearMixed >> 32 & table.bucketMask) || bucket == (nearMixed & table.bucketMask);
                }
            }
        }
        if (length == 2) {
            for (const char first : Printable) {
                for (const char second : Printable) {
                    const std::string prefix{first, second};
                    ASSERT_EQ(prefixNode(table, prefixKey(prefix.data(), 2)), plainNodeOf(wanted.passwords, prefix));
                }
            }
        }
    }
    // The keys did meet in their buckets, often.
    EXPECT_GT(sharedBuckets, 500u);
}

std::string indexCaseName(const testing::TestParamInfo<IndexCase>& info) {
    return std::to_string(info.param.count) + "of" + std::to_string(info.param.length);
}

INSTANTIATE_TEST_SUITE_P(Lists, WantedIndex,
                         testing::Values(IndexCase{1, 4}, IndexCase{3, 6}, IndexCase{8, 12}, IndexCase{700, 5},
                                         IndexCase{3000, 12}, IndexCase{400, 34}),
                         indexCaseName);

// A table too large for one slot a bucket takes two: every key of four
// characters of the first two million, and as many that are not there.
TEST(PrefixTable, ALargeTableOfTwoSlotsABucketGivesEveryNode) {
    constexpr std::size_t Count = 2000000;
    const std::string letters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::string> passwords;
    for (std::size_t at = 0; at < Count; ++at) {
        std::string password(4, ' ');
        for (std::size_t place = 0, rest = at; place < 4; ++place, rest /= letters.size()) {
            password[3 - place] = letters[rest % letters.size()];
        }
        passwords.push_back(password);
    }
    const WantedOf wanted(passwords);
    const PrefixTable table = makePrefixTable(wanted.index, 4);
    ASSERT_EQ(table.bucketSlots, 2u);
    std::size_t passedFilter = 0;
    for (std::size_t row = 0; row < wanted.passwords.size(); ++row) {
        std::string password = wanted.passwords[row];
        ASSERT_EQ(prefixNode(table, prefixKey(password.data(), 4)), static_cast<std::int32_t>(row));
        password[0] = '!';
        ASSERT_EQ(prefixNode(table, prefixKey(password.data(), 4)), NoNode);
        passedFilter += filterMayHold(table, prefixKey(password.data(), 4)) ? 1 : 0;
    }
    // The filter, which lets every key of the table through, turns most others away.
    EXPECT_LT(passedFilter, wanted.passwords.size() / 4);
}

// The sweeps of each kernel set over the rows.
class WantedByKernels : public EveryKernelSet {};

// A sweep for no password at all finds nothing, whichever way it goes.
TEST_P(WantedByKernels, NoneWantedFindNothing) {
    const WantedOf wanted(std::vector<std::string>{});
    EXPECT_EQ(wantedFirst(wanted.index, 'a'), NoNode);
    EXPECT_EQ(wantedFirstTwo(wanted.index, 'a', 'b'), NoNode);
    EXPECT_EQ(wantedRowOf(wanted.index, "abcd"), NoNode);
    EXPECT_EQ(prefixCount(wanted.index, 3), 0u);
    EXPECT_EQ(prefixNode(makePrefixTable(wanted.index, 3), prefixKey("abc", 3)), NoNode);
    for (const engine::ComposerVariant variant :
         {engine::ComposerVariant::SimpleAllKeyboardCase, engine::ComposerVariant::AdvancedNumbersLettersCase}) {
        const SearchCombination combination{engine::RandomMethod::Lcg, variant, 8};
        for (std::int32_t way = 0; way < (engine::isSimpleVariant(variant) ? 2 : 5); ++way) {
            const PreparedSweep sweep = sweepGoing(kernels(), combination, wanted.index, way == 0, way + 1);
            SearchResult result;
            searchOnePiece(sweep, 4321, result);
            searchHeadlessStates(combination, wanted.index, result);
            EXPECT_TRUE(result.matches.empty()) << "way " << way;
        }
    }
}

// Passwords of the largest length are found at their start states, every
// way a sweep goes.
TEST_P(WantedByKernels, LargestLengthIsFoundEveryWay) {
    for (const engine::ComposerVariant variant :
         {engine::ComposerVariant::SimpleNumbers, engine::ComposerVariant::AdvancedAllKeyboardCase}) {
        for (std::int32_t way = 0; way < (engine::isSimpleVariant(variant) ? 2 : 5); ++way) {
            const SearchCombination combination{engine::RandomMethod::BitShift, variant, engine::MaxLength};
            EXPECT_EQ(pieceMismatch(kernels(), combination, 777, way == 0, way + 1, 3), "") << "way " << way;
        }
    }
}

// A Simple sweep in stream order that looks up five characters of a start
// at once, as it does for the largest lists, finds what one that looks up
// four finds, match for match: the engine's passwords of every third start
// of a piece, and passwords that share all but the last character with them.
TEST_P(WantedByKernels, FivePrefixCharactersFindWhatFourFind) {
    for (const engine::ComposerVariant variant :
         {engine::ComposerVariant::SimpleNumbers, engine::ComposerVariant::SimpleNumbersLettersCase,
          engine::ComposerVariant::SimpleAllKeyboardCase}) {
        for (const std::int32_t length : {4, 5, 6, 12, engine::MaxLength}) {
            const SearchCombination combination{engine::RandomMethod::Lcg, variant, length};
            const std::uint32_t piece = 1234;
            std::vector<std::string> passwords;
            std::size_t at = 0;
            for (const std::uint32_t start : startsOfPiece(combination, false, piece)) {
                if (at++ % 3 == 0) {
                    passwords.push_back(composeFromState(combination, start).text);
                    std::string near = passwords.back();
                    near.back() = near.back() == '0' ? '1' : '0';
                    passwords.push_back(near);
                }
            }
            const WantedOf wanted(passwords);
            SearchResult found[2];
            for (const std::size_t prefix : {std::size_t{4}, std::size_t{5}}) {
                const PreparedSweep sweep{combination, wanted.index, &kernels(), false,
                                          makeSimpleStreamTables(combination, wanted.index,
                                                                 std::min<std::size_t>(prefix, length)),
                                          {}};
                searchOnePiece(sweep, piece, found[prefix - 4]);
            }
            const auto key = [](const StartMatch& match) { return std::make_pair(match.startState, match.wanted); };
            ASSERT_GE(found[0].matches.size(), at / 3) << "length " << length;
            ASSERT_EQ(found[1].matches.size(), found[0].matches.size()) << "length " << length;
            for (std::size_t match = 0; match < found[0].matches.size(); ++match) {
                ASSERT_EQ(key(found[1].matches[match]), key(found[0].matches[match])) << "length " << length;
            }
        }
    }
}

// The characters looked up at once: five only for the largest lists, never
// more than the password has.
TEST(SimpleStreamTables, LookUpFiveCharactersOnlyForTheLargestLists) {
    EXPECT_EQ(tablePrefixOf(12, LongPrefixRows - 1), 4u);
    EXPECT_EQ(tablePrefixOf(12, LongPrefixRows), 5u);
    EXPECT_EQ(tablePrefixOf(4, LongPrefixRows), 4u);
    EXPECT_EQ(tablePrefixOf(5, LongPrefixRows), 5u);
}

INSTANTIATE_TEST_SUITE_P(KernelSets, WantedByKernels, testing::ValuesIn(AllKernelSets), KernelSetName());

}  // namespace

}  // namespace quorvel::search::internal
