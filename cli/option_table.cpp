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
#include "cli/word_list_reader.h"
#include "engine/character_classes.h"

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

// The legal characters of --symbols and --characters: printable ASCII, and for
// --symbols no digit or letter.
bool allPrintable(std::string_view characters, bool symbolsOnly) {
    return std::all_of(characters.begin(), characters.end(), [symbolsOnly](char ch) {
        return engine::isPrintable(ch) && (!symbolsOnly || engine::chosenClassOf(ch) == engine::Symbols);
    });
}

// Stores the minimum count of a class.
template <engine::ClassSet characterClass>
Result<void> setMinimum(GenerateParse& parse, const GivenOption& given) {
    constexpr std::size_t place = engine::placeOfClass(characterClass);
    return legalIf(setNumber(given.value, 0, engine::MaxSystemLength, parse.minimums[place]), given);
}

std::string minimumHelp(const char* what) {
    return "at least N " + std::string(what) + " (default 0)";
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
using enum WithWords;
using Parse = GenerateParse;
using Request = FindRequest;
using Given = GivenOption;

// Texts of more than a line carry their breaks; the help indents each line.
constexpr OptionEntry Table[] = {
    {"--method", 0, Name, LastWins, Goes, "", methodNames,
     [] {
         return std::string("where the random values come from (default system, or lcg\n"
                            "with --tick); lcg and bitshift are the desktop program's\n"
                            "methods, seeded from a tick count");
     },
     setGenerateMethod, setFindMethod},
    {"--mode", 0, Name, LastWins, Refused, "", [] { return joinNames(ModeNames); },
     [] { return "mode (default " + std::string(nameOf(ModeNames, CliStartSettings.mode)) + ")"; },
     [](Parse& parse, const Given& given) {
         return legalIf(setNamedCode(ModeNames, given.value, parse.options.settings.mode), given);
     },
     [](Request& request, const Given& given) { return narrowTo(ModeNames, given, request.scope.modes); }},
    {"--keys", 0, Name, LastWins, Refused, "", [] { return joinNames(KeySetNames); },
     [] {
         return "key set (default " + std::string(nameOf(KeySetNames, CliStartSettings.keySet)) +
                "); its characters below";
     },
     [](Parse& parse, const Given& given) {
         parse.keysNamed = true;
         return legalIf(setNamedCode(KeySetNames, given.value, parse.options.settings.keySet), given);
     },
     [](Request& request, const Given& given) { return narrowTo(KeySetNames, given, request.scope.keySets); }},
    {"--case", 0, None, LastWins, Refused, "", nullptr,
     [] { return std::string("upper-case letters join in, or not (default --case)"); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.settings.caseOption = engine::CaseOption::CaseSensitive;
         parse.caseNamed = true;
         return {};
     },
     [](Request& request, const Given&) -> Result<void> {
         request.scope.caseOptions = {engine::CaseOption::CaseSensitive};
         return {};
     }},
    {"--no-case", 'A', None, LastWins, Refused, "", nullptr, nullptr,
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.settings.caseOption = engine::CaseOption::NotCaseSensitive;
         parse.caseNamed = true;
         return {};
     },
     [](Request& request, const Given&) -> Result<void> {
         request.scope.caseOptions = {engine::CaseOption::NotCaseSensitive};
         return {};
     }},
    {"--length", 'L', WholeNumber, LastWins, Refused, "N",
     [] { return wholeNumbers(ShortestLength, engine::MaxSystemLength); },
     [] {
         return "characters per password, " + std::to_string(ShortestLength) + " to " +
                std::to_string(engine::MaxLength) + " (default " + std::to_string(CliStartSettings.length) +
                "); up to\n" + std::to_string(engine::MaxSystemLength) + " with the system method in Simple mode";
     },
     [](Parse& parse, const Given& given) {
         return legalIf(
             setNumber(given.value, ShortestLength, engine::MaxSystemLength, parse.options.settings.length), given);
     },
     nullptr},
    {"--count", 'N', WholeNumber, LastWins, Goes, "N",
     [] { return wholeNumbers(FewestPasswords, engine::MaxSystemQuantity); },
     [] {
         return "passwords, " + std::to_string(FewestPasswords) + " to " + std::to_string(engine::MaxQuantity) +
                " (default " + std::to_string(CliStartSettings.quantity) + "); up to " +
                std::to_string(engine::MaxSystemQuantity) + " with the\nsystem method in Simple mode, written as they are made";
     },
     [](Parse& parse, const Given& given) {
         return legalIf(
             setNumber(given.value, FewestPasswords, engine::MaxSystemQuantity, parse.options.settings.quantity),
             given);
     },
     nullptr},
    {"--tick", 0, WholeNumber, LastWins, Refused, "N", [] { return wholeNumbers(0, UINT32_MAX); },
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
    {"--lines", '1', None, LastWins, Goes, "", nullptr,
     [] { return std::string("each password on a line of its own (the default)"); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.output = OutputForm::OnePerLine;
         return {};
     },
     nullptr},
    {"--text", 0, None, LastWins, Refused, "", nullptr,
     [] {
         return std::string("the desktop program's text instead: each password followed\n"
                            "by six spaces, then one newline");
     },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.output = OutputForm::DesktopText;
         return {};
     },
     nullptr},
    {"--exclude", 'x', Characters, AddsTo, Refused, "CHARS", [] { return std::string("the characters to leave out"); },
     [] { return std::string("these characters never appear; a second --exclude adds\nits characters"); },
     [](Parse& parse, const Given& given) -> Result<void> {
         parse.excluded += given.value;
         return {};
     },
     nullptr},
    {"--no-lookalikes", 'B', None, LastWins, Refused, "", nullptr, [] { return "leave out " + lookalikesListing(); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.noLookalikes = true;
         return {};
     },
     nullptr},
    {"--symbols", 0, Characters, AddsTo, Refused, "SET",
     [] { return std::string("symbols, printable ASCII characters but digits and letters (the space among them)"); },
     [] {
         return std::string("the digits, the letters (upper-case ones too with --case)\n"
                            "and exactly the symbols of SET, each character equally\n"
                            "likely: all keys, with a site's own list of symbols");
     },
     [](Parse& parse, const Given& given) {
         parse.symbolsGiven = true;
         parse.symbols += given.value;
         return legalIf(allPrintable(given.value, true), given);
     },
     nullptr},
    {"--characters", 0, Characters, AddsTo, Refused, "SET",
     [] { return std::string("printable ASCII characters, the space to the tilde"); },
     [] {
         return std::string("exactly the characters of SET, each equally likely\n"
                            "(a character given twice counts once; --symbols and\n"
                            "--characters given again add to the set)");
     },
     [](Parse& parse, const Given& given) {
         parse.charactersGiven = true;
         parse.characters += given.value;
         return legalIf(allPrintable(given.value, false), given);
     },
     nullptr},
    {"--every-class", 0, None, LastWins, Refused, "", nullptr,
     [] {
         return std::string("each password holds a character of every class of its\n"
                            "characters: digits, lower-case and upper-case letters,\n"
                            "symbols (the default with the system method in Simple\n"
                            "mode), or not");
     },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.everyClass = true;
         return {};
     },
     nullptr},
    {"--no-every-class", 0, None, LastWins, Refused, "", nullptr, nullptr,
     [](Parse& parse, const Given&) -> Result<void> {
         parse.everyClass = false;
         return {};
     },
     nullptr},
    {"--min-digits", 0, WholeNumber, LastWins, Refused, "N", [] { return wholeNumbers(0, engine::MaxSystemLength); },
     [] { return minimumHelp("digits"); }, setMinimum<engine::Digits>, nullptr},
    {"--min-lower", 0, WholeNumber, LastWins, Refused, "N", [] { return wholeNumbers(0, engine::MaxSystemLength); },
     [] { return minimumHelp("lower-case letters"); }, setMinimum<engine::LowerCase>, nullptr},
    {"--min-upper", 0, WholeNumber, LastWins, Refused, "N", [] { return wholeNumbers(0, engine::MaxSystemLength); },
     [] { return minimumHelp("upper-case letters"); }, setMinimum<engine::UpperCase>, nullptr},
    {"--min-symbols", 0, WholeNumber, LastWins, Refused, "N", [] { return wholeNumbers(0, engine::MaxSystemLength); },
     [] {
         return minimumHelp("symbols") +
                "\n(--exclude, --no-lookalikes, --symbols, --characters,\n"
                "--every-class and the minimums go with the system method\n"
                "in Simple mode only)";
     },
     setMinimum<engine::Symbols>, nullptr},
    {"--strength", 0, None, LastWins, Goes, "", nullptr,
     [] {
         return std::string("instead of passwords, the bits of entropy of one password\n"
                            "and of all of them");
     },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.action = GenerateAction::ShowStrength;
         return {};
     },
     nullptr},
    {"--words", 'W', WholeNumber, LastWins, Needs, "N",
     [] { return wholeNumbers(FewestPassphraseWords, MostPassphraseWords); },
     [] {
         return "instead of passwords, passphrases of N words, " + std::to_string(FewestPassphraseWords) + " to " +
                std::to_string(MostPassphraseWords) +
                ",\n"
                "each drawn on its own from the EFF's large list of 7,776\n"
                "words (or --wordlist) by the system method; --count,\n"
                "--lines and --strength go with them";
     },
     [](Parse& parse, const Given& given) {
         return legalIf(setNumber(given.value, FewestPassphraseWords, MostPassphraseWords,
                                  parse.options.passphrases.words),
                        given);
     },
     nullptr},
    {"--separator", 'd', Characters, LastWins, Needs, "TEXT",
     [] {
         return "UTF-8 text of at most " + std::to_string(LongestSeparator) +
                " bytes without control characters, or nothing";
     },
     [] { return std::string("what stands between the words (default a space)"); },
     [](Parse& parse, const Given& given) {
         const bool legal = given.value.size() <= LongestSeparator && isPrintableText(given.value);
         if (legal) {
             parse.options.passphrases.separator = given.value;
         }
         return legalIf(legal, given);
     },
     nullptr},
    {"--wordlist", 'w', File, LastWins, Needs, "FILE", [] { return std::string("the name of a file of words"); },
     [] {
         return std::string("the words from FILE instead, one a line, UTF-8 or ASCII;\n"
                            "a word given twice counts once, and a line of dice numbers,\n"
                            "a tab or spaces and a word gives the word");
     },
     [](Parse& parse, const Given& given) -> Result<void> {
         parse.options.passphrases.wordListFile = std::string(given.value);
         return {};
     },
     nullptr},
    {"--find", 0, None, LastWins, Refused, "PASSWORD...", nullptr,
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
    {"--positions", 0, Range, LastWins, Refused, "A-B",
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
    {"--node", 0, Share, LastWins, Refused, "K/N",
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
    {"--threads", 0, WholeNumber, LastWins, Refused, "N", [] { return wholeNumbers(1, MostThreads); },
     [] {
         return std::string("with --find: search on N threads (default: one for each\n"
                            "processor the process may run on, as its affinity says)");
     },
     nullptr,
     [](Request& request, const Given& given) {
         return legalIf(setNumber(given.value, 1, MostThreads, request.threads), given);
     }},
    {"--merge", 0, WholeNumber, LastWins, Refused, "N", [] { return wholeNumbers(2, find::MostNodes); },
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
    {"--quiet", 'q', None, LastWins, Refused, "", nullptr,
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
    {"--help", 'h', None, LastWins, Goes, "", nullptr, [] { return std::string("show this help and exit"); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.action = GenerateAction::ShowHelp;
         parse.ended = true;
         return {};
     },
     nullptr},
    {"--version", 'V', None, LastWins, Goes, "", nullptr, [] { return std::string("show the version and exit"); },
     [](Parse& parse, const Given&) -> Result<void> {
         parse.options.action = GenerateAction::ShowVersion;
         parse.ended = true;
         return {};
     },
     nullptr},
};

// A second short letter of an option: the one a peer uses for it, beside
// the other peer's.
struct PeerLetter {
    char letter;
    std::string_view option;
};

constexpr PeerLetter PeerLetters[] = {
    {'r', "--exclude"},  // pwgen's; -x is keepassxc-cli's
};

// What a peer's letter that quorvel-cli lacks most likely meant.
struct LetterHint {
    char letter;
    std::string_view text;
};

constexpr LetterHint LetterHints[] = {
    {'l', "the length is -L N or --length N"},
    {'n', "the count of passwords is -N N or --count N, the words of a passphrase -W N or --words N, and at "
          "least N digits --min-digits N"},
    {'c', "the count of passwords is -N N or --count N, chosen characters --characters SET; upper-case letters "
          "come with --case, the default"},
    {'s', "the system's random source is the default (--method system); symbols come with --keys all or "
          "--symbols SET"},
    {'y', "symbols come with --keys all, a site's own with --symbols SET"},
    {'U', "upper-case letters come with --case, the default"},
    {'C', "each password is on a line of its own (-1, --lines), or all on one line with --text"},
    {'0', "--keys letters leaves the digits out"},
};

}  // namespace

std::span<const OptionEntry> optionTable() {
    return Table;
}

const OptionEntry* findOption(std::string_view name) {
    const bool isShort = name.size() == 2 && name[0] == '-' && name[1] != 0;
    const auto names = [name, isShort](const OptionEntry& option) {
        return option.name == name || (isShort && lettersOf(option).find(name[1]) != std::string::npos);
    };
    const auto found = std::find_if(std::begin(Table), std::end(Table), names);
    return found == std::end(Table) ? nullptr : found;
}

std::string lettersOf(const OptionEntry& option) {
    std::string letters(option.letter == 0 ? 0 : 1, option.letter);
    for (const PeerLetter& peer : PeerLetters) {
        if (peer.option == option.name) {
            letters += peer.letter;
        }
    }
    return letters;
}

std::string_view peerLetterHint(char letter) {
    for (const LetterHint& hint : LetterHints) {
        if (hint.letter == letter) {
            return hint.text;
        }
    }
    return {};
}

std::string optionNames(bool (*keep)(const OptionEntry& option)) {
    std::string names;
    for (const OptionEntry& option : Table) {
        if (!keep(option)) {
            continue;
        }
        names += names.empty() ? "" : " ";
        names += option.name;
        for (const char letter : lettersOf(option)) {
            names.append(" -").append(1, letter);
        }
    }
    return names;
}

}  // namespace quorvel::cli
