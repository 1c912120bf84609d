#include "cli/command_line.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "cli/option_table.h"
#include "cli/shown_value.h"

namespace quorvel::cli {

namespace {

constexpr std::string_view EndOfOptions = "--";
constexpr std::string_view LongPrefix = "--";

// 'value', as messages show it.
std::string quoted(std::string_view value) {
    std::string text(1, '\'');
    text += shown(value);
    text += '\'';
    return text;
}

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

bool selectsFind(const OptionEntry& option) {
    return option.name == "--find";
}

bool selectsMerge(const OptionEntry& option) {
    return option.name == "--merge";
}

bool makesPasswords(const OptionEntry& option) {
    return option.generate != nullptr;
}

std::string optionsOfMakingPasswords() {
    // Those that take a value, then its flags; then those of --find alone,
    // flags first; then --merge.
    return optionNames([](const OptionEntry& option) { return makesPasswords(option) && takesValue(option); }) + " " +
           optionNames([](const OptionEntry& option) { return makesPasswords(option) && !takesValue(option); }) + " " +
           optionNames([](const OptionEntry& option) { return onlyForFind(option) && !takesValue(option); }) + " " +
           optionNames([](const OptionEntry& option) { return onlyForFind(option) && takesValue(option); }) + " " +
           optionNames(onlyForMerge);
}

// An argument the command does not know, shown whole; --find's message names
// the option as given before any "=".
Failure unknownOption(Command command, std::string_view argument, std::string_view name) {
    if (command == Command::Find) {
        const std::string withFind = optionNames(
            [](const OptionEntry& option) { return goesWith(option, Command::Find) && !selectsFind(option); });
        return badInput("option " + shown(name) + " does not go with --find; with it: " + withFind +
                        ", then the passwords or - for standard input");
    }
    if (command == Command::Merge) {
        const std::string withMerge = optionNames(
            [](const OptionEntry& option) { return goesWith(option, Command::Merge) && !selectsMerge(option); });
        return badInput("option " + shown(name) + " does not go with --merge; with it: " + withMerge +
                        ", then the list and the outputs of the nodes");
    }
    return badInput("unknown option '" + shown(argument) + "'; options: " + optionsOfMakingPasswords());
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

// "--name" or "--name=value", or short options ("-L16", "-B1"); under --find
// a short option only alone ("-q"), no bundle or attached value: there every
// other argument is a password, which may begin with a hyphen.
bool isOption(Command command, std::string_view argument) {
    if (argument.starts_with(LongPrefix)) {
        return true;
    }
    if (argument.size() < 2 || argument[0] != '-') {
        return false;
    }
    return command == Command::Generate || (argument.size() == 2 && findOption(argument) != nullptr);
}

// "--wo" could be --words or --wordlist.
Failure ambiguousOption(std::string_view name, const std::vector<const OptionEntry*>& candidates) {
    std::string names;
    for (std::size_t at = 0; at < candidates.size(); ++at) {
        names += at == 0 ? "" : at + 1 == candidates.size() ? " or " : ", ";
        names += candidates[at]->name;
    }
    return badInput("option " + quoted(name) + " is ambiguous; it could be " + names);
}

// The long option `name` names, as getopt_long finds it: an exact name, or
// else the one option whose name begins so, of the command's options first.
Result<const OptionEntry*> longOptionNamed(Command command, std::string_view argument, std::string_view name) {
    if (const OptionEntry* exact = findOption(name)) {
        return exact;
    }
    if (name.size() > LongPrefix.size()) {
        for (const bool ofTheCommand : {true, false}) {
            std::vector<const OptionEntry*> candidates;
            for (const OptionEntry& option : optionTable()) {
                if (option.name.starts_with(name) && (!ofTheCommand || goesWith(option, command))) {
                    candidates.push_back(&option);
                }
            }
            if (candidates.size() == 1) {
                return candidates.front();
            }
            if (candidates.size() > 1) {
                return ambiguousOption(name, candidates);
            }
        }
    }
    return unknownOption(command, argument, name);
}

// What a command does with one of its options; true when it ends the parse.
using OptionTaker = std::function<Result<bool>(const GivenOption& given)>;

// What a command does with an argument that is no option, and whether it came
// after "--"; true when it ends the parse.
using OperandTaker = std::function<Result<bool>(std::string_view operand, bool afterEndOfOptions)>;

// The value of the option at `at`: `attached` if it is there, else the next
// argument (then `at` moves onto it); none when there is neither.
std::optional<std::string_view> optionValue(const std::vector<std::string>& arguments, std::size_t& at,
                                            std::optional<std::string_view> attached) {
    if (attached) {
        return attached;
    }
    if (at + 1 < arguments.size()) {
        return std::string_view(arguments[++at]);
    }
    return std::nullopt;
}

// "--length 16", "--length=16", "--len 16", "--no-lookalikes".
Result<bool> readLongOption(Command command, const std::vector<std::string>& arguments, std::size_t& at,
                            const OptionTaker& takeOption) {
    const std::string_view argument = arguments[at];
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Result<const OptionEntry*> named = longOptionNamed(command, argument, name);
    if (!named) {
        return named.failure();
    }
    // Messages name the option whole, also when it was given shortened.
    const OptionEntry& option = **named;
    if (!goesWith(option, command)) {
        return otherCommandsOption(command, option, argument, option.name);
    }
    const std::optional<std::string_view> attached =
        equals == std::string_view::npos ? std::nullopt : std::optional(argument.substr(equals + 1));
    if (!takesValue(option)) {
        // A flag given a value.
        if (attached) {
            return unknownOption(command, argument, option.name);
        }
        return takeOption({option, std::string(option.name), {}});
    }
    const std::optional<std::string_view> value = optionValue(arguments, at, attached);
    if (!value) {
        return missingValue(command, option, option.name);
    }
    return takeOption({option, std::string(option.name), *value});
}

// A letter that is not an option: the one a peer's letter likely meant, or
// the list of options.
Failure unknownLetter(Command command, char letter) {
    const std::string name{'-', letter};
    const std::string_view hint = peerLetterHint(letter);
    if (!hint.empty()) {
        return badInput(name + " is not an option; " + std::string(hint));
    }
    return unknownOption(command, name, name);
}

// "-L16", "-L 16", "-B1" as getopt reads them: flags one after another, and
// the first letter that takes a value takes the rest of the argument, or else
// the next one.
Result<bool> readShortOptions(Command command, const std::vector<std::string>& arguments, std::size_t& at,
                              const OptionTaker& takeOption) {
    const std::string_view argument = arguments[at];
    for (std::size_t letterAt = 1; letterAt < argument.size(); ++letterAt) {
        const std::string name{'-', argument[letterAt]};
        const OptionEntry* option = findOption(name);
        if (option == nullptr) {
            return unknownLetter(command, argument[letterAt]);
        }
        if (!goesWith(*option, command)) {
            return otherCommandsOption(command, *option, name, name);
        }
        if (!takesValue(*option)) {
            const Result<bool> ended = takeOption({*option, name, {}});
            if (!ended || *ended) {
                return ended;
            }
            continue;
        }
        const std::string_view rest = argument.substr(letterAt + 1);
        const std::optional<std::string_view> value =
            optionValue(arguments, at, rest.empty() ? std::nullopt : std::optional(rest));
        if (!value) {
            return missingValue(command, *option, name);
        }
        return takeOption({*option, name, *value});
    }
    return false;
}

Result<void> readCommandLine(Command command, const std::vector<std::string>& arguments,
                             const OptionTaker& takeOption, const OperandTaker& takeOperand) {
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string_view argument = arguments[at];
        if (!optionsEnded && argument == EndOfOptions) {
            optionsEnded = true;
            continue;
        }
        const Result<bool> read =
            optionsEnded || !isOption(command, argument) ? takeOperand(argument, optionsEnded)
            : argument.starts_with(LongPrefix)           ? readLongOption(command, arguments, at, takeOption)
                                                         : readShortOptions(command, arguments, at, takeOption);
        if (!read) {
            return read.failure();
        }
        if (*read) {
            return {};
        }
    }
    return {};
}

bool isDecimal(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// pwgen's operands, LENGTH and COUNT, each taken as its option would take it.
struct Operand {
    std::string_view name;
    std::string_view option;
};

constexpr Operand Operands[] = {{"LENGTH", "--length"}, {"COUNT", "--count"}};

Result<bool> takeGenerateOperand(std::size_t& taken, std::string_view operand, const OptionTaker& takeOption) {
    if (taken == std::size(Operands)) {
        return badInput(quoted(operand) +
                        " is one argument too many: quorvel-cli [OPTION]... [LENGTH [COUNT]] takes at most a length "
                        "and a count");
    }
    const Operand& expected = Operands[taken++];
    const OptionEntry& option = *findOption(expected.option);
    if (!isDecimal(operand)) {
        return badInput(quoted(operand) + " is not an option, nor a " + std::string(expected.name) + " (" +
                        option.legal() + "); options: " + optionsOfMakingPasswords());
    }
    return takeOption({option, std::string(expected.name), operand});
}

// An option as it was given: its entry, and its name as messages say it.
struct GivenName {
    const OptionEntry* option;
    std::string name;
};

// Passphrases take the options of their own and a few of passwords', by the
// table; the options of passphrases go only with --words.
Result<void> checkWithWords(const GenerateOptions& options, const std::vector<GivenName>& given) {
    const bool passphrases = makesPassphrases(options);
    for (const GivenName& option : given) {
        const WithWords withWords = option.option->withWords;
        if (passphrases && withWords == WithWords::Refused) {
            const std::string withThem = optionNames([](const OptionEntry& entry) {
                return entry.generate != nullptr && entry.withWords != WithWords::Refused;
            });
            return badInput(option.name + " does not go with --words, which makes passphrases of words; with it: " +
                            withThem);
        }
        if (!passphrases && withWords == WithWords::Needs) {
            return badInput(option.name + " goes only with --words N, which makes passphrases");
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
        if (argument.starts_with(LongPrefix)) {
            const std::string_view name = std::string_view(argument).substr(0, argument.find('='));
            const Result<const OptionEntry*> named = longOptionNamed(Command::Generate, argument, name);
            if (named && selectsFind(**named) && name.size() == argument.size()) {
                return Command::Find;
            }
            if (named && selectsMerge(**named)) {
                return Command::Merge;
            }
        }
    }
    return Command::Generate;
}

Result<GenerateOptions> parseGenerateCommandLine(const std::vector<std::string>& arguments) {
    GenerateParse parse;
    std::vector<GivenName> given;
    const auto take = [&parse, &given](const GivenOption& option) -> Result<bool> {
        given.push_back({&option.option, option.name});
        if (Result<void> set = option.option.generate(parse, option); !set) {
            return set.failure();
        }
        return parse.ended;
    };
    std::size_t operands = 0;
    const auto takeOperand = [&operands, &take](std::string_view operand, bool) {
        return takeGenerateOperand(operands, operand, take);
    };
    if (Result<void> read = readCommandLine(Command::Generate, arguments, take, takeOperand); !read) {
        return read.failure();
    }
    if (!parse.ended) {
        if (Result<void> checked = checkWithWords(parse.options, given); !checked) {
            return checked.failure();
        }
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
    const auto takeOperand = [&request](std::string_view operand, bool afterEndOfOptions) -> Result<bool> {
        if (operand == "-" && !afterEndOfOptions) {
            request.readStandardInput = true;
        } else {
            request.passwords.emplace_back(operand);
        }
        return false;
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
    const auto takeOperand = [&](std::string_view operand, bool afterEndOfOptions) -> Result<bool> {
        if (listGiven) {
            request.outputs.emplace_back(operand);
        } else if (operand == "-" && !afterEndOfOptions) {
            request.readStandardInput = true;
        } else {
            request.list = operand;
        }
        listGiven = true;
        return false;
    };
    if (Result<void> read = readCommandLine(Command::Merge, arguments, take, takeOperand); !read) {
        return read.failure();
    }
    return finishedMergeRequest(std::move(request));
}

}  // namespace quorvel::cli
