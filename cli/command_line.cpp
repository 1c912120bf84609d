#include "cli/command_line.h"

#include <functional>
#include <optional>
#include <string_view>

#include "cli/option_table.h"
#include "cli/shown_value.h"

namespace quorvel::cli {

namespace {

constexpr std::string_view EndOfOptions = "--";

bool goesWith(const OptionEntry& option, Command command) {
    switch (command) {
    case Command::Generate:
        return option.generate != nullptr;
    case Command::Find:
        return option.find != nullptr;
    case Command::Merge:
        return option.merge != nullptr;
    }
    return false;
}

bool onlyForFind(const OptionEntry& option) {
    return option.generate == nullptr && option.find != nullptr;
}

bool onlyForMerge(const OptionEntry& option) {
    return option.generate == nullptr && option.find == nullptr;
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
            names.append(" -").append(1, option.letter);
        }
    }
    return names;
}

bool selectsFind(const OptionEntry& option) {
    return option.name == "--find";
}

bool selectsMerge(const OptionEntry& option) {
    return option.name == "--merge";
}

// An argument the command does not know, shown whole; --find's message names
// the option as given before any "=".
Failure unknownOption(Command command, std::string_view argument, std::string_view name) {
    if (command == Command::Find) {
        const std::string withFind =
            namesOf([](const OptionEntry& option) { return goesWith(option, Command::Find) && !selectsFind(option); });
        return badInput("option " + shown(name) + " does not go with --find; with it: " + withFind +
                        ", then the passwords or - for standard input");
    }
    if (command == Command::Merge) {
        const std::string withMerge = namesOf(
            [](const OptionEntry& option) { return goesWith(option, Command::Merge) && !selectsMerge(option); });
        return badInput("option " + shown(name) + " does not go with --merge; with it: " + withMerge +
                        ", then the list and the outputs of the nodes");
    }
    // Those of making passwords that take a value, then its flags; then those
    // of --find alone, flags first; then --merge.
    const auto generates = [](const OptionEntry& option) { return option.generate != nullptr; };
    const std::string names =
        namesOf([&](const OptionEntry& option) { return generates(option) && takesValue(option); }) + " " +
        namesOf([&](const OptionEntry& option) { return generates(option) && !takesValue(option); }) + " " +
        namesOf([](const OptionEntry& option) { return onlyForFind(option) && !takesValue(option); }) + " " +
        namesOf([](const OptionEntry& option) { return onlyForFind(option) && takesValue(option); }) + " " +
        namesOf(onlyForMerge);
    return badInput("unknown option '" + shown(argument) + "'; options: " + names);
}

// An option of the other command.
Failure otherCommandsOption(Command command, const OptionEntry& option, std::string_view argument,
                            std::string_view name) {
    // --find given a value is no way of asking for --find.
    if (command != Command::Generate || selectsFind(option)) {
        return unknownOption(command, argument, name);
    }
    return badInput(std::string(name) + " goes only with --find");
}

Failure missingValue(Command command, const OptionEntry& option, std::string_view name) {
    const std::string message = "option " + std::string(name) + " needs a value";
    return badInput(command == Command::Find ? message : message + ": " + option.legal());
}

bool looksLikeOption(std::string_view argument) {
    return argument.starts_with("--") ||
           (argument.size() == 2 && argument[0] == '-' && findOption(argument) != nullptr);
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

// What a command does with one of its options; true when it ends the parse.
using OptionTaker = std::function<Result<bool>(const GivenOption& given)>;

// What a command does with an argument that is no option, and whether it came
// after "--"; null for a command that takes none.
using OperandTaker = std::function<void(std::string_view operand, bool afterEndOfOptions)>;

Result<void> readCommandLine(Command command, const std::vector<std::string>& arguments,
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
            takeOperand(argument, optionsEnded);
            continue;
        }
        const OptionEntry* flag = findOption(argument);
        if (flag != nullptr && !takesValue(*flag) && goesWith(*flag, command)) {
            const Result<bool> ended = takeOption({*flag, argument, {}});
            if (!ended) {
                return ended.failure();
            }
            if (*ended) {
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
        if (const Result<bool> taken = takeOption({*option, name, *value}); !taken) {
            return taken.failure();
        }
    }
    return {};
}

}  // namespace

Command commandOf(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == EndOfOptions) {
            break;
        }
        if (argument == "--find") {
            return Command::Find;
        }
        if (argument == "--merge" || argument.starts_with("--merge=")) {
            return Command::Merge;
        }
    }
    return Command::Generate;
}

Result<GenerateOptions> parseGenerateCommandLine(const std::vector<std::string>& arguments) {
    GenerateParse parse;
    const auto take = [&parse](const GivenOption& given) -> Result<bool> {
        if (Result<void> set = given.option.generate(parse, given); !set) {
            return set.failure();
        }
        return parse.ended;
    };
    if (Result<void> read = readCommandLine(Command::Generate, arguments, take, {}); !read) {
        return read.failure();
    }
    return finishedOptions(std::move(parse));
}

Result<FindRequest> parseFindCommandLine(const std::vector<std::string>& arguments) {
    FindRequest request;
    const auto take = [&request](const GivenOption& given) -> Result<bool> {
        if (Result<void> set = given.option.find(request, given); !set) {
            return set.failure();
        }
        return false;
    };
    const auto takeOperand = [&request](std::string_view operand, bool afterEndOfOptions) {
        if (operand == "-" && !afterEndOfOptions) {
            request.readStandardInput = true;
        } else {
            request.passwords.emplace_back(operand);
        }
    };
    if (Result<void> read = readCommandLine(Command::Find, arguments, take, takeOperand); !read) {
        return read.failure();
    }
    return finishedRequest(std::move(request));
}

Result<MergeRequest> parseMergeCommandLine(const std::vector<std::string>& arguments) {
    MergeRequest request;
    const auto take = [&request](const GivenOption& given) -> Result<bool> {
        if (Result<void> set = given.option.merge(request, given); !set) {
            return set.failure();
        }
        return false;
    };
    // The first operand is the list, the others the outputs.
    bool listGiven = false;
    const auto takeOperand = [&](std::string_view operand, bool afterEndOfOptions) {
        if (listGiven) {
            request.outputs.emplace_back(operand);
        } else if (operand == "-" && !afterEndOfOptions) {
            request.readStandardInput = true;
        } else {
            request.list = operand;
        }
        listGiven = true;
    };
    if (Result<void> read = readCommandLine(Command::Merge, arguments, take, takeOperand); !read) {
        return read.failure();
    }
    return finishedMergeRequest(std::move(request));
}

}  // namespace quorvel::cli
