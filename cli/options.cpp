#include "cli/options.h"

#include <charconv>
#include <string_view>

#include "cli/key_set_listing.h"
#include "cli/rule_checks.h"
#include "cli/setting_names.h"
#include "engine/output_text.h"
#include "generated/build_settings.h"

namespace quorvel::cli {

namespace {

struct NamedMethod {
    std::string_view name;
    ValueSource source;
    engine::RandomMethod method;  // what a seeded source steps with
};

constexpr NamedMethod MethodNames[] = {
    {"system", ValueSource::System, engine::StartSettings.method},
    {"lcg", ValueSource::Seeded, engine::RandomMethod::Lcg},
    {"bitshift", ValueSource::Seeded, engine::RandomMethod::BitShift},
};

constexpr std::int32_t FewestPasswords = 1;

// Stores the code named by `name` into `field`; false when no entry has that name.
template <typename Names, typename Code>
bool setNamedCode(const Names& names, std::string_view name, Code& field) {
    const NamedValue<Code>* entry = findByName(names, name);
    if (entry != nullptr) {
        field = entry->code;
    }
    return entry != nullptr;
}

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    std::uint64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, number);
    if (text.empty() || fault != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return number;
}

// Stores a whole number from `lowest` to `highest` into `field`; false for anything else.
template <typename Field>
bool setNumber(std::string_view text, std::uint64_t lowest, std::uint64_t highest, Field& field) {
    const auto number = parseUnsigned(text);
    if (!number || *number < lowest || *number > highest) {
        return false;
    }
    field = static_cast<Field>(*number);
    return true;
}

std::string wholeNumbers(std::uint64_t lowest, std::uint64_t highest) {
    return "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
}

// Each option that takes a value, with what makes the value legal.
enum class ValueOption { Method, Mode, Keys, Length, Count, Tick, Exclude };

struct ValueOptionName {
    std::string_view name;
    ValueOption option;
};

constexpr ValueOptionName ValueOptions[] = {
    {"--method", ValueOption::Method}, {"--mode", ValueOption::Mode},   {"--keys", ValueOption::Keys},
    {"--length", ValueOption::Length}, {"--count", ValueOption::Count}, {"--tick", ValueOption::Tick},
    {"--exclude", ValueOption::Exclude},
};

// Each option that stands alone.
enum class Flag { Case, NoCase, Lines, Text, NoLookalikes, EveryClass, Strength, Help, Version };

struct FlagName {
    std::string_view name;
    Flag flag;
};

constexpr FlagName Flags[] = {
    {"--case", Flag::Case},
    {"--no-case", Flag::NoCase},
    {"--lines", Flag::Lines},
    {"--text", Flag::Text},
    {"--no-lookalikes", Flag::NoLookalikes},
    {"--every-class", Flag::EveryClass},
    {"--strength", Flag::Strength},
    {"--help", Flag::Help},
    {"-h", Flag::Help},
    {"--version", Flag::Version},
    {"-V", Flag::Version},
};

std::string legalValues(ValueOption option) {
    switch (option) {
    case ValueOption::Method: return joinNames(MethodNames);
    case ValueOption::Mode: return joinNames(ModeNames);
    case ValueOption::Keys: return joinNames(KeySetNames);
    case ValueOption::Length: return wholeNumbers(ShortestLength, engine::MaxLength);
    case ValueOption::Count: return wholeNumbers(FewestPasswords, engine::MaxQuantity);
    case ValueOption::Tick: return wholeNumbers(0, UINT32_MAX);
    case ValueOption::Exclude: return "the characters to leave out";
    }
    return {};
}

// The options so far, and what only the whole command line decides.
struct Parse {
    CliOptions options;
    bool methodNamed = false;
    std::string excluded;  // of the last --exclude
    bool noLookalikes = false;
};

// Stores the value; false when it is not legal.
bool applyValue(ValueOption option, std::string_view value, Parse& parse) {
    CliOptions& options = parse.options;
    engine::GeneratorSettings& settings = options.settings;
    switch (option) {
    case ValueOption::Method:
        if (const NamedMethod* method = findByName(MethodNames, value)) {
            options.source = method->source;
            settings.method = method->method;
            parse.methodNamed = true;
            return true;
        }
        return false;
    case ValueOption::Mode: return setNamedCode(ModeNames, value, settings.mode);
    case ValueOption::Keys: return setNamedCode(KeySetNames, value, settings.keySet);
    case ValueOption::Length: return setNumber(value, ShortestLength, engine::MaxLength, settings.length);
    case ValueOption::Count: return setNumber(value, FewestPasswords, engine::MaxQuantity, settings.quantity);
    case ValueOption::Tick: {
        std::uint32_t tick = 0;
        if (setNumber(value, 0, UINT32_MAX, tick)) {
            options.tickCount = tick;
            return true;
        }
        return false;
    }
    case ValueOption::Exclude: parse.excluded = value; return true;
    }
    return false;
}

// Applies a flag; true when it ends the parse.
bool applyFlag(Flag flag, Parse& parse) {
    CliOptions& options = parse.options;
    switch (flag) {
    case Flag::Case: options.settings.caseOption = engine::CaseOption::CaseSensitive; return false;
    case Flag::NoCase: options.settings.caseOption = engine::CaseOption::NotCaseSensitive; return false;
    case Flag::Lines: options.output = OutputForm::OnePerLine; return false;
    case Flag::Text: options.output = OutputForm::DesktopText; return false;
    case Flag::NoLookalikes: parse.noLookalikes = true; return false;
    case Flag::EveryClass: options.rules.everyClass = true; return false;
    case Flag::Strength: options.action = CliAction::ShowStrength; return false;
    case Flag::Help: options.action = CliAction::ShowHelp; return true;
    case Flag::Version: options.action = CliAction::ShowVersion; return true;
    }
    return false;
}

CliOptions failure(std::string message) {
    CliOptions options;
    options.action = CliAction::Fail;
    options.error = std::move(message);
    return options;
}

// --every-class needs no check of the length: every length quorvel-cli takes
// holds a character of each class that a key set names.
static_assert(ShortestLength >= engine::MostClasses);

// The method follows from the tick where none is named: a tick alone means
// lcg, which gives the desktop program's passwords; no tick means system.
CliOptions finished(Parse parse) {
    CliOptions& options = parse.options;
    if (!parse.methodNamed) {
        options.source = options.tickCount ? ValueSource::Seeded : ValueSource::System;
    } else if (options.source == ValueSource::System && options.tickCount) {
        return failure("--tick seeds the lcg and bitshift methods; it does not go with --method system");
    }
    engine::excludeCharacters(options.rules, parse.excluded);
    if (parse.noLookalikes) {
        engine::excludeCharacters(options.rules, engine::Lookalikes);
    }
    if (std::string problem = ruleProblem(options.settings, options.source == ValueSource::System, options.rules);
        !problem.empty()) {
        return failure(std::move(problem));
    }
    return options;
}

}  // namespace

std::optional<std::string_view> optionValue(const std::vector<std::string>& arguments, std::size_t& at) {
    const std::string_view argument = arguments[at];
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
        return argument.substr(equals + 1);
    }
    if (at + 1 < arguments.size()) {
        return std::string_view(arguments[++at]);
    }
    return std::nullopt;
}

std::string shown(std::string_view value) {
    constexpr std::size_t LongestShown = 40;
    constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (const char ch : value) {
        if (text.size() >= LongestShown) {
            return text + "...";
        }
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            text += "\\\\";
        } else if (ch == '\n') {
            text += "\\n";
        } else if (ch == '\t') {
            text += "\\t";
        } else if (ch == '\r') {
            text += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            text += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xf]};
        } else {
            text += ch;
        }
    }
    return text;
}

CliOptions parseCommandLine(const std::vector<std::string>& arguments) {
    Parse parse;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (const FlagName* flag = findByName(Flags, argument)) {
            if (applyFlag(flag->flag, parse)) {
                return parse.options;
            }
            continue;
        }
        // Both "--name value" and "--name=value".
        const std::string_view name = argument.substr(0, argument.find('='));
        if (name == "--quiet" || name == "--positions" || name == "--node") {
            return failure(std::string(name) + " goes only with --find");
        }
        const ValueOptionName* known = findByName(ValueOptions, name);
        if (known == nullptr) {
            return failure("unknown option '" + shown(argument) + "'; options: " + joinNames(ValueOptions, " ") + " " +
                           joinNames(Flags, " ") + " --find --quiet --positions --node");
        }
        const std::optional<std::string_view> given = optionValue(arguments, at);
        if (!given) {
            return failure("option " + std::string(name) + " needs a value: " + legalValues(known->option));
        }
        const std::string_view value = *given;
        if (!applyValue(known->option, value, parse)) {
            return failure("invalid value '" + shown(value) + "' for " + std::string(name) +
                           "; legal: " + legalValues(known->option));
        }
    }
    return finished(std::move(parse));
}

std::string usageText() {
    return "Usage: quorvel-cli [OPTION]...\n"
           "Generate passwords with the engine of the Quorvel desktop program. By default one\n"
           "password of 16 digits and letters of both cases in Simple mode, every random value\n"
           "from the system's cryptographic random source, each password on a line of its own.\n"
           "\n"
           "  --method " + joinNames(MethodNames) + "\n"
           "                        where the random values come from (default system, or lcg\n"
           "                        with --tick); lcg and bitshift are the desktop program's\n"
           "                        methods, seeded from a tick count\n"
           "  --mode " + joinNames(ModeNames) + "\n"
           "                        mode (default " + std::string(nameOf(ModeNames, CliStartSettings.mode)) + ")\n"
           "  --keys " + joinNames(KeySetNames) + "\n"
           "                        key set (default " + std::string(nameOf(KeySetNames, CliStartSettings.keySet)) +
           "); its characters below\n"
           "  --case, --no-case     upper-case letters join in, or not (default --case)\n"
           "  --length N            characters per password, " + std::to_string(ShortestLength) + " to " +
           std::to_string(engine::MaxLength) + " (default " + std::to_string(CliStartSettings.length) + ")\n"
           "  --count N             passwords, " + std::to_string(FewestPasswords) + " to " +
           std::to_string(engine::MaxQuantity) + " (default " + std::to_string(CliStartSettings.quantity) + ")\n"
           "  --tick N              the tick count that seeds lcg and bitshift, 0 to 4294967295\n"
           "                        (default: the system's milliseconds since start, as the\n"
           "                        desktop program reads it)\n"
           "  --lines               each password on a line of its own (the default)\n"
           "  --text                the desktop program's text instead: each password followed\n"
           "                        by six spaces, then one newline\n"
           "  --exclude CHARS       these characters never appear\n"
           "  --no-lookalikes       leave out " + lookalikesListing() + "\n"
           "  --every-class         each password holds a character of every class of its keys:\n"
           "                        digits, lower-case letters, upper-case ones with --case,\n"
           "                        symbols with --keys all\n"
           "                        (--exclude, --no-lookalikes and --every-class go with the\n"
           "                        system method in Simple mode only)\n"
           "  --strength            instead of passwords, the bits of entropy of one password\n"
           "                        and of all of them\n"
           "  --find PASSWORD...    instead of passwords, the tick, settings and position that\n"
           "                        made each PASSWORD with lcg or bitshift, from a search of\n"
           "                        every tick; - reads them from standard input, one a line;\n"
           "                        --method, --mode, --keys and --case or --no-case narrow\n"
           "                        the search.\n"
           "                        One line per match: PASSWORD METHOD MODE KEYS CASE TICK\n"
           "                        POSITION, tab-separated, or PASSWORD and 'not found'\n"
           "  --positions A-B       with --find: only the pairs at positions A to B of their\n"
           "                        generation (1 to 60; A alone for A-A); the summary still\n"
           "                        counts all of them\n"
           "  --node K/N            with --find: search node K's share of N of the start\n"
           "                        states (N up to 65536); N such runs print together the\n"
           "                        matches of one whole search, each once\n"
           "  --quiet               with --find: no summary or progress bar on standard error\n"
           "  -h, --help            show this help and exit\n"
           "  -V, --version         show the version and exit\n"
           "\n"
           "The characters of each key set in Simple mode, the desktop program's own sets:\n" +
           keySetListing() +
           "Advanced mode has the same, but a where Simple mode has none, and neither the space\n"
           "nor the 4 of letters with --case. --exclude and --no-lookalikes leave characters out.\n"
           "\n"
           "Only --method system makes passwords fit to protect anything: lcg and bitshift\n"
           "make all of them from one 32-bit tick count. The desktop program's passwords for a\n"
           "tick come with its settings and --text, as in: quorvel-cli --mode advanced --keys\n"
           "numbers-letters --no-case --length 4 --count 2 --tick 1000 --text\n"
           "Exit status: 0 on success (with --find: the search ran to the end, whatever it found),\n"
           "1 when the output cannot be written, the random source fails or --find cannot read\n"
           "standard input, 2 on bad options or a bad password.\n";
}

std::string versionText() {
    return std::string("quorvel-cli ") + QuorvelVersion + "\n";
}

std::string passwordsOnePerLine(const char* outputText, std::int32_t length) {
    const std::string_view text = outputText;
    const std::size_t stride = static_cast<std::size_t>(length) + (sizeof engine::PasswordSeparator - 1);
    std::string lines;
    for (std::size_t start = 0; start + stride <= text.size(); start += stride) {
        lines += text.substr(start, static_cast<std::size_t>(length));
        lines += '\n';
    }
    return lines;
}

}  // namespace quorvel::cli
