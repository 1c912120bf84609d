#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/help.h"
#include "cli/option_table.h"

namespace quorvel::cli {
namespace {

// Two legal values of each option that takes one, for each command.
struct TwoValues {
    std::string_view option;
    std::string first;
    std::string second;
};

const TwoValues GenerateValues[] = {
    {"--method", "lcg", "bitshift"}, {"--mode", "advanced", "simple"}, {"--keys", "all", "numbers"},
    {"--length", "5", "6"},          {"--count", "2", "3"},            {"--tick", "1", "2"},
    {"--min-digits", "1", "2"},      {"--min-lower", "2", "1"},        {"--min-upper", "0", "3"},
    {"--min-symbols", "3", "0"},
};

// Those of passphrases, with --words beside them.
const TwoValues PassphraseValues[] = {
    {"--words", "5", "7"},
    {"--separator", "-", "."},
    {"--wordlist", "a.txt", "b.txt"},
};

// Those whose values add up, each with two values to add.
const TwoValues AddingValues[] = {
    {"--exclude", "ab", "cd"},
    {"--symbols", "!@", "#"},
    {"--characters", "ab", "cd"},
};

const TwoValues FindValues[] = {
    {"--method", "lcg", "bitshift"}, {"--mode", "advanced", "simple"}, {"--keys", "all", "numbers"},
    {"--positions", "1-2", "3"},     {"--node", "1/2", "2/3"},          {"--threads", "2", "3"},
};

const TwoValues MergeValues[] = {
    {"--merge", "2", "3"},
};

std::string excludedOf(const GenerateOptions& options) {
    std::string excluded;
    for (std::size_t byte = 0; byte < options.rules.excluded.size(); ++byte) {
        excluded += options.rules.excluded[byte] ? std::string(1, static_cast<char>(byte)) : "";
    }
    return excluded;
}

std::string chosenOf(const GenerateOptions& options) {
    std::string chosen;
    for (std::size_t byte = 0; byte < options.rules.chosen.size(); ++byte) {
        chosen += options.rules.chosen[byte] ? std::string(1, static_cast<char>(byte)) : "";
    }
    return chosen;
}

// What the options that add set: the characters left out, and those chosen.
std::string addedOf(const GenerateOptions& options) {
    return excludedOf(options) + "/" + chosenOf(options);
}

template <typename List>
bool listedIn(const List& list, std::string_view name) {
    return std::any_of(std::begin(list), std::end(list),
                       [&](const TwoValues& values) { return values.option == name; });
}

// Every option that takes a value keeps the last one given, as the table says,
// but those whose values add up.
TEST(OptionTable, EachOptionGivenTwiceKeepsTheLastValue) {
    for (const OptionEntry& option : optionTable()) {
        EXPECT_EQ(option.repetition, listedIn(AddingValues, option.name) ? Repetition::AddsTo : Repetition::LastWins)
            << option.name;
    }
    for (const TwoValues& values : PassphraseValues) {
        SCOPED_TRACE(std::string(values.option));
        const std::string option(values.option);
        const Result<GenerateOptions> twice =
            parseGenerateCommandLine({"--words", "4", option, values.first, option + "=" + values.second});
        const Result<GenerateOptions> once = parseGenerateCommandLine({"--words", "4", option, values.second});
        ASSERT_TRUE(twice && once);
        EXPECT_EQ(twice->passphrases.words, once->passphrases.words);
        EXPECT_EQ(twice->passphrases.separator, once->passphrases.separator);
        EXPECT_EQ(twice->passphrases.wordListFile, once->passphrases.wordListFile);
    }
    for (const TwoValues& values : GenerateValues) {
        SCOPED_TRACE(std::string(values.option));
        const std::string option(values.option);
        const Result<GenerateOptions> twice =
            parseGenerateCommandLine({option, values.first, option + "=" + values.second});
        const Result<GenerateOptions> once = parseGenerateCommandLine({option, values.second});
        ASSERT_TRUE(twice && once);
        EXPECT_EQ(twice->settings.mode, once->settings.mode);
        EXPECT_EQ(twice->settings.keySet, once->settings.keySet);
        EXPECT_EQ(twice->settings.length, once->settings.length);
        EXPECT_EQ(twice->settings.quantity, once->settings.quantity);
        EXPECT_EQ(twice->settings.method, once->settings.method);
        EXPECT_EQ(twice->tickCount, once->tickCount);
        EXPECT_EQ(excludedOf(*twice), excludedOf(*once));
        EXPECT_EQ(twice->rules.minimums, once->rules.minimums);
    }
    for (const TwoValues& values : FindValues) {
        SCOPED_TRACE(std::string(values.option));
        const std::string option(values.option);
        const Result<FindRequest> twice =
            parseFindCommandLine({"--find", option, values.first, option + "=" + values.second, "-"});
        const Result<FindRequest> once = parseFindCommandLine({"--find", option, values.second, "-"});
        ASSERT_TRUE(twice && once);
        EXPECT_EQ(twice->scope.methods, once->scope.methods);
        EXPECT_EQ(twice->scope.modes, once->scope.modes);
        EXPECT_EQ(twice->scope.keySets, once->scope.keySets);
        EXPECT_EQ(twice->scope.positions.first, once->scope.positions.first);
        EXPECT_EQ(twice->scope.positions.last, once->scope.positions.last);
        EXPECT_EQ(twice->scope.node.index, once->scope.node.index);
        EXPECT_EQ(twice->scope.node.count, once->scope.node.count);
        EXPECT_EQ(twice->threads, once->threads);
    }
    for (const TwoValues& values : MergeValues) {
        SCOPED_TRACE(std::string(values.option));
        const std::string option(values.option);
        const Result<MergeRequest> twice =
            parseMergeCommandLine({option, values.first, option + "=" + values.second, "list", "output"});
        const Result<MergeRequest> once = parseMergeCommandLine({option, values.second, "list", "output"});
        ASSERT_TRUE(twice && once);
        EXPECT_EQ(twice->nodes, once->nodes);
    }
    // The lists hold every option of the table that takes a value.
    for (const OptionEntry& option : optionTable()) {
        if (!takesValue(option)) {
            continue;
        }
        EXPECT_EQ(option.generate != nullptr, listedIn(GenerateValues, option.name) ||
                                                  listedIn(PassphraseValues, option.name) ||
                                                  listedIn(AddingValues, option.name))
            << option.name;
        EXPECT_EQ(option.find != nullptr, listedIn(FindValues, option.name)) << option.name;
        EXPECT_EQ(option.merge != nullptr, listedIn(MergeValues, option.name)) << option.name;
    }
}

// --exclude, --symbols and --characters given twice take the characters of
// both, also by a short form.
TEST(OptionTable, AnOptionThatAddsKeepsBothValues) {
    for (const TwoValues& values : AddingValues) {
        SCOPED_TRACE(std::string(values.option));
        const std::string option(values.option);
        const Result<GenerateOptions> twice =
            parseGenerateCommandLine({option, values.first, option + "=" + values.second});
        const Result<GenerateOptions> once = parseGenerateCommandLine({option, values.first + values.second});
        const Result<GenerateOptions> first = parseGenerateCommandLine({option, values.first});
        const Result<GenerateOptions> second = parseGenerateCommandLine({option, values.second});
        ASSERT_TRUE(twice && once && first && second);
        EXPECT_EQ(addedOf(*twice), addedOf(*once));
        EXPECT_NE(addedOf(*twice), addedOf(*first));
        EXPECT_NE(addedOf(*twice), addedOf(*second));
        for (const char letter : lettersOf(*findOption(option))) {
            const std::string shortForm{'-', letter};
            const Result<GenerateOptions> shortly =
                parseGenerateCommandLine({shortForm + values.first, shortForm, values.second});
            ASSERT_TRUE(shortly);
            EXPECT_EQ(addedOf(*shortly), addedOf(*once));
        }
    }
}

// The help names each option of the table on a line of the options, after
// its short forms ("  -x, -r, --exclude"); an option without a line of its own
// on the line of the one before it ("  --case, -A, --no-case").
TEST(OptionTable, TheHelpNamesEveryOption) {
    const std::string usage = usageText();
    for (const OptionEntry& option : optionTable()) {
        std::string named;
        for (const char letter : lettersOf(option)) {
            named += std::string("-") + letter + ", ";
        }
        named += option.name;
        const std::size_t at = usage.find((option.help == nullptr ? ", " : "\n  ") + named);
        EXPECT_NE(at, std::string::npos) << option.name;
        const std::size_t lineStart = usage.rfind('\n', at + 1);
        EXPECT_EQ(usage.substr(lineStart + 1, 3), "  -") << option.name;
    }
}

TEST(OptionTable, NamesFindEachOptionByItsLongOrShortName) {
    for (const OptionEntry& option : optionTable()) {
        EXPECT_EQ(findOption(option.name), &option);
        if (option.letter != 0) {
            EXPECT_EQ(findOption(std::string("-") + option.letter), &option);
        }
        for (const char letter : lettersOf(option)) {
            EXPECT_EQ(findOption(std::string("-") + letter), &option);
        }
    }
    EXPECT_EQ(findOption("--len"), nullptr);
    EXPECT_EQ(findOption("-j"), nullptr);
    EXPECT_EQ(findOption("--length=4"), nullptr);
    EXPECT_EQ(findOption("-"), nullptr);
    EXPECT_EQ(findOption("-LN"), nullptr);
}

// Each short letter names one option, its first letter is its own, and none
// is a letter that pwgen or keepassxc-cli use for something else.
TEST(OptionTable, ShortLettersAreTheirsOrThePeersForTheSameThing) {
    struct Letter {
        char letter;
        std::string_view option;
    };
    // Ours, with the peers' for the same thing: pwgen -A -N -r -B -1 -h,
    // keepassxc-cli generate -L -x -q -h, diceware -W -w; -d is xkcdpass's and
    // diceware's separator, which neither of the others uses.
    constexpr Letter Expected[] = {
        {'A', "--no-case"},   {'L', "--length"},   {'N', "--count"}, {'1', "--lines"},
        {'x', "--exclude"},   {'r', "--exclude"},  {'B', "--no-lookalikes"},
        {'W', "--words"},     {'d', "--separator"}, {'w', "--wordlist"},
        {'q', "--quiet"},     {'h', "--help"},     {'V', "--version"},
    };
    std::string letters;
    for (const OptionEntry& option : optionTable()) {
        const std::string own = lettersOf(option);
        letters += own;
        if (option.letter != 0) {
            EXPECT_EQ(own.front(), option.letter) << option.name;
        }
    }
    std::string expected;
    for (const Letter& letter : Expected) {
        expected += letter.letter;
        const OptionEntry* option = findOption(std::string("-") + letter.letter);
        ASSERT_NE(option, nullptr) << letter.letter;
        EXPECT_EQ(option->name, letter.option);
    }
    std::sort(letters.begin(), letters.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(letters, expected);
    for (const char other : std::string_view("lncsyUCe0vH")) {
        EXPECT_EQ(findOption(std::string("-") + other), nullptr) << other;
    }
}

// A peer's letter that quorvel-cli lacks points to what it likely meant,
// naming options that there are.
TEST(OptionTable, PeersLettersPointToOptions) {
    for (const char letter : std::string_view("lncsyUC0")) {
        const std::string_view hint = peerLetterHint(letter);
        ASSERT_FALSE(hint.empty()) << letter;
        for (std::size_t at = hint.find('-'); at != std::string_view::npos; at = hint.find('-', at + 1)) {
            const std::size_t end = hint.find_first_of(" ,;)", at);
            const std::string_view named = hint.substr(at, end - at);
            if (named.size() > 1 && (named[1] == '-' || named.size() == 2)) {
                EXPECT_NE(findOption(named), nullptr) << hint;
            }
            at = end == std::string_view::npos ? hint.size() - 1 : end;
        }
    }
    EXPECT_EQ(peerLetterHint('L'), "");
    EXPECT_EQ(peerLetterHint('j'), "");
}

}  // namespace
}  // namespace quorvel::cli
