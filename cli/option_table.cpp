#include "cli/option_table.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "cli/find_options.h"
#include "cli/generate_options.h"
#include "cli/key_set_listing.h"
#include "cli/merge_options.h"
#include "cli/option_values.h"
#include "cli/setting_names.h"

namespace quorvel::cli {

namespace {

constexpr unsigned MostThreads = 1024;

std::string wholeNumbers(std::uint64_t lowest, std::uint64_t highest) {
    return "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
}

std::string methodNames() {
    return std::string(SystemMethodName) + "|" + joinNames(SeededMethodNames);
}

Result<void> legalIf(bool legal, const GivenOption& given) {
    if (!legal) {
        return invalidValue(given.name, given.value, given.option.legal());
    }
    return {};
}

// Stores the code named by `name` into `field`; false when no entry has that name.
template <typename Names, typename Code>
bool setNamedCode(const Names& names, std::string_view name, Code& field) {
    const NamedValue<Code>* entry = findByName(names, name);
    if (entry != nullptr) {
        field = entry->code;
    }
    return entry != nullptr;
}

// Stores a whole number from `lowest` to `highest` into `field`; false for anything else.
template <typename Field>
bool setNumber(std::string_view text, std::uint64_t lowest, std::uint64_t highest, Field& field) {
    const auto number = wholeNumberIn(text, lowest, highest);
    if (number) {
        field = static_cast<Field>(*number);
    }
    return number.has_value();
}

// Narrows --find's `codes` to the one the value names.
template <typename Names, typename Code>
Result<void> narrowTo(const Names& names, const GivenOption& given, std::vector<Code>& codes) {
    const NamedValue<Code>* entry = findByName(names, given.value);
    if (entry == nullptr) {
        return invalidValue(given.name, given.value, joinNames(names));
    }
    codes = {entry->code};
    return {};
}

Result<void> setGenerateMethod(GenerateParse& parse, const GivenOption& given) {
    GenerateOptions& options = parse.options;
    if (given.value == SystemMethodName) {
        options.source = ValueSource::System;
        options.settings.method = engine::StartSettings.method;
    } else if (setNamedCode(SeededMethodNames, given.value, options.settings.method)) {
        options.source = ValueSource::Seeded;
    } else {
        return legalIf(false, given);
    }
    parse.methodNamed = true;
    return {};
}

Result<void> setFindMethod(FindRequest& request, const GivenOption& given) {
    if (given.value == SystemMethodName) {
        return badInput(
            "--method system cannot be searched for: its values come from the operating system, not a tick");
    }
    return narrowTo(SeededMethodNames, given, request.scope.methods);
}

using enum ValueKind;
using enum Repetition;
using Parse = GenerateParse;
using Request = FindRequest;
using Given = GivenOption;

// Texts of more than a line carry their breaks; the help indents each line.
constexpr OptionEntry Table[] = {
    {"--method", 0, Name, LastWins, "", methodNames,
     [] {
         return std::string("where the random values come from (default system, or lcg\n"
                            "with --tick); lcg and bitshift are the desktop program's\n"
                            "methods, seeded from a tick count");
     },
     setGenerateMethod, setFindMethod},
    {"--mode", 0, Name, LastWins, "", [] { return joinNames(ModeNames); },
     [] { return "mode (default " + std::string(nameOf(ModeNames, CliStartSettings.mode)) + ")"; },
     [](Parse& parse, const Given& given) {
         return legalIf(setNamedCode(ModeNames, given.value, parse.options.settings.mode), given);
     },
     [](Request& request, const Given& given) { return narrowTo(ModeNames, given, request.scope.modes); }},
    {"--keys", 0, Name, LastWins, "", [] { return joinNames(KeySetNames); },
     [] {
         return "key set (default " + std::string(nameOf(KeySetNames, CliStartSettings.keySet)) +
                "); its characters below";
     },
     [](Parse& parse, const Given& given) {
         return legalIf(setNamedCode(KeySetNames, given.value, parse.options.settings.keySet), given);
     },
     [](Request& request, const Given& given) { return narrowTo(KeySetNames, given, request.scope.keySets); }},
    {"--case", 0, None, LastWins, "", nullptr,
     [] { return std::string("upper-case letters join in, or not (default --case)"); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.settings.caseOption = engine::CaseOption::CaseSensitive;
         return {};
     },
     [](Request& request, const Given&) -> Result<void> {
         request.scope.caseOptions = {engine::CaseOption::CaseSensitive};
         return {};
     }},
    {"--no-case", 0, None, LastWins, "", nullptr, nullptr,
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.settings.caseOption = engine::CaseOption::NotCaseSensitive;
         return {};
     },
     [](Request& request, const Given&) -> Result<void> {
         request.scope.caseOptions = {engine::CaseOption::NotCaseSensitive};
         return {};
     }},
    {"--length", 0, WholeNumber, LastWins, "N", [] { return wholeNumbers(ShortestLength, engine::MaxLength); },
     [] {
         return "characters per password, " + std::to_string(ShortestLength) + " to " +
                std::to_string(engine::MaxLength) + " (default " + std::to_string(CliStartSettings.length) + ")";
     },
     [](Parse& parse, const Given& given) {
         return legalIf(setNumber(given.value, ShortestLength, engine::MaxLength, parse.options.settings.length),
                        given);
     },
     nullptr},
    {"--count", 0, WholeNumber, LastWins, "N", [] { return wholeNumbers(FewestPasswords, engine::MaxQuantity); },
     [] {
         return "passwords, " + std::to_string(FewestPasswords) + " to " + std::to_string(engine::MaxQuantity) +
                " (default " + std::to_string(CliStartSettings.quantity) + ")";
     },
     [](Parse& parse, const Given& given) {
         return legalIf(
             setNumber(given.value, FewestPasswords, engine::MaxQuantity, parse.options.settings.quantity), given);
     },
     nullptr},
    {"--tick", 0, WholeNumber, LastWins, "N", [] { return wholeNumbers(0, UINT32_MAX); },
     [] {
         return std::string("the tick count that seeds lcg and bitshift, 0 to 4294967295\n"
                            "(default: the system's milliseconds since start, as the\n"
                            "desktop program reads it)");
     },
     [](Parse& parse, const Given& given) {
         std::uint32_t tick = 0;
         const bool legal = setNumber(given.value, 0, UINT32_MAX, tick);
         if (legal) {
             parse.options.tickCount = tick;
         }
         return legalIf(legal, given);
     },
     nullptr},
    {"--lines", 0, None, LastWins, "", nullptr,
     [] { return std::string("each password on a line of its own (the default)"); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.output = OutputForm::OnePerLine;
         return {};
     },
     nullptr},
    {"--text", 0, None, LastWins, "", nullptr,
     [] {
         return std::string("the desktop program's text instead: each password followed\n"
                            "by six spaces, then one newline");
     },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.output = OutputForm::DesktopText;
         return {};
     },
     nullptr},
    {"--exclude", 0, Characters, LastWins, "CHARS", [] { return std::string("the characters to leave out"); },
     [] { return std::string("these characters never appear"); },
     [](Parse& parse, const Given& given) -> Result<void> {
         parse.excluded = given.value;
         return {};
     },
     nullptr},
    {"--no-lookalikes", 0, None, LastWins, "", nullptr, [] { return "leave out " + lookalikesListing(); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.noLookalikes = true;
         return {};
     },
     nullptr},
    {"--every-class", 0, None, LastWins, "", nullptr,
     [] {
         return std::string("each password holds a character of every class of its keys:\n"
                            "digits, lower-case letters, upper-case ones with --case,\n"
                            "symbols with --keys all\n"
                            "(--exclude, --no-lookalikes and --every-class go with the\n"
                            "system method in Simple mode only)");
     },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.rules.everyClass = true;
         return {};
     },
     nullptr},
    {"--strength", 0, None, LastWins, "", nullptr,
     [] {
         return std::string("instead of passwords, the bits of entropy of one password\n"
                            "and of all of them");
     },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.action = GenerateAction::ShowStrength;
         return {};
     },
     nullptr},
    {"--find", 0, None, LastWins, "PASSWORD...", nullptr,
     [] {
         return std::string("instead of passwords, the tick, settings and position that\n"
                            "made each PASSWORD with lcg or bitshift, from a search of\n"
                            "every tick; - reads them from standard input, one a line;\n"
                            "--method, --mode, --keys and --case or --no-case narrow\n"
                            "the search.\n"
                            "One line per match: PASSWORD METHOD MODE KEYS CASE TICK\n"
                            "POSITION, tab-separated, or PASSWORD and 'not found'");
     },
     nullptr, [](Request&, const Given&) -> Result<void> { return {}; }},
    {"--positions", 0, Range, LastWins, "A-B",
     [] {
         return "A-B or A, positions from 1 to " + std::to_string(engine::MaxQuantity) + ", A no greater than B";
     },
     [] {
         return std::string("with --find: only the pairs at positions A to B of their\n"
                            "generation (1 to 60; A alone for A-A); the summary still\n"
                            "counts all of them");
     },
     nullptr,
     [](Request& request, const Given& given) {
         const std::optional<find::PositionRange> positions = positionRangeOf(given.value);
         if (positions) {
             request.scope.positions = *positions;
         }
         return legalIf(positions.has_value(), given);
     }},
    {"--node", 0, Share, LastWins, "K/N",
     [] { return "K/N, node K of N, K from 1 to N, N from 1 to " + std::to_string(find::MostNodes); },
     [] {
         return std::string("with --find: search node K's share of N of the start\n"
                            "states (N up to 65536); each such run's output ends in a\n"
                            "line that says it is whole, and --merge makes of the N\n"
                            "outputs that of the unsplit search");
     },
     nullptr,
     [](Request& request, const Given& given) {
         const std::optional<find::NodeShare> node = nodeShareOf(given.value);
         if (node) {
             request.scope.node = *node;
         }
         return legalIf(node.has_value(), given);
     }},
    {"--threads", 0, WholeNumber, LastWins, "N", [] { return wholeNumbers(1, MostThreads); },
     [] {
         return std::string("with --find: search on N threads (default: one for each\n"
                            "processor the process may run on, as its affinity says)");
     },
     nullptr,
     [](Request& request, const Given& given) {
         return legalIf(setNumber(given.value, 1, MostThreads, request.threads), given);
     }},
    {"--merge", 0, WholeNumber, LastWins, "N", [] { return wholeNumbers(2, find::MostNodes); },
     [] {
         return std::string("instead of passwords: --merge N LIST OUTPUT... writes\n"
                            "the output of the unsplit search of LIST (- for standard\n"
                            "input) from the outputs of its N nodes; every share once\n"
                            "and whole, or nothing is written and the exit status is 1");
     },
     nullptr, nullptr,
     [](MergeRequest& request, const Given& given) {
         return legalIf(setNumber(given.value, 2, find::MostNodes, request.nodes), given);
     }},
    {"--quiet", 0, None, LastWins, "", nullptr,
     [] { return std::string("with --find or --merge: no summary or progress bar on\nstandard error"); },
     nullptr,
     [](Request& request, const Given&) -> Result<void> {
         request.quiet = true;
         return {};
     },
     [](MergeRequest& request, const Given&) -> Result<void> {
         request.quiet = true;
         return {};
     }},
    {"--help", 'h', None, LastWins, "", nullptr, [] { return std::string("show this help and exit"); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.action = GenerateAction::ShowHelp;
         parse.ended = true;
         return {};
     },
     nullptr},
    {"--version", 'V', None, LastWins, "", nullptr, [] { return std::string("show the version and exit"); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.action = GenerateAction::ShowVersion;
         parse.ended = true;
         return {};
     },
     nullptr},
};

}  // namespace

std::span<const OptionEntry> optionTable() {
    return Table;
}

const OptionEntry* findOption(std::string_view name) {
    const auto names = [name](const OptionEntry& option) {
        return option.name == name ||
               (option.letter != 0 && name.size() == 2 && name[0] == '-' && name[1] == option.letter);
    };
    const auto found = std::find_if(std::begin(Table), std::end(Table), names);
    return found == std::end(Table) ? nullptr : found;
}

}  // namespace quorvel::cli
