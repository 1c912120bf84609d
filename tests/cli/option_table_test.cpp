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
    {"--exclude", "ab", "cd"},       {"--min-digits", "1", "2"},       {"--min-lower", "2", "1"},
    {"--min-upper", "0", "3"},       {"--min-symbols", "3", "0"},
};

// Those whose values add up, each with two values to add.
const TwoValues AddingValues[] = {
    {"--symbols", "!@", "#"},
    {"--characters", "ab", "cd"},
};

const TwoValues FindValues[] = {
    {"--method", "lcg", "bitshift"}, {"--mode", "advanced", "simple"}, {"--keys", "all", "numbers"},
    {"--positions", "1-2", "3"},     {"--node", "1/2", "2/3"},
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

template <typename List>
bool listedIn(const List& list, std::string_view name) {
    return std::any_of(std::begin(list), std::end(list), [&](const TwoValues& values) { return values.option == name; });
}

// Every option that takes a value keeps the last one given, as the table says,
// but those whose values add up.
TEST(OptionTable, EachOptionGivenTwiceKeepsTheLastValue) {
    for (const OptionEntry& option : optionTable()) {
        EXPECT_EQ(option.repetition, listedIn(AddingValues, option.name) ? Repetition::AddsTo : Repetition::LastWins)
            << option.name;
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
    }
    // The lists hold every option of the table that takes a value.
    for (const OptionEntry& option : optionTable()) {
        if (!takesValue(option)) {
            continue;
        }
        EXPECT_EQ(option.generate != nullptr,
                  listedIn(GenerateValues, option.name) || listedIn(AddingValues, option.name))
            << option.name;
        EXPECT_EQ(option.find != nullptr, listedIn(FindValues, option.name)) << option.name;
    }
}

// --symbols and --characters given twice take the characters of both.
TEST(OptionTable, OptionsThatAddTakeEveryValueGiven) {
    for (const TwoValues& values : AddingValues) {
        SCOPED_TRACE(std::string(values.option));
        const std::string option(values.option);
        const Result<GenerateOptions> twice =
            parseGenerateCommandLine({option, values.first, option + "=" + values.second});
        const Result<GenerateOptions> once = parseGenerateCommandLine({option, values.first + values.second});
        const Result<GenerateOptions> first = parseGenerateCommandLine({option, values.first});
        ASSERT_TRUE(twice && once && first);
        EXPECT_EQ(chosenOf(*twice), chosenOf(*once));
        EXPECT_NE(chosenOf(*twice), chosenOf(*first));
    }
}

// The help names each option of the table at the start of a line, with its
// short form.
TEST(OptionTable, TheHelpNamesEveryOption) {
    const std::string usage = usageText();
    for (const OptionEntry& option : optionTable()) {
        std::string named(option.name);
        if (option.letter != 0) {
            named = std::string("  -") + option.letter + ", " + named;
        }
        EXPECT_NE(usage.find(named), std::string::npos) << option.name;
    }
}

TEST(OptionTable, NamesFindEachOptionByItsLongOrShortName) {
    for (const OptionEntry& option : optionTable()) {
        EXPECT_EQ(findOption(option.name), &option);
        if (option.letter != 0) {
            EXPECT_EQ(findOption(std::string("-") + option.letter), &option);
        }
    }
    EXPECT_EQ(findOption("--len"), nullptr);
    EXPECT_EQ(findOption("-x"), nullptr);
    EXPECT_EQ(findOption("--length=4"), nullptr);
}

}  // namespace
}  // namespace quorvel::cli
