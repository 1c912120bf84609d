#include <gtest/gtest.h>

#include <algorithm>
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
// past them, if `endless`, value n is n, else a request fails.
std::vector<std::vector<std::uint32_t>> scriptedRequests;
bool endless = false;
std::size_t requestsMade = 0;
std::vector<std::size_t> requestSizes;  // values each request asked for
std::uint32_t endlessValue = 0;

}  // namespace

// Stands in for the operating system's source in this test program.
Result<void> readSystemRandom(void* buffer, std::size_t size) {
    auto* values = static_cast<std::uint32_t*>(buffer);
    const std::size_t count = size / sizeof values[0];
    requestSizes.push_back(count);
    if (requestsMade < scriptedRequests.size()) {
        const std::vector<std::uint32_t>& script = scriptedRequests[requestsMade++];
        EXPECT_LE(script.size(), count);
        std::fill(values, values + count, 0u);
        std::copy(script.begin(), script.end(), values);
        return {};
    }
    ++requestsMade;
    if (!endless) {
        return systemFailure("no more values in this test");
    }
    for (std::size_t at = 0; at < count; ++at) {
        values[at] = endlessValue++;
    }
    return {};
}

namespace {

constexpr std::uint32_t ThreeEnds[] = {5, 9, 14};
const engine::WordList Three{"alphabetagamma", ThreeEnds};

// For three words 2147483646 and 2147483647 pick none; the top bit is dropped.
constexpr std::uint32_t Rejected = 0xfffffffe;
// Values the source hands out at a time (cli/system_method.cpp), the first
// time no more than the run is expected to draw.
constexpr std::size_t Block = 4096;

GenerateOptions passphrasesOf(std::int32_t words, std::string separator, std::int32_t count) {
    GenerateOptions options;
    options.passphrases = {words, std::move(separator), std::nullopt};
    options.settings.quantity = count;
    return options;
}

// What a stream hands to be written, piece by piece.
struct Written {
    std::vector<std::string> pieces;
    std::string whole() const {
        std::string text;
        for (const std::string& piece : pieces) {
            text += piece;
        }
        return text;
    }
};

StreamOutcome streamInto(Written& written, const GenerateOptions& options) {
    return streamPassphrases(Three, options, [&](const std::string& text) -> Result<void> {
        written.pieces.push_back(text);
        return {};
    });
}

class PassphraseStream : public testing::Test {
protected:
    void SetUp() override {
        scriptedRequests.clear();
        endless = false;
        requestsMade = 0;
        requestSizes.clear();
        endlessValue = 0;
    }
};

TEST_F(PassphraseStream, TakesOneValueAWordAndHandsTheWholeTextOver) {
    scriptedRequests = {{0, 1, 2, 3, 0x80000001, 5, 6, 7}};
    Written written;
    const StreamOutcome outcome = streamInto(written, passphrasesOf(4, "-", 2));
    EXPECT_FALSE(outcome.sourceFailure || outcome.writeFailure);
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(written.pieces, std::vector<std::string>{"alpha-beta-gamma-alpha\nbeta-gamma-alpha-beta\n"});
    EXPECT_EQ(requestSizes, std::vector<std::size_t>{8});
}

TEST_F(PassphraseStream, AsksTheSystemForNoMoreThanAShortRunDraws) {
    endless = true;
    Written written;
    const StreamOutcome outcome = streamInto(written, passphrasesOf(6, " ", 1));
    EXPECT_EQ(outcome.written, 1);
    EXPECT_EQ(written.whole(), "alpha beta gamma alpha beta gamma\n");
    EXPECT_EQ(requestSizes, std::vector<std::size_t>{6});
}

TEST_F(PassphraseStream, FetchesMoreWhenWordsAreDrawnAgain) {
    // The top bit dropped, Rejected ^ 0x80000000 is rejected all the same.
    scriptedRequests = {{1, Rejected ^ 0x80000000, 2, Rejected}, {0, 5}};
    Written written;
    const StreamOutcome outcome = streamInto(written, passphrasesOf(4, " ", 1));
    EXPECT_FALSE(outcome.sourceFailure || outcome.writeFailure);
    EXPECT_EQ(written.whole(), "beta gamma alpha gamma\n");
    EXPECT_EQ(requestSizes, (std::vector<std::size_t>{4, Block}));
}

TEST_F(PassphraseStream, WritesNothingWhenTheSourceFailsWithinTheDesktopsCount) {
    scriptedRequests = {std::vector<std::uint32_t>(4 * 60, Rejected)};
    Written written;
    const StreamOutcome outcome = streamInto(written, passphrasesOf(4, " ", 60));
    ASSERT_TRUE(outcome.sourceFailure);
    EXPECT_EQ(outcome.sourceFailure->cause, Failure::Cause::System);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_TRUE(written.pieces.empty());
}

TEST_F(PassphraseStream, BeyondTheDesktopsCountWritesTheWholeOnesBeforeAFailure) {
    // The first block's values all pick words; the second request fails.
    scriptedRequests = {std::vector<std::uint32_t>(Block, 2)};
    Written written;
    const StreamOutcome outcome = streamInto(written, passphrasesOf(5, "+", 2000));
    ASSERT_TRUE(outcome.sourceFailure);
    const std::int64_t whole = Block / 5;
    EXPECT_EQ(outcome.written, whole);
    std::string expected;
    for (std::int64_t made = 0; made < whole; ++made) {
        expected += "gamma+gamma+gamma+gamma+gamma\n";
    }
    EXPECT_EQ(written.whole(), expected);
}

TEST_F(PassphraseStream, ManyAreWrittenInPiecesOfWholeLines) {
    endless = true;
    Written written;
    const std::int32_t count = 100000;
    const StreamOutcome outcome = streamInto(written, passphrasesOf(4, " ", count));
    EXPECT_FALSE(outcome.sourceFailure || outcome.writeFailure);
    EXPECT_EQ(outcome.written, count);
    ASSERT_GT(written.pieces.size(), 10u);
    for (const std::string& piece : written.pieces) {
        EXPECT_LT(piece.size(), 64u * 1024 + 64);
        EXPECT_EQ(piece.back(), '\n');
    }
    // Value n picks word n mod 3, for the values below the last whole round.
    const std::string text = written.whole();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), count);
    EXPECT_TRUE(text.starts_with("alpha beta gamma alpha\nbeta gamma alpha beta\ngamma alpha beta gamma\n"));
}

TEST_F(PassphraseStream, AWriteThatFailsStopsTheStream) {
    endless = true;
    std::size_t calls = 0;
    const StreamOutcome outcome =
        streamPassphrases(Three, passphrasesOf(4, " ", 100000), [&](const std::string&) -> Result<void> {
            ++calls;
            return systemFailure("the disk is full in this test");
        });
    ASSERT_TRUE(outcome.writeFailure);
    EXPECT_EQ(outcome.writeFailure->message, "the disk is full in this test");
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(calls, 1u);
}

}  // namespace

}  // namespace quorvel::cli
