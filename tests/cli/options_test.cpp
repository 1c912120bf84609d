#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "options.h"

namespace {

std::string joined(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) {
            line += ' ';
        }
        line.append(1, '\'').append(argument).append(1, '\'');
    }
    return line.empty() ? "no arguments" : line;
}

GeneratorSettings withChanges(void (*change)(GeneratorSettings&)) {
    GeneratorSettings settings = StartSettings;
    change(settings);
    return settings;
}

struct GoodCase {
    std::vector<std::string> arguments;
    GeneratorSettings settings;
    std::optional<std::uint32_t> tickCount;
    bool onePerLine;
};

std::ostream& operator<<(std::ostream& out, const GoodCase& known) {
    return out << joined(known.arguments);
}

class GoodCommandLines : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLines, SetTheOptions) {
    const GoodCase& known = GetParam();
    const CliOptions options = parseCommandLine(known.arguments);
    ASSERT_EQ(options.action, CliAction::Generate) << options.error;
    EXPECT_EQ(options.settings.mode, known.settings.mode);
    EXPECT_EQ(options.settings.keySet, known.settings.keySet);
    EXPECT_EQ(options.settings.length, known.settings.length);
    EXPECT_EQ(options.settings.caseOption, known.settings.caseOption);
    EXPECT_EQ(options.settings.quantity, known.settings.quantity);
    EXPECT_EQ(options.settings.method, known.settings.method);
    EXPECT_EQ(options.tickCount, known.tickCount);
    EXPECT_EQ(options.onePerLine, known.onePerLine);
}

const GoodCase GoodCases[] = {
    {{}, StartSettings, std::nullopt, false},
    {{"--tick", "1000"}, StartSettings, 1000u, false},
    {{"--tick=0"}, StartSettings, 0u, false},
    {{"--tick", "4294967295"}, StartSettings, 4294967295u, false},
    {{"--length=12"}, withChanges([](GeneratorSettings& s) { s.length = 12; }), std::nullopt, false},
    {{"--length", "34"}, withChanges([](GeneratorSettings& s) { s.length = 34; }), std::nullopt, false},
    {{"--length", "30"}, withChanges([](GeneratorSettings& s) { s.length = 30; }), std::nullopt, false},
    {{"--count", "60"}, withChanges([](GeneratorSettings& s) { s.quantity = 60; }), std::nullopt, false},
    {{"--count=3"}, withChanges([](GeneratorSettings& s) { s.quantity = 3; }), std::nullopt, false},
    {{"--method", "bitshift"}, withChanges([](GeneratorSettings& s) { s.method = RandomMethod::BitShift; }),
     std::nullopt, false},
    {{"--method=lcg"}, StartSettings, std::nullopt, false},
    {{"--mode", "simple"}, withChanges([](GeneratorSettings& s) { s.mode = GenerationMode::Simple; }), std::nullopt,
     false},
    {{"--keys", "all"}, withChanges([](GeneratorSettings& s) { s.keySet = KeySet::AllKeyboard; }), std::nullopt,
     false},
    {{"--keys", "numbers"}, withChanges([](GeneratorSettings& s) { s.keySet = KeySet::NumbersOnly; }), std::nullopt,
     false},
    {{"--keys=letters"}, withChanges([](GeneratorSettings& s) { s.keySet = KeySet::LettersOnly; }), std::nullopt,
     false},
    {{"--keys", "numbers-letters"}, StartSettings, std::nullopt, false},
    {{"--case"}, withChanges([](GeneratorSettings& s) { s.caseOption = CaseOption::CaseSensitive; }), std::nullopt,
     false},
    {{"--lines"}, StartSettings, std::nullopt, true},
    // The last of a repeated option counts.
    {{"--length", "5", "--length", "6"}, withChanges([](GeneratorSettings& s) { s.length = 6; }), std::nullopt,
     false},
    {{"--mode", "simple", "--keys", "letters", "--case", "--length", "20", "--count", "56", "--method", "bitshift",
      "--tick", "77", "--lines"},
     withChanges([](GeneratorSettings& s) {
         s = {GenerationMode::Simple, KeySet::LettersOnly, 20, CaseOption::CaseSensitive, 56, RandomMethod::BitShift};
     }),
     77u, true},
};

INSTANTIATE_TEST_SUITE_P(Table, GoodCommandLines, testing::ValuesIn(GoodCases));

TEST(CommandLine, EveryLegalLengthAndQuantityIsTaken) {
    for (const std::int32_t length : LegalLengths) {
        const CliOptions options = parseCommandLine({"--length", std::to_string(length)});
        EXPECT_EQ(options.action, CliAction::Generate) << length;
        EXPECT_EQ(options.settings.length, length);
    }
    for (const std::int32_t quantity : LegalQuantities) {
        const CliOptions options = parseCommandLine({"--count", std::to_string(quantity)});
        EXPECT_EQ(options.action, CliAction::Generate) << quantity;
        EXPECT_EQ(options.settings.quantity, quantity);
    }
}

TEST(CommandLine, HelpAndVersionStopTheParse) {
    EXPECT_EQ(parseCommandLine({"--help"}).action, CliAction::ShowHelp);
    EXPECT_EQ(parseCommandLine({"--version"}).action, CliAction::ShowVersion);
    EXPECT_EQ(parseCommandLine({"--length", "12", "--help", "--bogus"}).action, CliAction::ShowHelp);
}

struct BadCase {
    std::vector<std::string> arguments;
    const char* legal;  // what the message must name
};

std::ostream& operator<<(std::ostream& out, const BadCase& known) {
    return out << joined(known.arguments);
}

class BadCommandLines : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, FailWithOneLineNamingWhatIsLegal) {
    const BadCase& known = GetParam();
    const CliOptions options = parseCommandLine(known.arguments);
    ASSERT_EQ(options.action, CliAction::Fail);
    EXPECT_NE(options.error.find(known.legal), std::string::npos) << options.error;
    EXPECT_EQ(options.error.find('\n'), std::string::npos) << options.error;
}

constexpr const char* Lengths = "4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 30 34";
constexpr const char* Quantities = "2 3 4 6 8 10 12 14 16 18 20 22 24 28 30 32 34 36 38 40 42 46 50 54 56 60";
constexpr const char* Ticks = "0 to 4294967295";
constexpr const char* Options = "--method --mode --keys --case --length --count --tick --lines --help --version";

const BadCase BadCases[] = {
    {{"--bogus"}, Options},
    {{"bogus"}, Options},
    {{"-l", "4"}, Options},
    {{"--case=yes"}, Options},
    {{"--lines=1"}, Options},
    {{"--length"}, Lengths},
    {{"--count"}, Quantities},
    {{"--tick"}, Ticks},
    {{"--method"}, "lcg|bitshift"},
    {{"--tick", "1000", "--length"}, Lengths},
    {{"--length", "abc"}, Lengths},
    {{"--length", "12x"}, Lengths},
    {{"--length", ""}, Lengths},
    {{"--length="}, Lengths},
    {{"--length", " 12"}, Lengths},
    {{"--length", "3"}, Lengths},
    {{"--length", "21"}, Lengths},
    {{"--length", "29"}, Lengths},
    {{"--length", "31"}, Lengths},
    {{"--length", "35"}, Lengths},
    {{"--length", "0"}, Lengths},
    {{"--length", "-4"}, Lengths},
    {{"--length", "4294967300"}, Lengths},  // 4 once the top bits are cut off
    {{"--length", "99999999999999999999999"}, Lengths},
    {{"--count", "5"}, Quantities},
    {{"--count", "26"}, Quantities},
    {{"--count", "44"}, Quantities},
    {{"--count", "48"}, Quantities},
    {{"--count", "52"}, Quantities},
    {{"--count", "58"}, Quantities},
    {{"--count", "1"}, Quantities},
    {{"--count", "61"}, Quantities},
    {{"--count=0"}, Quantities},
    {{"--tick", "4294967296"}, Ticks},
    {{"--tick", "-1"}, Ticks},
    {{"--tick", "+5"}, Ticks},
    {{"--tick", "1e3"}, Ticks},
    {{"--tick", "0x10"}, Ticks},
    {{"--tick", "12.5"}, Ticks},
    {{"--tick", "--lines"}, Ticks},
    {{"--method", "LCG"}, "lcg|bitshift"},
    {{"--method", "bit-shift"}, "lcg|bitshift"},
    {{"--mode", "Simple"}, "simple|advanced"},
    {{"--keys", "digits"}, "all|numbers|letters|numbers-letters"},
};

INSTANTIATE_TEST_SUITE_P(Table, BadCommandLines, testing::ValuesIn(BadCases));

TEST(Texts, UsageNamesEveryOption) {
    const std::string usage = usageText();
    for (const char* option :
         {"--method", "--mode", "--keys", "--case", "--length", "--count", "--tick", "--lines", "--help", "--version"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_NE(usage.find(Lengths), std::string::npos);
    EXPECT_NE(usage.find(Quantities), std::string::npos);
}

TEST(Texts, VersionIsTheProjectVersion) {
    EXPECT_EQ(versionText(), std::string("quorvel-cli ") + QuorvelVersion + "\n");
}

TEST(Texts, OnePerLineKeepsSpacesInsidePasswords) {
    // Simple case-sensitive letters can put a space anywhere in a password.
    EXPECT_EQ(passwordsOnePerLine(" b c      xyz       ", 4), " b c\nxyz \n");
    EXPECT_EQ(passwordsOnePerLine("29m7      abg9      ", 4), "29m7\nabg9\n");
}

}  // namespace
