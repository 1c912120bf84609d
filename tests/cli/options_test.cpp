#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/generate_format.h"
#include "cli/generate_options.h"
#include "cli/help.h"
#include "generated/build_settings.h"
#include "tests/case_name.h"

namespace quorvel::cli {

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

engine::GeneratorSettings withChanges(void (*change)(engine::GeneratorSettings&)) {
    engine::GeneratorSettings settings = CliStartSettings;
    change(settings);
    return settings;
}

// What a command line asks for; none when it fails.
std::optional<GenerateAction> actionOf(const std::vector<std::string>& arguments) {
    const Result<GenerateOptions> parsed = parseGenerateCommandLine(arguments);
    return parsed ? std::optional<GenerateAction>(parsed->action) : std::nullopt;
}

struct GoodCase {
    const char* name;
    std::vector<std::string> arguments;
    engine::GeneratorSettings settings;
    ValueSource source;
    std::optional<std::uint32_t> tickCount;
    OutputForm output = OutputForm::OnePerLine;
    GenerateAction action = GenerateAction::Generate;
};

std::ostream& operator<<(std::ostream& out, const GoodCase& known) {
    return out << joined(known.arguments);
}

class GoodCommandLines : public testing::TestWithParam<GoodCase> {};

// Each with --no-every-class, which takes away the one rule that the system
// method in Simple mode has by default.
TEST_P(GoodCommandLines, SetTheOptions) {
    const GoodCase& known = GetParam();
    std::vector<std::string> arguments = known.arguments;
    arguments.emplace_back("--no-every-class");
    const Result<GenerateOptions> parsed = parseGenerateCommandLine(arguments);
    ASSERT_TRUE(parsed) << parsed.failure().message;
    const GenerateOptions& options = *parsed;
    ASSERT_EQ(options.action, known.action);
    EXPECT_EQ(options.settings.mode, known.settings.mode);
    EXPECT_EQ(options.settings.keySet, known.settings.keySet);
    EXPECT_EQ(options.settings.length, known.settings.length);
    EXPECT_EQ(options.settings.caseOption, known.settings.caseOption);
    EXPECT_EQ(options.settings.quantity, known.settings.quantity);
    EXPECT_EQ(options.settings.method, known.settings.method);
    EXPECT_EQ(options.source, known.source);
    EXPECT_EQ(options.tickCount, known.tickCount);
    EXPECT_EQ(options.output, known.output);
    EXPECT_FALSE(engine::hasRules(options.rules));
}

constexpr ValueSource System = ValueSource::System;
constexpr ValueSource Seeded = ValueSource::Seeded;

const GoodCase GoodCases[] = {
    // No method and no tick: the system's values; a tick alone: lcg from that tick.
    {"NoArguments", {}, CliStartSettings, System, std::nullopt},
    {"TickAloneMeansLcg", {"--tick", "1000"}, CliStartSettings, Seeded, 1000u},
    {"TickAfterEquals", {"--tick=0"}, CliStartSettings, Seeded, 0u},
    {"HighestTick", {"--tick", "4294967295"}, CliStartSettings, Seeded, 4294967295u},
    {"MethodSystem", {"--method", "system"}, CliStartSettings, System, std::nullopt},
    {"LcgWithoutTick", {"--method=lcg"}, CliStartSettings, Seeded, std::nullopt},
    {"Bitshift", {"--method", "bitshift"},
     withChanges([](engine::GeneratorSettings& s) { s.method = engine::RandomMethod::BitShift; }),
     Seeded,
     std::nullopt},
    {"BitshiftWithTick", {"--method", "bitshift", "--tick", "9"},
     withChanges([](engine::GeneratorSettings& s) { s.method = engine::RandomMethod::BitShift; }),
     Seeded,
     9u},
    // The last of a repeated option counts, also for the method.
    {"LastMethodCounts", {"--method", "system", "--method", "lcg", "--tick", "5"}, CliStartSettings, Seeded, 5u},
    {"LengthAfterEquals", {"--length=12"}, withChanges([](engine::GeneratorSettings& s) { s.length = 12; }), System,
     std::nullopt},
    {"ShortestLength", {"--length", "4"}, withChanges([](engine::GeneratorSettings& s) { s.length = 4; }), System,
     std::nullopt},
    {"LengthTheDesktopLacks", {"--length", "21"}, withChanges([](engine::GeneratorSettings& s) { s.length = 21; }),
     System, std::nullopt},
    {"LongestLength", {"--length", "34"}, withChanges([](engine::GeneratorSettings& s) { s.length = 34; }), System,
     std::nullopt},
    {"FewestPasswords", {"--count", "1"}, withChanges([](engine::GeneratorSettings& s) { s.quantity = 1; }), System,
     std::nullopt},
    {"CountAfterEquals", {"--count=5"}, withChanges([](engine::GeneratorSettings& s) { s.quantity = 5; }), System,
     std::nullopt},
    {"MostPasswords", {"--count", "60"}, withChanges([](engine::GeneratorSettings& s) { s.quantity = 60; }), System,
     std::nullopt},
    {"ModeAdvanced", {"--mode", "advanced"},
     withChanges([](engine::GeneratorSettings& s) { s.mode = engine::GenerationMode::Advanced; }),
     System,
     std::nullopt},
    {"LastModeCounts", {"--mode", "advanced", "--mode", "simple"}, CliStartSettings, System, std::nullopt},
    {"KeysAll", {"--keys", "all"},
     withChanges([](engine::GeneratorSettings& s) { s.keySet = engine::KeySet::AllKeyboard; }),
     System,
     std::nullopt},
    {"KeysNumbers", {"--keys", "numbers"},
     withChanges([](engine::GeneratorSettings& s) { s.keySet = engine::KeySet::NumbersOnly; }),
     System,
     std::nullopt},
    {"KeysAfterEquals", {"--keys=letters"},
     withChanges([](engine::GeneratorSettings& s) { s.keySet = engine::KeySet::LettersOnly; }),
     System,
     std::nullopt},
    {"KeysNumbersLetters", {"--keys", "numbers-letters"}, CliStartSettings, System, std::nullopt},
    {"Case", {"--case"},
     withChanges([](engine::GeneratorSettings& s) { s.caseOption = engine::CaseOption::CaseSensitive; }),
     System,
     std::nullopt},
    {"NoCase", {"--no-case"},
     withChanges([](engine::GeneratorSettings& s) { s.caseOption = engine::CaseOption::NotCaseSensitive; }),
     System,
     std::nullopt},
    {"LastCaseCounts", {"--no-case", "--case"}, CliStartSettings, System, std::nullopt},
    {"Lines", {"--lines"}, CliStartSettings, System, std::nullopt},
    {"Text", {"--text"}, CliStartSettings, System, std::nullopt, OutputForm::DesktopText},
    {"LastFormCounts", {"--text", "--lines"}, CliStartSettings, System, std::nullopt},
    // The desktop program's start values, spelled out.
    {"DesktopStartValues",
     {"--mode", "advanced", "--keys", "numbers-letters", "--no-case", "--length", "4", "--count", "2", "--tick", "1000",
      "--text"},
     engine::StartSettings,
     Seeded,
     1000u,
     OutputForm::DesktopText},
    // An --exclude that leaves nothing out is no rule, so it goes with a tick.
    {"EmptyExcludeWithTick", {"--exclude", "", "--tick", "1"}, CliStartSettings, Seeded, 1u},
    {"LastLengthCounts", {"--length", "5", "--length", "6"},
     withChanges([](engine::GeneratorSettings& s) { s.length = 6; }),
     System,
     std::nullopt},
    {"Strength", {"--strength"}, CliStartSettings, System, std::nullopt, OutputForm::OnePerLine,
     GenerateAction::ShowStrength},
    {"StrengthWithTickAndLength", {"--strength", "--tick", "3", "--length", "8"},
     withChanges([](engine::GeneratorSettings& s) { s.length = 8; }),
     Seeded,
     3u,
     OutputForm::OnePerLine,
     GenerateAction::ShowStrength},
    // Short options, attached or not, bundled, and prefixes of long ones, as getopt_long takes them.
    {"ShortLengthAttached", {"-L16"}, withChanges([](engine::GeneratorSettings& s) { s.length = 16; }), System,
     std::nullopt},
    {"ShortLengthApart", {"-L", "12"}, withChanges([](engine::GeneratorSettings& s) { s.length = 12; }), System,
     std::nullopt},
    {"ShortCount", {"-N", "60"}, withChanges([](engine::GeneratorSettings& s) { s.quantity = 60; }), System,
     std::nullopt},
    {"ShortNoCase", {"-A"},
     withChanges([](engine::GeneratorSettings& s) { s.caseOption = engine::CaseOption::NotCaseSensitive; }),
     System,
     std::nullopt},
    {"BundledFlagsThenAValue", {"-1AN5"}, withChanges([](engine::GeneratorSettings& s) {
         s.caseOption = engine::CaseOption::NotCaseSensitive;
         s.quantity = 5;
     }),
     System,
     std::nullopt},
    {"BundleEndingInAValueApart", {"-AL", "9"}, withChanges([](engine::GeneratorSettings& s) {
         s.caseOption = engine::CaseOption::NotCaseSensitive;
         s.length = 9;
     }),
     System,
     std::nullopt},
    {"LongPrefix", {"--len", "12"}, withChanges([](engine::GeneratorSettings& s) { s.length = 12; }), System,
     std::nullopt},
    {"LongPrefixWithEquals", {"--cou=5"}, withChanges([](engine::GeneratorSettings& s) { s.quantity = 5; }), System,
     std::nullopt},
    {"PrefixOfAFlag", {"--te"}, CliStartSettings, System, std::nullopt, OutputForm::DesktopText},
    {"TwoLetterPrefix", {"--st"}, CliStartSettings, System, std::nullopt, OutputForm::OnePerLine,
     GenerateAction::ShowStrength},
    {"HelpInABundle", {"-1h", "--bogus"}, CliStartSettings, System, std::nullopt, OutputForm::OnePerLine,
     GenerateAction::ShowHelp},
    // pwgen's [LENGTH [COUNT]], each the same as its option at its place.
    {"PwgenLengthAndCount", {"20", "5"}, withChanges([](engine::GeneratorSettings& s) {
         s.length = 20;
         s.quantity = 5;
     }),
     System,
     std::nullopt},
    {"PwgenLengthAlone", {"8"}, withChanges([](engine::GeneratorSettings& s) { s.length = 8; }), System,
     std::nullopt},
    {"OperandsAmongOptions", {"--mode", "advanced", "20", "-A", "5"}, withChanges([](engine::GeneratorSettings& s) {
         s.mode = engine::GenerationMode::Advanced;
         s.caseOption = engine::CaseOption::NotCaseSensitive;
         s.length = 20;
         s.quantity = 5;
     }),
     System,
     std::nullopt},
    {"OptionAfterOperandCounts", {"20", "--length", "8"},
     withChanges([](engine::GeneratorSettings& s) { s.length = 8; }), System, std::nullopt},
    {"OperandAfterOptionCounts", {"-L", "8", "20"}, withChanges([](engine::GeneratorSettings& s) { s.length = 20; }),
     System, std::nullopt},
    {"EverySettingNamed",
     {"--mode", "simple", "--keys", "letters", "--case", "--length", "20", "--count", "56", "--method", "bitshift",
      "--tick", "77", "--lines"},
     withChanges([](engine::GeneratorSettings& s) {
         s = {engine::GenerationMode::Simple, engine::KeySet::LettersOnly, 20, engine::CaseOption::CaseSensitive, 56,
              engine::RandomMethod::BitShift};
     }),
     Seeded,
     77u},
};

INSTANTIATE_TEST_SUITE_P(Table, GoodCommandLines, testing::ValuesIn(GoodCases), CaseName{});

TEST(CommandLine, CharacterRulesAreCollected) {
    const auto excludedOf = [](const GenerateOptions& options) {
        std::string excluded;
        for (std::size_t byte = 0; byte < options.rules.excluded.size(); ++byte) {
            excluded += options.rules.excluded[byte] ? std::string(1, static_cast<char>(byte)) : "";
        }
        return excluded;
    };
    const Result<GenerateOptions> all = parseGenerateCommandLine({"--exclude", "cab", "--no-lookalikes", "--every-class"});
    ASSERT_TRUE(all) << all.failure().message;
    ASSERT_EQ(all->action, GenerateAction::Generate);
    EXPECT_EQ(excludedOf(*all), " 01IOabclo|");
    EXPECT_TRUE(all->rules.everyClass);
    // A second --exclude adds its characters to the first's.
    const Result<GenerateOptions> both =
        parseGenerateCommandLine({"--exclude=abc", "--exclude", "yx", "--no-every-class"});
    ASSERT_TRUE(both) << both.failure().message;
    EXPECT_EQ(excludedOf(*both), "abcxy");
    EXPECT_FALSE(both->rules.everyClass);
    // Without --every-class a rule may take away a whole class.
    EXPECT_EQ(actionOf({"--exclude", "0123456789"}), GenerateAction::Generate);
    // Characters the key set does not hold are rules all the same.
    EXPECT_EQ(actionOf({"--keys", "numbers", "--exclude", "xyz", "--tick", "1"}), std::nullopt);
}

std::string chosenOf(const GenerateOptions& options) {
    std::string chosen;
    for (std::size_t byte = 0; byte < options.rules.chosen.size(); ++byte) {
        chosen += options.rules.chosen[byte] ? std::string(1, static_cast<char>(byte)) : "";
    }
    return chosen;
}

TEST(CommandLine, EveryClassByDefaultOnlyWithTheSystemMethodInSimpleMode) {
    struct Default {
        std::vector<std::string> arguments;
        bool everyClass;
    };
    const Default defaults[] = {
        {{}, true},
        {{"--method", "system", "--keys", "all"}, true},
        {{"--no-every-class"}, false},
        {{"--no-every-class", "--every-class"}, true},
        {{"--every-class", "--no-every-class"}, false},
        {{"--tick", "1000"}, false},
        {{"--method", "bitshift"}, false},
        {{"--mode", "advanced"}, false},
        // Taking it away where it is not asked for is no rule.
        {{"--tick", "1000", "--no-every-class"}, false},
    };
    for (const Default& known : defaults) {
        const Result<GenerateOptions> options = parseGenerateCommandLine(known.arguments);
        ASSERT_TRUE(options) << joined(known.arguments) << ": " << options.failure().message;
        EXPECT_EQ(options->rules.everyClass, known.everyClass) << joined(known.arguments);
    }
}

TEST(CommandLine, ChosenCharactersAndMinimumsAreCollected) {
    const std::string digitsAndLetters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    struct Chosen {
        std::vector<std::string> arguments;
        std::string chosen;  // in byte order
    };
    const Chosen cases[] = {
        {{"--symbols", "!#$"}, "!#$" + digitsAndLetters},
        {{"--symbols", " ~", "--no-case"}, " 0123456789abcdefghijklmnopqrstuvwxyz~"},
        {{"--keys", "all", "--symbols=-"}, "-" + digitsAndLetters},
        {{"--symbols", "!", "--symbols", "!?"}, "!0123456789?ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
        {{"--characters", "bab a"}, " ab"},
        {{"--characters", "x", "--characters", "y"}, "xy"},
        {{"--characters", "~ }"}, " }~"},
    };
    for (const Chosen& known : cases) {
        const Result<GenerateOptions> options = parseGenerateCommandLine(known.arguments);
        ASSERT_TRUE(options) << joined(known.arguments) << ": " << options.failure().message;
        EXPECT_EQ(chosenOf(*options), known.chosen) << joined(known.arguments);
    }
    const Result<GenerateOptions> minimums = parseGenerateCommandLine(
        {"--keys", "all", "--min-digits", "2", "--min-lower=1", "--min-upper", "0", "--min-symbols", "3"});
    ASSERT_TRUE(minimums) << minimums.failure().message;
    EXPECT_EQ(minimums->rules.minimums, (engine::ClassCounts{2, 1, 0, 3}));
    EXPECT_TRUE(engine::hasRules(minimums->rules));
    // Minimums that ask for nothing are no rule, so they go with a tick.
    EXPECT_EQ(actionOf({"--min-digits", "0", "--tick", "1"}), GenerateAction::Generate);
    // As long and as many as the system method in Simple mode goes, with every rule.
    const Result<GenerateOptions> largest = parseGenerateCommandLine(
        {"--length", "1024", "--count", "1000000", "--characters", "ab1", "--min-digits", "1000"});
    ASSERT_TRUE(largest) << largest.failure().message;
    EXPECT_EQ(largest->settings.length, 1024);
    EXPECT_EQ(largest->settings.quantity, 1000000);
}

// After "--" every argument is an operand, also one that looks like an option.
TEST(CommandLine, EndOfOptionsMakesTheRestOperands) {
    const Result<GenerateOptions> options = parseGenerateCommandLine({"--tick", "7", "--", "10", "3"});
    ASSERT_TRUE(options) << options.failure().message;
    EXPECT_EQ(options->settings.length, 10);
    EXPECT_EQ(options->settings.quantity, 3);
    EXPECT_EQ(options->tickCount, 7u);
    const Result<GenerateOptions> dashes = parseGenerateCommandLine({"--", "--length"});
    ASSERT_FALSE(dashes);
    EXPECT_NE(dashes.failure().message.find("'--length' is not an option, nor a LENGTH"), std::string::npos);
}

TEST(CommandLine, EveryLengthAndCountInRangeIsTaken) {
    for (std::int32_t length = 4; length <= 34; ++length) {
        const Result<GenerateOptions> options = parseGenerateCommandLine({"--length", std::to_string(length)});
        ASSERT_TRUE(options) << length;
        EXPECT_EQ(options->action, GenerateAction::Generate) << length;
        EXPECT_EQ(options->settings.length, length);
    }
    for (std::int32_t quantity = 1; quantity <= 60; ++quantity) {
        const Result<GenerateOptions> options = parseGenerateCommandLine({"--count", std::to_string(quantity)});
        ASSERT_TRUE(options) << quantity;
        EXPECT_EQ(options->action, GenerateAction::Generate) << quantity;
        EXPECT_EQ(options->settings.quantity, quantity);
    }
}

TEST(CommandLine, HelpAndVersionStopTheParse) {
    for (const char* help : {"--help", "-h"}) {
        EXPECT_EQ(actionOf({help}), GenerateAction::ShowHelp);
        EXPECT_EQ(actionOf({"--length", "12", help, "--bogus"}), GenerateAction::ShowHelp);
    }
    for (const char* version : {"--version", "-V"}) {
        EXPECT_EQ(actionOf({version}), GenerateAction::ShowVersion);
        EXPECT_EQ(actionOf({"--strength", version, "--bogus"}), GenerateAction::ShowVersion);
    }
}

struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* legal;  // what the message must name
};

std::ostream& operator<<(std::ostream& out, const BadCase& known) {
    return out << joined(known.arguments);
}

class BadCommandLines : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, FailWithOneLineNamingWhatIsLegal) {
    const BadCase& known = GetParam();
    const Result<GenerateOptions> options = parseGenerateCommandLine(known.arguments);
    ASSERT_FALSE(options);
    const std::string& error = options.failure().message;
    EXPECT_NE(error.find(known.legal), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

constexpr const char* Lengths = "a whole number from 4 to 1024";
constexpr const char* Quantities = "a whole number from 1 to 1000000";
// The desktop program's, for lcg, bitshift and Advanced mode.
constexpr const char* DesktopLengths = "a whole number from 4 to 34 with lcg, bitshift and Advanced mode";
constexpr const char* DesktopQuantities = "a whole number from 1 to 60 with lcg, bitshift and Advanced mode";
constexpr const char* Ticks = "a whole number from 0 to 4294967295";
constexpr const char* Options =
    "--method --mode --keys --length -L --count -N --tick --exclude -x -r --symbols --characters --min-digits "
    "--min-lower --min-upper --min-symbols --words -W --separator -d --wordlist -w --case --no-case -A --lines -1 "
    "--text --no-lookalikes -B --every-class --no-every-class --strength --help -h --version -V";
constexpr const char* SystemOnly = "go only with the system method";
constexpr const char* SimpleOnly = "go only with Simple mode";
constexpr const char* Methods = "system|lcg|bitshift";

const BadCase BadCases[] = {
    {"UnknownOption", {"--bogus"}, Options},
    {"NotAnOption", {"bogus"}, Options},
    {"UnknownShortOption", {"-j", "4"}, Options},
    {"UnknownCapitalShortOption", {"-H"}, Options},
    // A letter that means something else in pwgen or keepassxc-cli names the option meant.
    {"KeepassxcLength", {"-l", "4"}, "-l is not an option; the length is -L N or --length N"},
    {"AttachedKeepassxcLength", {"-l16"}, "-l is not an option; the length is -L N or --length N"},
    {"PwgenNumerals", {"-n", "5"}, "the count of passwords is -N N or --count N"},
    {"PwgenSymbolsInABundle", {"-By"}, "-y is not an option; symbols come with --keys all"},
    {"LetterAfterAValue", {"-L16l"}, Lengths},
    {"UnknownLetterInABundle", {"-Bj"}, "unknown option '-j'; options: "},
    {"ShortOptionWithoutValue", {"-L"}, "option -L needs a value: a whole number from 4 to 1024"},
    {"ShortOptionsValueEmpty", {"-L", ""}, Lengths},
    {"EqualsIsPartOfAnAttachedValue", {"-L=16"}, "invalid value '=16' for -L;"},
    {"ShortOptionOfFind", {"-q"}, "-q goes only with --find"},
    {"ShortOptionOfFindInABundle", {"-Bq"}, "-q goes only with --find"},
    // Prefixes: one option only, or none.
    {"AmbiguousPrefix", {"--wo", "5"}, "option '--wo' is ambiguous; it could be --words or --wordlist"},
    {"AmbiguousPrefixOfThree", {"--no"}, "it could be --no-case, --no-lookalikes or --no-every-class"},
    {"AmbiguousOneLetterPrefix", {"--s"},
     "option '--s' is ambiguous; it could be --symbols, --strength or --separator"},
    {"AValueThatLooksLikeAnOption", {"-N", "-L"}, "invalid value '-L' for -N;"},
    {"PrefixOfFind", {"--pos", "1"}, "--positions goes only with --find"},
    {"PrefixGivenAValue", {"--le"}, "option --length needs a value"},
    {"PrefixOfAFlagWithAValue", {"--str=1"}, "unknown option '--str=1'"},
    {"LongerThanAnyName", {"--lengthy", "5"}, "unknown option '--lengthy'"},
    // pwgen's operands: a length, then a count.
    {"ThirdOperand", {"16", "3", "2"}, "'2' is one argument too many: quorvel-cli [OPTION]... [LENGTH [COUNT]]"},
    {"OperandLengthOutOfRange", {"1025"}, "invalid value '1025' for LENGTH; legal: a whole number from 4 to 1024"},
    {"OperandCountOutOfRange", {"16", "1000001"},
     "invalid value '1000001' for COUNT; legal: a whole number from 1 to 1000000"},
    {"OperandLengthBeyondTheDesktops", {"--tick", "1", "35"}, DesktopLengths},
    {"OperandNotANumber", {"16", "many"}, "'many' is not an option, nor a COUNT (a whole number from 1 to 1000000)"},
    // -1 is --lines, so this is -1 -6.
    {"NegativeOperand", {"-16"}, "unknown option '-6'"},
    {"OperandAfterEndOfOptions", {"--", "--length"}, "'--length' is not an option, nor a LENGTH"},
    {"DashAlone", {"-"}, "'-' is not an option, nor a LENGTH"},
    {"CaseWithValue", {"--case=yes"}, Options},
    {"LinesWithValue", {"--lines=1"}, Options},
    {"NoLookalikesWithValue", {"--no-lookalikes=yes"}, Options},
    {"ExcludeWithoutValue", {"--exclude"}, "needs a value"},
    {"StrengthWithValue", {"--strength=exact"}, Options},
    {"LengthWithoutValue", {"--length"}, Lengths},
    {"CountWithoutValue", {"--count"}, Quantities},
    {"TickWithoutValue", {"--tick"}, Ticks},
    {"MethodWithoutValue", {"--method"}, Methods},
    {"LengthWithoutValueLast", {"--tick", "1000", "--length"}, Lengths},
    {"LengthNotANumber", {"--length", "abc"}, Lengths},
    {"LengthWithTrailingLetter", {"--length", "12x"}, Lengths},
    {"LengthEmpty", {"--length", ""}, Lengths},
    {"LengthEmptyAfterEquals", {"--length="}, Lengths},
    {"LengthWithLeadingSpace", {"--length", " 12"}, Lengths},
    {"LengthTooShort", {"--length", "3"}, Lengths},
    {"LengthTooLong", {"--length", "35", "--tick", "1"}, DesktopLengths},
    {"LengthTooLongInAdvancedMode", {"--mode", "advanced", "--length", "35"}, DesktopLengths},
    {"LengthTooLongForTheSystemMethod", {"--length", "1025"}, Lengths},
    {"LengthZero", {"--length", "0"}, Lengths},
    {"LengthNegative", {"--length", "-4"}, Lengths},
    {"LengthWrappingTo4", {"--length", "4294967300"}, Lengths},  // 4 once the top bits are cut off
    {"LengthBeyond64Bits", {"--length", "99999999999999999999999"}, Lengths},
    {"CountZero", {"--count", "0"}, Quantities},
    {"CountTooMany", {"--count", "61", "--method", "bitshift"}, DesktopQuantities},
    {"CountTooManyInAdvancedMode", {"--count", "61", "--mode", "advanced"}, DesktopQuantities},
    {"CountTooManyForTheSystemMethod", {"--count", "1000001"}, Quantities},
    {"CountNegative", {"--count=-1"}, Quantities},
    {"CountWrappingTo1", {"--count", "4294967297"}, Quantities},  // 1 once the top bits are cut off
    {"TickBeyond32Bits", {"--tick", "4294967296"}, Ticks},
    {"TickNegative", {"--tick", "-1"}, Ticks},
    {"TickWithPlus", {"--tick", "+5"}, Ticks},
    {"TickWithExponent", {"--tick", "1e3"}, Ticks},
    {"TickInHex", {"--tick", "0x10"}, Ticks},
    {"TickWithFraction", {"--tick", "12.5"}, Ticks},
    {"TickTakingAnOption", {"--tick", "--lines"}, Ticks},
    {"MethodInCapitals", {"--method", "LCG"}, Methods},
    {"MethodMisspelt", {"--method", "bit-shift"}, Methods},
    {"MethodUnknown", {"--method", "os"}, Methods},
    {"ModeInCapitals", {"--mode", "Simple"}, "simple|advanced"},
    {"KeysUnknown", {"--keys", "digits"}, "all|numbers|letters|numbers-letters"},
    // A tick seeds lcg and bitshift only, in either order.
    {"SystemMethodWithTick", {"--method", "system", "--tick", "5"}, "--method system"},
    {"TickThenSystemMethod", {"--tick=5", "--method=system"}, "--method system"},
    {"StrengthSystemMethodWithTick", {"--strength", "--method", "system", "--tick", "0"}, "--method system"},
    // Character rules: the system method in Simple mode, and something left to draw.
    {"ExcludeWithTick", {"--exclude", "x", "--tick", "5"}, SystemOnly},
    {"NoLookalikesWithLcg", {"--no-lookalikes", "--method", "lcg"}, SystemOnly},
    {"EveryClassWithBitshift", {"--method", "bitshift", "--every-class", "--strength"}, SystemOnly},
    {"EveryClassInAdvancedMode", {"--every-class", "--mode", "advanced"}, SimpleOnly},
    {"ExcludeInAdvancedModeWithTick", {"--mode", "advanced", "--tick", "3", "--exclude", "z"}, SystemOnly},
    {"OneNumberLeft", {"--keys", "numbers", "--exclude", "012345678"}, "leave 1 character(s) of --keys numbers;"},
    {"NoNumberLeft", {"--keys", "numbers", "--case", "--exclude", "0123456789"},
     "leave 0 character(s) of --keys numbers;"},
    {"OneLetterLeft", {"--keys", "letters", "--no-case", "--exclude", "abcdefghijklmnopqrstuvwxy"},
     "leave 1 character(s)"},
    // Letters with case never give "a": without b to z no lower-case letter is left.
    {"NoLowerCaseLetterLeft", {"--keys", "letters", "--exclude", "bcdefghijklmnopqrstuvwxyz", "--every-class"},
     "asks for lower-case letters with --keys letters --case,"},
    {"NoSymbolLeft", {"--keys", "all", "--every-class", "--exclude", "~!@#$%^&*()+=_-"}, "asks for symbols"},
    {"NoDigitLeft", {"--every-class", "--exclude", "0123456789"},
     "asks for digits with --keys numbers-letters --case,"},
    {"NoUpperCaseLetterLeft", {"--every-class", "--exclude", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
     "asks for upper-case letters"},
    // The user's characters: printable ASCII, and for --symbols no digit or letter.
    {"SymbolsWithALetter", {"--symbols", "!a"}, "for --symbols; legal: symbols, printable ASCII characters but"},
    {"SymbolsWithADigit", {"--symbols=7"}, "legal: symbols"},
    {"SymbolsEmpty", {"--symbols", ""}, "--symbols needs at least one symbol"},
    {"CharactersBeyondAscii", {"--characters", "ab\xc3\xa9"}, "legal: printable ASCII characters, the space to the"},
    {"CharactersWithATab", {"--characters", "a\tb"}, "'a\\tb' for --characters"},
    {"CharactersEmpty", {"--characters", ""}, "--characters needs at least 2 different characters"},
    {"CharactersOneTwice", {"--characters", "aa"}, "; it has 1"},
    {"SymbolsAndCharacters", {"--symbols", "!", "--characters", "ab"}, "do not go together"},
    {"SymbolsWithOtherKeys", {"--keys", "numbers", "--symbols", "!"}, "it does not go with --keys numbers"},
    {"CharactersWithKeys", {"--characters", "ab", "--keys", "all"}, "it does not go with --keys"},
    {"CharactersWithCase", {"--no-case", "--characters", "ab"}, "it does not go with --case or --no-case"},
    {"SymbolsWithTick", {"--symbols", "!", "--tick", "1"}, "--symbols, --characters and the minimum counts"},
    {"MinimumInAdvancedMode", {"--min-digits", "1", "--mode", "advanced"}, SimpleOnly},
    {"MinimumWithBitshift", {"--method", "bitshift", "--min-lower", "1"}, SystemOnly},
    {"MinimumOfAClassTheKeysLack", {"--min-upper", "1", "--no-case"},
     "--min-upper asks for upper-case letters, but the characters of --keys numbers-letters --no-case hold none"},
    {"MinimumOfSymbolsWithoutThem", {"--min-symbols", "2"}, "the characters of --keys numbers-letters --case hold"},
    {"MinimumOfAClassTheCharactersLack", {"--characters", "abc", "--min-digits", "1"},
     "the characters of --characters hold none"},
    {"MinimumOfAClassExcluded", {"--min-digits", "1", "--exclude", "0123456789"},
     "--min-digits asks for digits, but --exclude and --no-lookalikes leave none of them"},
    {"MinimumsBeyondTheLength", {"--min-digits", "10", "--min-lower", "10"},
     "the minimum counts add up to 20, more than --length 16"},
    {"MinimumsAndEveryClassBeyondTheLength", {"--keys", "all", "--length", "4", "--min-digits", "2"},
     "add up to 5, more than --length 4"},
    {"MinimumTooLarge", {"--min-symbols", "1025"}, "a whole number from 0 to 1024"},
    {"MinimumNegative", {"--min-lower=-1"}, "a whole number from 0 to 1024"},
    {"CharactersExcludedToOne", {"--characters", "ab", "--exclude", "a"},
     "leave 1 character(s) of --characters; at least 2 must be left"},
};

INSTANTIATE_TEST_SUITE_P(Table, BadCommandLines, testing::ValuesIn(BadCases), CaseName{});

struct PassphraseCase {
    const char* name;
    std::vector<std::string> arguments;
    PassphraseOptions passphrases;
    std::int32_t count = 1;
    GenerateAction action = GenerateAction::Generate;
};

std::ostream& operator<<(std::ostream& out, const PassphraseCase& known) {
    return out << joined(known.arguments);
}

class PassphraseCommandLines : public testing::TestWithParam<PassphraseCase> {};

TEST_P(PassphraseCommandLines, SetTheirOptions) {
    const PassphraseCase& known = GetParam();
    const Result<GenerateOptions> parsed = parseGenerateCommandLine(known.arguments);
    ASSERT_TRUE(parsed) << parsed.failure().message;
    EXPECT_TRUE(makesPassphrases(*parsed));
    EXPECT_EQ(parsed->action, known.action);
    EXPECT_EQ(parsed->source, ValueSource::System);
    EXPECT_EQ(parsed->passphrases.words, known.passphrases.words);
    EXPECT_EQ(parsed->passphrases.separator, known.passphrases.separator);
    EXPECT_EQ(parsed->passphrases.wordListFile, known.passphrases.wordListFile);
    EXPECT_EQ(parsed->settings.quantity, known.count);
}

const PassphraseCase PassphraseCases[] = {
    {"Words", {"--words", "6"}, {6, " ", std::nullopt}},
    {"FewestWords", {"-W", "4"}, {4, " ", std::nullopt}},
    {"MostWords", {"-W64"}, {64, " ", std::nullopt}},
    // An exact name wins over the longer name it begins.
    {"WordsIsNoPrefixOfWordlist", {"--words=5", "--wordl", "my list.txt"}, {5, " ", "my list.txt"}},
    {"NoSeparator", {"-W5", "-d", ""}, {5, "", std::nullopt}},
    {"SeparatorAttached", {"-d-", "-W", "5"}, {5, "-", std::nullopt}},
    {"SeparatorOfUtf8", {"-W5", "--separator", "\xc2\xb7"}, {5, "\xc2\xb7", std::nullopt}},
    {"LongestSeparator", {"-W5", "-d", std::string(64, '+')}, {5, std::string(64, '+'), std::nullopt}},
    {"WordListAttached", {"-wlist.txt", "-W7"}, {7, " ", "list.txt"}},
    {"WithWhatGoesWithThem", {"-W", "5", "--method", "system", "-N", "3", "-1", "--strength"},
     {5, " ", std::nullopt}, 3, GenerateAction::ShowStrength},
    {"LastWordsCount", {"-W", "5", "--words", "9"}, {9, " ", std::nullopt}},
};

INSTANTIATE_TEST_SUITE_P(Table, PassphraseCommandLines, testing::ValuesIn(PassphraseCases), CaseName{});

constexpr const char* WithWords =
    " does not go with --words, which makes passphrases of words; with it: --method --count -N --lines -1 "
    "--strength --words -W --separator -d --wordlist -w";

const BadCase BadPassphraseCases[] = {
    {"TooFewWords", {"-W", "3"}, "invalid value '3' for -W; legal: a whole number from 4 to 64"},
    {"TooManyWords", {"--words", "65"}, "a whole number from 4 to 64"},
    {"Length", {"--words", "6", "--length", "8"}, WithWords},
    {"ShortLength", {"-W6", "-L8"}, "-L does not go with --words"},
    {"LengthOperand", {"-W6", "8"}, "LENGTH does not go with --words"},
    {"CountOperand", {"-W6", "--", "8", "2"}, "LENGTH does not go with --words"},
    {"Keys", {"--keys", "all", "-W6"}, "--keys does not go with --words"},
    {"Mode", {"-W6", "--mode", "simple"}, "--mode does not go with --words"},
    {"Case", {"-W6", "--case"}, "--case does not go with --words"},
    {"Text", {"-W6", "--text"}, "--text does not go with --words"},
    {"Exclude", {"-W6", "-x", "a"}, "-x does not go with --words"},
    {"NoLookalikes", {"-BW6"}, "-B does not go with --words"},
    {"EveryClass", {"-W6", "--every-class"}, "--every-class does not go with --words"},
    {"Tick", {"-W6", "--tick", "3"}, "--tick does not go with --words"},
    {"SeededMethod", {"-W6", "--method", "lcg"}, "passphrases go only with the system method"},
    {"SeparatorAlone", {"-d", "-"}, "-d goes only with --words N, which makes passphrases"},
    {"WordListAlone", {"--wordlist", "list.txt", "-N", "2"}, "--wordlist goes only with --words N"},
    {"SeparatorWithALineBreak", {"-W6", "-d", "a\nb"},
     "invalid value 'a\\nb' for -d; legal: UTF-8 text of at most 64 bytes without control characters, or nothing"},
    {"SeparatorWithATab", {"-W6", "--separator=\t"}, "invalid value '\\t' for --separator"},
    {"SeparatorNotUtf8", {"-W6", "-d", "\xff"}, "invalid value '\\xff' for -d"},
    {"SeparatorWithAnOverlongForm", {"-W6", "-d", "\xc0\xaf"}, "invalid value '\\xc0\\xaf' for -d"},
    {"SeparatorWithAControlOfLatin1", {"-W6", "-d", "\xc2\x85"}, "invalid value '\\xc2\\x85' for -d"},
    {"SeparatorTooLong", {"-W6", "-d", std::string(65, '+')}, "invalid value '++++"},
    {"WordListWithoutAName", {"-W6", "-w"}, "option -w needs a value"},
};

INSTANTIATE_TEST_SUITE_P(Passphrases, BadCommandLines, testing::ValuesIn(BadPassphraseCases), CaseName{});

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int made = 0; made < times; ++made) {
        all += text;
    }
    return all;
}

std::string quoted(const std::string& text) {
    std::string quotedText = "'";
    quotedText += text;
    quotedText += '\'';
    return quotedText;
}

struct ShownValue {
    std::vector<std::string> arguments;
    std::string shown;  // how the message quotes the value
};

TEST(CommandLine, MessagesShowValuesOnOneLineAndShort) {
    const std::string longValue(200, '7');
    const ShownValue cases[] = {
        {{"--length", "1\n2"}, "'1\\n2'"},
        {{"--keys=a\tb\rc"}, "'a\\tb\\rc'"},
        {{"--mode", std::string("x\x1b[2Jy\x7f\x01", 8)}, "'x\\x1b[2Jy\\x7f\\x01'"},
        {{"--method", "back\\slash"}, "'back\\\\slash'"},
        {{"--bogus\nline"}, "'--bogus\\nline'"},
        {{"--count", longValue}, quoted(std::string(40, '7') + "...")},
        {{"--count", std::string(40, '7')}, quoted(std::string(40, '7'))},
        {{"--tick", std::string(60, '\n')}, quoted(repeated("\\n", 20) + "...")},
        // Every byte outside printable ASCII: a byte-order mark, UTF-8, Latin-1.
        {{"--length", "\xef\xbb\xbf" "12"}, "'\\xef\\xbb\\xbf12'"},
        {{"--count", "\xc3\xa9t\xc3\xa9"}, "'\\xc3\\xa9t\\xc3\\xa9'"},
        {{"--mode", "caf\xe9"}, "'caf\\xe9'"},
        {{"\xe2\x80\x94length", "12"}, "'\\xe2\\x80\\x94length'"},
        {{"--count", std::string(30, '\xff')}, quoted(repeated("\\xff", 10) + "...")},
    };
    // The longest message names every option of the table beside the value;
    // 60 characters more hold any value cut short.
    // (pwgen's operands are named so too, with a few more words.)
    const std::size_t withEveryOption = std::max(parseGenerateCommandLine({"--x"}).failure().message.size(),
                                                 parseGenerateCommandLine({"x"}).failure().message.size());
    for (const ShownValue& known : cases) {
        const Result<GenerateOptions> options = parseGenerateCommandLine(known.arguments);
        ASSERT_FALSE(options) << joined(known.arguments);
        const std::string& error = options.failure().message;
        EXPECT_NE(error.find(known.shown), std::string::npos) << error;
        for (const char ch : error) {
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << error;
        }
        // The value is cut short; the list of options that may follow it is the program's.
        EXPECT_LT(error.substr(0, error.find("; options: ")).size(), 260u) << error;
        EXPECT_LT(error.size(), withEveryOption + 60) << error;
    }
}

TEST(Texts, UsageNamesEveryOption) {
    const std::string usage = usageText();
    for (const char* option : {"--method", "--mode", "--keys", "--case", "--no-case", "--length", "--count", "--tick",
                               "--lines", "--text", "--exclude", "--no-lookalikes", "--every-class", "--strength",
                               "-h, --help", "-V, --version", Methods, "4 to 34", "1 to 60"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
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

}  // namespace quorvel::cli
