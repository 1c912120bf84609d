#include "cli/command_line.h"

#include <charconv>

#include "cli/shown_value.h"

namespace quorvel::cli {

namespace {

constexpr std::string_view EndOfOptions = "--";

bool takesValue(const OptionEntry& option) {
    return option.value != ValueKind::None;
}

// The names of the options that `keep` keeps, in the order of the table; an
// option with a short form named with both.
template <typename Keep>
std::string namesOf(Keep keep) {
    std::string names;
    for (const OptionEntry& option : optionTable()) {
        if (!keep(option)) {
            continue;
        }
        names += names.empty() ? "" : " ";
        names += option.name;
        if (option.letter != 0) {
            names += std::string(" -") + option.letter;
        }
    }
    return names;
}

// An argument the command does not know, shown whole; --find's message names
// the option as given before any "=".
Failure unknownOption(Commands command, std::string_view argument, std::string_view name) {
    if (command == Commands::Find) {
        const std::string withFind =
            namesOf([](const OptionEntry& option) { return goesWith(option, Commands::Find) && option.id != OptionId::Find; });
        return badInput("option " + shown(name) + " does not go with --find; with it: " + withFind +
                        ", then the passwords or - for standard input");
    }
    // Those of making passwords that take a value, then its flags; then those
    // of --find alone, flags first.
    const std::string names =
        namesOf([](const OptionEntry& option) { return goesWith(option, Commands::Generate) && takesValue(option); }) +
        " " + namesOf([](const OptionEntry& option) { return goesWith(option, Commands::Generate) && !takesValue(option); }) +
        " " + namesOf([](const OptionEntry& option) { return option.commands == Commands::Find && !takesValue(option); }) +
        " " + namesOf([](const OptionEntry& option) { return option.commands == Commands::Find && takesValue(option); });
    return badInput("unknown option '" + shown(argument) + "'; options: " + names);
}

// An option of the other command.
Failure otherCommandsOption(Commands command, const OptionEntry& option, std::string_view argument,
                            std::string_view name) {
    // --find given a value is no way of asking for --find.
    if (command == Commands::Find || option.id == OptionId::Find) {
        return unknownOption(command, argument, name);
    }
    return badInput(std::string(name) + " goes only with --find");
}

Failure missingValue(Commands command, const OptionEntry& option, std::string_view name) {
    const std::string message = "option " + std::string(name) + " needs a value";
    return badInput(command == Commands::Find ? message : message + ": " + option.legal());
}

bool looksLikeOption(std::string_view argument) {
    return argument.starts_with("--") || (argument.size() == 2 && argument[0] == '-' && findOption(argument) != nullptr);
}

// The value of the option at `at`: after its "=", or the next argument (then
// `at` moves onto it); none when there is neither.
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

}  // namespace

Commands commandOf(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == EndOfOptions) {
            break;
        }
        if (argument == "--find") {
            return Commands::Find;
        }
    }
    return Commands::Generate;
}

Result<void> readCommandLine(Commands command, const std::vector<std::string>& arguments,
                             const OptionTaker& takeOption, const OperandTaker& takeOperand) {
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (takeOperand && !optionsEnded && argument == EndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !looksLikeOption(argument)) {
            if (!takeOperand) {
                return unknownOption(command, argument, argument);
            }
            if (Result<void> taken = takeOperand(argument, optionsEnded); !taken) {
                return taken;
            }
            continue;
        }
        const OptionEntry* flag = findOption(argument);
        if (flag != nullptr && !takesValue(*flag) && goesWith(*flag, command)) {
            const Result<Parsing> taken = takeOption(*flag, argument, {});
            if (!taken) {
                return taken.failure();
            }
            if (*taken == Parsing::Done) {
                return {};
            }
            continue;
        }
        const std::string_view name = argument.substr(0, argument.find('='));
        const OptionEntry* option = findOption(name);
        if (option == nullptr) {
            return unknownOption(command, argument, name);
        }
        if (!goesWith(*option, command)) {
            return otherCommandsOption(command, *option, argument, name);
        }
        // A flag given a value.
        if (!takesValue(*option)) {
            return unknownOption(command, argument, name);
        }
        const std::optional<std::string_view> value = optionValue(arguments, at);
        if (!value) {
            return missingValue(command, *option, name);
        }
        if (const Result<Parsing> taken = takeOption(*option, name, *value); !taken) {
            return taken.failure();
        }
    }
    return {};
}

Failure invalidValue(std::string_view name, std::string_view value, const std::string& legal) {
    return badInput("invalid value '" + shown(value) + "' for " + std::string(name) + "; legal: " + legal);
}

std::optional<std::uint64_t> wholeNumberIn(std::string_view text, std::uint64_t lowest, std::uint64_t highest) {
    std::uint64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, number);
    if (text.empty() || fault != std::errc{} || stop != end || number < lowest || number > highest) {
        return std::nullopt;
    }
    return number;
}

}  // namespace quorvel::cli
