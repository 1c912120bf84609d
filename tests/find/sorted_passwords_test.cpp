#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "find/password_list.h"
#include "find/plan.h"
#include "find/sorted_passwords.h"
#include "find/worker_pool.h"
#include "search/search.h"

namespace quorvel::find {
namespace {

// A list, as the plain code would keep it: each length's distinct passwords
// sorted, and each password's place, where it first stands among the
// distinct ones.
struct PlainSort {
    std::vector<std::vector<std::string>> byLength;
    std::map<std::string, std::uint32_t> places;
    std::vector<std::string> inOrder;
};

PlainSort plainSortOf(const std::vector<std::string>& passwords) {
    PlainSort plain;
    plain.byLength.resize(static_cast<std::size_t>(engine::MaxLength) + 1);
    for (const std::string& password : passwords) {
        if (plain.places.emplace(password, static_cast<std::uint32_t>(plain.inOrder.size())).second) {
            plain.inOrder.push_back(password);
            plain.byLength[password.size()].push_back(password);
        }
    }
    for (std::vector<std::string>& group : plain.byLength) {
        std::sort(group.begin(), group.end());
    }
    return plain;
}

struct ListCase {
    const char* name;
    std::size_t count;
    std::size_t shortest;
    std::size_t longest;
    std::size_t sharedFront;  // characters of only two kinds at the front
    std::size_t kinds;        // of the others
    std::size_t repeatEvery;  // every so many a password listed before; 0 for none
};

std::vector<std::string> listOfCase(const ListCase& listCase) {
    std::mt19937 random(static_cast<std::uint32_t>(listCase.count + listCase.longest));
    std::vector<std::string> passwords;
    for (std::size_t made = 0; made < listCase.count; ++made) {
        if (listCase.repeatEvery != 0 && made % listCase.repeatEvery == listCase.repeatEvery - 1) {
            passwords.push_back(passwords[random() % passwords.size()]);
            continue;
        }
        const std::size_t length = listCase.shortest + random() % (listCase.longest - listCase.shortest + 1);
        std::string password;
        for (std::size_t place = 0; place < length; ++place) {
            password += place < listCase.sharedFront ? static_cast<char>('a' + random() % 2)
                                                     : static_cast<char>(' ' + random() % listCase.kinds);
        }
        passwords.push_back(password);
    }
    return passwords;
}

class SortedList : public testing::TestWithParam<ListCase> {};

// Bit for bit the plain sort: the rows of each length, their places, and the
// places in order; whatever the buckets the sort splits the list into.
TEST_P(SortedList, IsThePlainSortWithFirstPlaces) {
    const std::vector<std::string> passwords = listOfCase(GetParam());
    const PlainSort plain = plainSortOf(passwords);
    WorkerPool pool(3);
    const SortedPasswords sorted = sortPasswords(listOf(passwords), pool);
    ASSERT_EQ(sorted.count, plain.inOrder.size());
    ASSERT_EQ(sorted.groups.size(), plain.byLength.size());
    for (std::size_t length = 0; length < sorted.groups.size(); ++length) {
        const PasswordGroup& group = sorted.groups[length];
        ASSERT_EQ(group.length, length);
        ASSERT_EQ(group.count, plain.byLength[length].size()) << "length " << length;
        const search::PasswordRows rows = group.rows();
        for (std::size_t row = 0; row < group.count; ++row) {
            ASSERT_EQ(rows[row], plain.byLength[length][row]);
            ASSERT_EQ(group.placeOf(row), plain.places.at(plain.byLength[length][row]));
        }
    }
    std::vector<std::string> inOrder;
    forEachInPlaceOrder(sorted, [&](std::uint32_t place, std::string_view password) {
        ASSERT_EQ(place, inOrder.size());
        inOrder.emplace_back(password);
    });
    EXPECT_EQ(inOrder, plain.inOrder);
}

std::string listCaseName(const testing::TestParamInfo<ListCase>& info) {
    return info.param.name;
}

// SortedAtOnce is 16,384: the longer lists are split, by their first
// character or, where the front is shared, by a later one.
INSTANTIATE_TEST_SUITE_P(
    Lists, SortedList,
    testing::Values(ListCase{"Empty", 0, 4, 4, 0, 95, 0}, ListCase{"One", 1, 34, 34, 0, 95, 0},
                    ListCase{"EveryLengthWithRepeats", 3000, 4, 34, 0, 95, 3},
                    ListCase{"SplitAtTheFront", 60000, 6, 7, 0, 95, 0},
                    ListCase{"SplitPastASharedFront", 60000, 10, 10, 9, 3, 5},
                    ListCase{"LongestSharingTheirSortKey", 40000, 34, 34, 12, 2, 7}),
    listCaseName);

// One password listed again and again, past what is sorted at once, among
// others: it is kept once, at the place where it first stands.
TEST(SortedPasswords, APasswordListedOverAndOverIsKeptAtItsFirstPlace) {
    std::vector<std::string> passwords{"zzzz9999", "abcdefgh"};
    passwords.insert(passwords.end(), 40000, "abcdefgh");
    passwords.push_back("zzzz0000");
    passwords.insert(passwords.end(), 30000, "zzzz9999");
    WorkerPool pool(2);
    const SortedPasswords sorted = sortPasswords(listOf(passwords), pool);
    const PasswordGroup& group = sorted.groups[8];
    ASSERT_EQ(group.count, 3u);
    EXPECT_EQ(group.rows()[0], "abcdefgh");
    EXPECT_EQ(group.placeOf(0), 1u);
    EXPECT_EQ(group.rows()[1], "zzzz0000");
    EXPECT_EQ(group.placeOf(1), 2u);
    EXPECT_EQ(group.rows()[2], "zzzz9999");
    EXPECT_EQ(group.placeOf(2), 0u);
}

// Each sweep's passwords are those of its length that its variant could
// make, sorted, with their places; both methods share what each variant could make.
TEST(SweepPasswords, AreWhatTheVariantCouldMakeOfTheLength) {
    const std::vector<std::string> passwords =
        listOfCase({"Mixed", 5000, 4, 9, 0, 95, 4});
    const PlainSort plain = plainSortOf(passwords);
    FindScope scope;
    scope.methods = {engine::RandomMethod::Lcg, engine::RandomMethod::BitShift};
    scope.modes = {engine::GenerationMode::Simple, engine::GenerationMode::Advanced};
    scope.keySets = {engine::KeySet::AllKeyboard, engine::KeySet::NumbersOnly, engine::KeySet::LettersOnly,
                     engine::KeySet::NumbersAndLetters};
    scope.caseOptions = {engine::CaseOption::CaseSensitive, engine::CaseOption::NotCaseSensitive};
    WorkerPool pool;
    const FindPlan plan = planFind(scope, listOf(passwords), pool);
    ASSERT_FALSE(plan.sweeps.empty());
    std::size_t partial = 0;
    for (const PlannedSweep& sweep : plan.sweeps) {
        std::vector<std::string> fitting;
        for (const std::string& password : plain.byLength[static_cast<std::size_t>(sweep.combination.length)]) {
            if (search::variantCouldMake(sweep.combination.variant, password)) {
                fitting.push_back(password);
            }
        }
        const SweepPasswords swept(plan, sweep);
        const search::PasswordRows& rows = swept.wanted().passwords();
        ASSERT_EQ(rows.count, fitting.size());
        for (std::size_t row = 0; row < rows.count; ++row) {
            ASSERT_EQ(rows[row], fitting[row]);
            ASSERT_EQ(swept.placeOf(static_cast<std::uint32_t>(row)), plain.places.at(fitting[row]));
        }
        partial += fitting.size() < plain.byLength[static_cast<std::size_t>(sweep.combination.length)].size() ? 1 : 0;
        const PasswordFit& fit = plan.fits[sweep.fit];
        EXPECT_EQ(fit.variant, sweep.combination.variant);
        EXPECT_EQ(fit.length, static_cast<std::size_t>(sweep.combination.length));
    }
    EXPECT_GT(partial, 0u);
    EXPECT_EQ(plan.sweeps.size(), 2 * plan.fits.size());
}

}  // namespace
}  // namespace quorvel::find
