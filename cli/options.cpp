#include "options.h"

#include <charconv>
#include <string_view>

#include "output_text.h"
#include "build_settings.h"

namespace {

struct NamedCode {
    std::string_view name;
    std::int32_t code;
};

constexpr NamedCode MethodNames[] = {{"lcg", codeOf(RandomMethod::Lcg)}, {"bitshift", codeOf(RandomMethod::BitShift)}};
constexpr NamedCode ModeNames[] = {{"simple", codeOf(GenerationMode::Simple)},
                                   {"advanced", codeOf(GenerationMode::Advanced)}};
constexpr NamedCode KeySetNames[] = {
    {"all", codeOf(KeySet::AllKeyboard)},
    {"numbers", codeOf(KeySet::NumbersOnly)},
    {"letters", codeOf(KeySet::LettersOnly)},
    {"numbers-letters", codeOf(KeySet::NumbersAndLetters)},
};

template <std::size_t N>
std::string joinNames(const NamedCode (&names)[N]) {
    std::string joined;
    for (const NamedCode& entry : names) {
        joined += joined.empty() ? "" : "|";
        joined += entry.name;
    }
    return joined;
}

template <typename Array>
std::string joinNumbers(const Array& numbers) {
    std::string joined;
    for (const std::int32_t number : numbers) {
        joined += joined.empty() ? "" : " ";
        joined += std::to_string(number);
    }
    return joined;
}

// Stores the code named by `name` into `field`; false when no entry has that name.
template <typename Code, std::size_t N>
bool setNamedCode(const NamedCode (&names)[N], std::string_view name, Code& field) {
    for (const NamedCode& entry : names) {
        if (entry.name == name) {
            field = static_cast<Code>(entry.code);
            return true;
        }
    }
    return false;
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

// Stores a length or quantity; false unless `isLegal` accepts it.
bool setLegalCount(std::string_view text, bool (*isLegal)(std::int32_t), std::int32_t& field) {
    const auto number = parseUnsigned(text);
    if (!number || *number > static_cast<std::uint64_t>(INT32_MAX) || !isLegal(static_cast<std::int32_t>(*number))) {
        return false;
    }
    field = static_cast<std::int32_t>(*number);
    return true;
}

CliOptions failure(std::string message) {
    CliOptions options;
    options.action = CliAction::Fail;
    options.error = std::move(message);
    return options;
}

// Each option that takes a value, with what makes the value legal.
enum class ValueOption { Method, Mode, Keys, Length, Count, Tick };

struct OptionName {
    std::string_view name;
    ValueOption option;
};

constexpr OptionName ValueOptions[] = {
    {"--method", ValueOption::Method}, {"--mode", ValueOption::Mode},   {"--keys", ValueOption::Keys},
    {"--length", ValueOption::Length}, {"--count", ValueOption::Count}, {"--tick", ValueOption::Tick},
};

// Every option there is, for the message about one that is not.
constexpr std::string_view OptionNames = "--method --mode --keys --case --length --count --tick --lines --help --version";

std::string legalValues(ValueOption option) {
    switch (option) {
    case ValueOption::Method: return joinNames(MethodNames);
    case ValueOption::Mode: return joinNames(ModeNames);
    case ValueOption::Keys: return joinNames(KeySetNames);
    case ValueOption::Length: return "one of " + joinNumbers(LegalLengths);
    case ValueOption::Count: return "one of " + joinNumbers(LegalQuantities);
    case ValueOption::Tick: return "a whole number from 0 to 4294967295";
    }
    return {};
}

// Stores the value in options; false when it is not legal.
bool applyValue(ValueOption option, std::string_view value, CliOptions& options) {
    GeneratorSettings& settings = options.settings;
    switch (option) {
    case ValueOption::Method: return setNamedCode(MethodNames, value, settings.method);
    case ValueOption::Mode: return setNamedCode(ModeNames, value, settings.mode);
    case ValueOption::Keys: return setNamedCode(KeySetNames, value, settings.keySet);
    case ValueOption::Length: return setLegalCount(value, isLegalLength, settings.length);
    case ValueOption::Count: return setLegalCount(value, isLegalQuantity, settings.quantity);
    case ValueOption::Tick:
        if (const auto number = parseUnsigned(value); number && *number <= UINT32_MAX) {
            options.tickCount = static_cast<std::uint32_t>(*number);
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace

CliOptions parseCommandLine(const std::vector<std::string>& arguments) {
    CliOptions options;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (argument == "--help") {
            options.action = CliAction::ShowHelp;
            return options;
        }
        if (argument == "--version") {
            options.action = CliAction::ShowVersion;
            return options;
        }
        if (argument == "--case") {
            options.settings.caseOption = CaseOption::CaseSensitive;
            continue;
        }
        if (argument == "--lines") {
            options.onePerLine = true;
            continue;
        }
        // Both "--name value" and "--name=value".
        const std::string_view name = argument.substr(0, argument.find('='));
        const OptionName* known = nullptr;
        for (const OptionName& candidate : ValueOptions) {
            if (candidate.name == name) {
                known = &candidate;
            }
        }
        if (known == nullptr) {
            return failure("unknown option '" + std::string(argument) + "'; options: " + std::string(OptionNames));
        }
        std::string_view value;
        if (name.size() < argument.size()) {
            value = argument.substr(name.size() + 1);
        } else if (at + 1 < arguments.size()) {
            value = arguments[++at];
        } else {
            return failure("option " + std::string(name) + " needs a value: " + legalValues(known->option));
        }
        if (!applyValue(known->option, value, options)) {
            return failure("invalid value '" + std::string(value) + "' for " + std::string(name) +
                           "; legal: " + legalValues(known->option));
        }
    }
    return options;
}

std::string usageText() {
    return "Usage: quorvel-cli [OPTION]...\n"
           "Generate passwords as the Quorvel desktop program does, from a millisecond tick count.\n"
           "\n"
           "  --method " + joinNames(MethodNames) + "   random method (default lcg)\n"
           "  --mode " + joinNames(ModeNames) + "     mode (default advanced)\n"
           "  --keys " + joinNames(KeySetNames) + "\n"
           "                        key set (default numbers-letters)\n"
           "  --case                upper-case letters join in\n"
           "  --length N            characters per password (default 4):\n"
           "                        " + joinNumbers(LegalLengths) + "\n"
           "  --count N             passwords (default 2):\n"
           "                        " + joinNumbers(LegalQuantities) + "\n"
           "  --tick N              seed tick count, 0 to 4294967295 (default: the system's\n"
           "                        milliseconds since start, as the desktop program reads it)\n"
           "  --lines               one password per line, without the separating spaces\n"
           "  --help                show this help and exit\n"
           "  --version             show the version and exit\n"
           "\n"
           "Without --lines the output is the passwords, each followed by six spaces, then a newline.\n"
           "Exit status: 0 on success, 1 when the output cannot be written, 2 on bad options.\n";
}

std::string versionText() {
    return std::string("quorvel-cli ") + QuorvelVersion + "\n";
}

std::string passwordsOnePerLine(const char* outputText, std::int32_t length) {
    const std::string_view text = outputText;
    const std::size_t stride = static_cast<std::size_t>(length) + (sizeof PasswordSeparator - 1);
    std::string lines;
    for (std::size_t start = 0; start + stride <= text.size(); start += stride) {
        lines += text.substr(start, static_cast<std::size_t>(length));
        lines += '\n';
    }
    return lines;
}
