#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_table.h"
#include "cli/system/result.h"

namespace quorvel::cli {

// The one reader of both commands' command lines, by the table of options.

// --find anywhere before "--" makes a command line the search's.
Commands commandOf(const std::vector<std::string>& arguments);

// Whether the parse goes on after an option: help and version end it.
enum class Parsing { GoOn, Done };

// What a command does with each of its options, in the order given: `name`
// as given (before any "="), `value` empty for a flag.
using OptionTaker = std::function<Result<Parsing>(const OptionEntry& option, std::string_view name,
                                                  std::string_view value)>;

// What a command does with an argument that is no option, and whether it came
// after "--"; null for a command that takes none.
using OperandTaker = std::function<Result<void>(std::string_view operand, bool afterEndOfOptions)>;

// Reads the arguments one by one as `command` takes them, each option by the
// table: "--name value", "--name=value", a flag alone; -h and -V as their
// long options. Fails at the first argument that is not the command's, with
// one line naming what is legal.
Result<void> readCommandLine(Commands command, const std::vector<std::string>& arguments,
                             const OptionTaker& takeOption, const OperandTaker& takeOperand = {});

// The message for a value that the option does not take.
Failure invalidValue(std::string_view name, std::string_view value, const std::string& legal);

// A whole number from `lowest` to `highest`, the whole of `text` in decimal
// digits; none for anything else. The one reader of numbers on the command line.
std::optional<std::uint64_t> wholeNumberIn(std::string_view text, std::uint64_t lowest, std::uint64_t highest);

}  // namespace quorvel::cli
