#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/passphrases.h"
#include "cli/system/random_source.h"

namespace quorvel::cli {

namespace {

// The values that each request to the system's source hands out, in order;
// a request beyond them fails.
std::vector<std::vector<std::uint32_t>> scriptedRequests;
std::size_t requestsMade = 0;

}  // namespace

// Stands in for the operating system's source in this test program.
Result<void> readSystemRandom(void* buffer, std::size_t size) {
    if (requestsMade == scriptedRequests.size()) {
        ++requestsMade;
        return systemFailure("no more values in this test");
    }
    const std::vector<std::uint32_t>& values = scriptedRequests[requestsMade++];
    EXPECT_EQ(size, values.size() * sizeof values[0]);
    std::memcpy(buffer, values.data(), std::min(size, values.size() * sizeof values[0]));
    return {};
}

namespace {

constexpr std::uint32_t ThreeEnds[] = {5, 9, 14};
const engine::WordList Three{"alphabetagamma", ThreeEnds};

// For three words 2147483646 and 2147483647 pick none; the top bit is dropped.
constexpr std::uint32_t Rejected = 0xfffffffe;

PassphraseOptions fourWords(std::string separator) {
    return {4, std::move(separator), std::nullopt};
}

class PassphraseText : public testing::Test {
protected:
    void SetUp() override {
        scriptedRequests.clear();
        requestsMade = 0;
    }
};

TEST_F(PassphraseText, TakesOneValueAWordFromOneRequest) {
    scriptedRequests = {{0, 1, 2, 3, 0x80000001, 5, 6, 7}};
    const Result<std::string> text = passphraseText(Three, fourWords("-"), 2);
    ASSERT_TRUE(text) << text.failure().message;
    EXPECT_EQ(*text, "alpha-beta-gamma-alpha\nbeta-gamma-alpha-beta\n");
    EXPECT_EQ(requestsMade, 1u);
}

TEST_F(PassphraseText, FetchesAsManyAgainWhenWordsAreDrawnAgain) {
    scriptedRequests = {{0, Rejected, 1, 2, 0x7fffffff, 0, 1, 2}, {2, 2, 1, 1, 0, 0, 0, 0}};
    const Result<std::string> text = passphraseText(Three, fourWords(" "), 2);
    ASSERT_TRUE(text) << text.failure().message;
    // The first request's values first, then the second's.
    EXPECT_EQ(*text, "alpha beta gamma alpha\nbeta gamma gamma gamma\n");
    EXPECT_EQ(requestsMade, 2u);
}

TEST_F(PassphraseText, FailsWhenTheSourceFails) {
    scriptedRequests = {{Rejected, 0, 0, 0}};
    const Result<std::string> text = passphraseText(Three, fourWords(" "), 1);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.failure().cause, Failure::Cause::System);
    EXPECT_EQ(requestsMade, 2u);
}

}  // namespace

}  // namespace quorvel::cli
