#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/find_format.h"
#include "cli/fingerprint.h"
#include "find/plan.h"
#include "find/sorted_passwords.h"

namespace quorvel::cli {
namespace {

std::uint64_t fingerprintOf(const std::vector<std::string_view>& pieces) {
    Fingerprint fingerprint;
    for (const std::string_view piece : pieces) {
        fingerprint.add(piece);
    }
    return fingerprint.value();
}

// The same bytes give the same fingerprint however they are cut, and a byte
// more, less or changed another one.
TEST(Fingerprint, DependsOnTheBytesAloneAndOnEachOfThem) {
    const std::string text = "0123456789abcdefghijklmnopqrstuvwxyz\tlcg\tsimple\n";
    const std::uint64_t whole = fingerprintOf({text});
    for (std::size_t first = 0; first <= text.size(); ++first) {
        for (std::size_t second = first; second <= text.size(); ++second) {
            const std::string_view view(text);
            ASSERT_EQ(fingerprintOf({view.substr(0, first), view.substr(first, second - first), view.substr(second)}),
                      whole)
                << first << " " << second;
        }
    }
    std::vector<std::uint64_t> others{whole, fingerprintOf({}), fingerprintOf({text + "\n"}),
                                      fingerprintOf({text.substr(1)}), fingerprintOf({std::string(8, '\0')}),
                                      fingerprintOf({std::string(9, '\0')})};
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string changed = text;
        changed[at] ^= 1;
        others.push_back(fingerprintOf({changed}));
    }
    std::sort(others.begin(), others.end());
    EXPECT_EQ(std::adjacent_find(others.begin(), others.end()), others.end());
    // The same on every platform.
    EXPECT_EQ(hexadecimal(fingerprintOf({"quorvel"})).size(), 16u);
    EXPECT_EQ(hexadecimal(0x0123456789abcdef), "0123456789abcdef");
}

// The list as a plan holds it: each password once, sorted, with its place.
find::SortedPasswords sortedOf(const std::vector<std::string>& list) {
    find::WorkerPool pool(1);
    return find::sortPasswords(find::listOf(list), pool);
}

find::FindScope scopeOf(const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"--find"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.emplace_back("-");
    const Result<FindRequest> request = parseFindCommandLine(arguments);
    EXPECT_TRUE(request) << request.failure().message;
    return request->scope;
}

NodeEnding endingOf(const std::vector<std::string>& options) {
    NodeEnding ending;
    ending.scope = scopeOf(options);
    ending.passwords = 41;
    ending.combinations = 3;
    ending.matches = 123456789012;
    ending.lines = 2460;
    ending.foundOutside = 2;
    ending.search = 0xfedcba9876543210;
    ending.content = 0x0123456789abcdef;
    return ending;
}

// A node's last line, read again, says what it was written from; its options
// are those that narrow the search, in the command line's words.
TEST(NodeEnding, ReadsAgainWhatWasWritten) {
    const std::vector<std::vector<std::string>> optionSets{
        {"--node", "3/8"},
        {"--node", "1/2", "--method", "bitshift", "--mode", "advanced", "--keys", "numbers-letters", "--no-case"},
        {"--node", "65536/65536", "--case", "--positions", "5-5"},
    };
    const std::vector<std::string> lines{
        "quorvel-cli --find --node 3/8: whole; 41 password(s), 3 combination(s), 123456789012 matches, 2460 line(s), "
        "2 found outside the positions; search fedcba9876543210, lines 0123456789abcdef\n",
        "quorvel-cli --find --node 1/2 --method bitshift --mode advanced --keys numbers-letters --no-case: whole; 41 "
        "password(s), 3 combination(s), 123456789012 matches, 2460 line(s), 2 found outside the positions; search "
        "fedcba9876543210, lines 0123456789abcdef\n",
        "quorvel-cli --find --node 65536/65536 --case --positions 5-5: whole; 41 password(s), 3 combination(s), "
        "123456789012 matches, 2460 line(s), 2 found outside the positions; search fedcba9876543210, lines "
        "0123456789abcdef\n",
    };
    for (std::size_t at = 0; at < optionSets.size(); ++at) {
        const NodeEnding ending = endingOf(optionSets[at]);
        const std::string line = nodeEndingLine(ending);
        EXPECT_EQ(line, lines[at]);
        EXPECT_EQ(line.find('\t'), std::string::npos);
        const std::optional<NodeEnding> read = nodeEndingOf(std::string_view(line).substr(0, line.size() - 1));
        ASSERT_TRUE(read) << line;
        EXPECT_EQ(nodeEndingLine(*read), line);
        EXPECT_EQ(read->scope.node.index, ending.scope.node.index);
        EXPECT_EQ(read->scope.node.count, ending.scope.node.count);
        EXPECT_EQ(read->scope.methods, ending.scope.methods);
        EXPECT_EQ(read->scope.modes, ending.scope.modes);
        EXPECT_EQ(read->scope.keySets, ending.scope.keySets);
        EXPECT_EQ(read->scope.caseOptions, ending.scope.caseOptions);
        EXPECT_EQ(read->scope.positions.first, ending.scope.positions.first);
        EXPECT_EQ(read->search, ending.search);
        EXPECT_EQ(read->content, ending.content);
        EXPECT_EQ(read->matches, ending.matches);
    }
}

// Only the one way of writing it is a node's last line.
TEST(NodeEnding, ReadsNoOtherLine) {
    const std::string line = nodeEndingLine(endingOf({"--node", "3/8", "--mode", "simple"}));
    const std::string_view whole(line.data(), line.size() - 1);
    ASSERT_TRUE(nodeEndingOf(whole));
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string changed(whole);
        changed.replace(changed.find(from), from.size(), to);
        return changed;
    };
    const std::vector<std::string> others{
        std::string(whole.substr(0, whole.size() - 1)),
        std::string(whole).append(" "),
        std::string(" ").append(whole),
        replaced("--mode simple", "--mode=simple"),
        replaced("--mode simple", "--mode simple --mode simple"),
        replaced("--node 3/8", "--node 9/8"),
        replaced("--node 3/8", "--node 3/1"),
        replaced(" --mode simple", " --threads 2"),
        replaced(" --mode simple", " --quiet"),
        replaced("41 password(s)", "041 password(s)"),
        replaced("41 password(s)", "-41 password(s)"),
        replaced("3 combination(s)", "3 combinations"),
        replaced("search fedcba9876543210", "search FEDCBA9876543210"),
        replaced("lines 0123456789abcdef", "lines 123456789abcdef"),
        replaced("quorvel-cli --find", "quorvel-cli  --find"),
        "zzzz\tlcg\tsimple\tall\tcase\t1\t1",
    };
    for (const std::string& other : others) {
        EXPECT_FALSE(nodeEndingOf(other)) << other;
    }
}

// The search's fingerprint changes with the list, its order, the options and
// the number of nodes, but not with the node.
TEST(NodeEnding, SearchFingerprintTellsSearchesApart) {
    const std::vector<std::string> list{"abcdefgh", "12345678"};
    const std::uint64_t search = searchFingerprint(sortedOf(list), scopeOf({"--node", "1/4"}));
    EXPECT_EQ(searchFingerprint(sortedOf(list), scopeOf({"--node", "3/4"})), search);
    EXPECT_NE(searchFingerprint(sortedOf(list), scopeOf({"--node", "1/5"})), search);
    EXPECT_NE(searchFingerprint(sortedOf(list), scopeOf({"--node", "1/4", "--mode", "simple"})), search);
    EXPECT_NE(searchFingerprint(sortedOf(list), scopeOf({"--node", "1/4", "--positions", "1-59"})), search);
    EXPECT_NE(searchFingerprint(sortedOf({"12345678", "abcdefgh"}), scopeOf({"--node", "1/4"})), search);
    EXPECT_NE(searchFingerprint(sortedOf({"abcdefgh12345678"}), scopeOf({"--node", "1/4"})), search);
    EXPECT_NE(searchFingerprint(sortedOf({"abcdefgh"}), scopeOf({"--node", "1/4"})), search);
    // In the list's order, whatever the sorted order, each password once at its first place.
    EXPECT_EQ(searchFingerprint(sortedOf({"abcdefgh", "12345678", "abcdefgh"}), scopeOf({"--node", "1/4"})), search);
}

// A match line reads again as the match it was written from; a line of
// another form reads as none.
TEST(MatchLine, ReadsAgainWhatWasWritten) {
    const search::SearchCombination combination{engine::RandomMethod::BitShift,
                                                engine::ComposerVariant::AdvancedNumbersLettersCase, 9};
    const std::string password = "a1B2c3D4e";
    const std::vector<search::TickPosition> pairs{{0, 1}, {4294967295u, 60}, {123456, 7}};
    std::string lines;
    appendMatchLines({password, combination, 5, pairs}, lines);
    std::size_t start = 0;
    for (const search::TickPosition& pair : pairs) {
        const std::size_t end = lines.find('\n', start);
        const std::optional<MatchLine> read = matchLineOf(std::string_view(lines).substr(start, end - start));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->password, password);
        EXPECT_EQ(read->combination.method, combination.method);
        EXPECT_EQ(read->combination.variant, combination.variant);
        EXPECT_EQ(read->combination.length, combination.length);
        EXPECT_EQ(read->pair.tick, pair.tick);
        EXPECT_EQ(read->pair.position, pair.position);
        start = end + 1;
    }
    for (const std::string_view other :
         {"a1B2c3D4e\tnot found", "a1B2c3D4e\tbitshift\tadvanced\tnumbers-letters\tcase\t1\t61",
          "a1B2c3D4e\tbitshift\tadvanced\tnumbers-letters\tcase\t4294967296\t1",
          "a1B2c3D4e\tsystem\tadvanced\tnumbers-letters\tcase\t1\t1",
          "a1B2c3D4e\tbitshift\tadvanced\tnumbers\tcase\t1\t1",
          "a1B2c3D4e\tbitshift\tadvanced\tnumbers-letters\tcase\t1\t1\t1"}) {
        EXPECT_FALSE(matchLineOf(other)) << other;
    }
    const find::PositionRange positions{2, 60};
    EXPECT_EQ(foundOutsideLine(password, positions), "a1B2c3D4e\tfound outside positions 2-60\n");
    EXPECT_EQ(passwordFoundOutside("a1B2c3D4e\tfound outside positions 2-60", positions), password);
    EXPECT_FALSE(passwordFoundOutside("a1B2c3D4e\tfound outside positions 2-59", positions));
    EXPECT_FALSE(matchLineOf("a1B2c3D4e\tfound outside positions 2-60"));
}

}  // namespace
}  // namespace quorvel::cli
