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
    {"--exclude", "ab", "cd"},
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

// Every option that takes a value keeps the last one given, as the table says.
TEST(OptionTable, EachOptionGivenTwiceKeepsTheLastValue) {
    for (const OptionEntry& option : optionTable()) {
        EXPECT_EQ(option.repetition, Repetition::LastWins) << option.name;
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
    // The lists above hold every option of the table that takes a value.
    for (const OptionEntry& option : optionTable()) {
        if (!takesValue(option)) {
            continue;
        }
        const auto listed = [&](const auto& list) {
            return std::any_of(std::begin(list), std::end(list),
                               [&](const TwoValues& values) { return values.option == option.name; });
        };
        EXPECT_EQ(option.generate != nullptr, listed(GenerateValues)) << option.name;
        EXPECT_EQ(option.find != nullptr, listed(FindValues)) << option.name;
        EXPECT_EQ(option.merge != nullptr, listed(MergeValues)) << option.name;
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
