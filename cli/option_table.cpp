#include "cli/option_table.h"

#include <algorithm>

#include "cli/key_set_listing.h"
#include "cli/setting_names.h"
#include "find/plan.h"

namespace quorvel::cli {

namespace {

std::string wholeNumbers(std::uint64_t lowest, std::uint64_t highest) {
    return "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
}

std::string methodNames() {
    return std::string(SystemMethodName) + "|" + joinNames(SeededMethodNames);
}

using enum OptionId;
using enum ValueKind;
using enum Repetition;

// Texts of more than a line carry their breaks; the help indents each line.
constexpr OptionEntry Table[] = {
    {Method, "--method", 0, Name, Commands::Both, LastWins, "", methodNames,
     [] {
         return std::string("where the random values come from (default system, or lcg\n"
                            "with --tick); lcg and bitshift are the desktop program's\n"
                            "methods, seeded from a tick count");
     }},
    {Mode, "--mode", 0, Name, Commands::Both, LastWins, "", [] { return joinNames(ModeNames); },
     [] { return "mode (default " + std::string(nameOf(ModeNames, CliStartSettings.mode)) + ")"; }},
    {Keys, "--keys", 0, Name, Commands::Both, LastWins, "", [] { return joinNames(KeySetNames); },
     [] {
         return "key set (default " + std::string(nameOf(KeySetNames, CliStartSettings.keySet)) +
                "); its characters below";
     }},
    {Case, "--case", 0, None, Commands::Both, LastWins, "", nullptr,
     [] { return std::string("upper-case letters join in, or not (default --case)"); }},
    {NoCase, "--no-case", 0, None, Commands::Both, LastWins, "", nullptr, nullptr},
    {Length, "--length", 0, WholeNumber, Commands::Generate, LastWins, "N",
     [] { return wholeNumbers(ShortestLength, engine::MaxLength); },
     [] {
         return "characters per password, " + std::to_string(ShortestLength) + " to " +
                std::to_string(engine::MaxLength) + " (default " + std::to_string(CliStartSettings.length) + ")";
     }},
    {Count, "--count", 0, WholeNumber, Commands::Generate, LastWins, "N",
     [] { return wholeNumbers(FewestPasswords, engine::MaxQuantity); },
     [] {
         return "passwords, " + std::to_string(FewestPasswords) + " to " + std::to_string(engine::MaxQuantity) +
                " (default " + std::to_string(CliStartSettings.quantity) + ")";
     }},
    {Tick, "--tick", 0, WholeNumber, Commands::Generate, LastWins, "N", [] { return wholeNumbers(0, UINT32_MAX); },
     [] {
         return std::string("the tick count that seeds lcg and bitshift, 0 to 4294967295\n"
                            "(default: the system's milliseconds since start, as the\n"
                            "desktop program reads it)");
     }},
    {Lines, "--lines", 0, None, Commands::Generate, LastWins, "", nullptr,
     [] { return std::string("each password on a line of its own (the default)"); }},
    {Text, "--text", 0, None, Commands::Generate, LastWins, "", nullptr,
     [] {
         return std::string("the desktop program's text instead: each password followed\n"
                            "by six spaces, then one newline");
     }},
    {Exclude, "--exclude", 0, Characters, Commands::Generate, LastWins, "CHARS",
     [] { return std::string("the characters to leave out"); },
     [] { return std::string("these characters never appear"); }},
    {NoLookalikes, "--no-lookalikes", 0, None, Commands::Generate, LastWins, "", nullptr,
     [] { return "leave out " + lookalikesListing(); }},
    {EveryClass, "--every-class", 0, None, Commands::Generate, LastWins, "", nullptr,
     [] {
         return std::string("each password holds a character of every class of its keys:\n"
                            "digits, lower-case letters, upper-case ones with --case,\n"
                            "symbols with --keys all\n"
                            "(--exclude, --no-lookalikes and --every-class go with the\n"
                            "system method in Simple mode only)");
     }},
    {Strength, "--strength", 0, None, Commands::Generate, LastWins, "", nullptr,
     [] {
         return std::string("instead of passwords, the bits of entropy of one password\n"
                            "and of all of them");
     }},
    {Find, "--find", 0, None, Commands::Find, LastWins, "PASSWORD...", nullptr,
     [] {
         return std::string("instead of passwords, the tick, settings and position that\n"
                            "made each PASSWORD with lcg or bitshift, from a search of\n"
                            "every tick; - reads them from standard input, one a line;\n"
                            "--method, --mode, --keys and --case or --no-case narrow\n"
                            "the search.\n"
                            "One line per match: PASSWORD METHOD MODE KEYS CASE TICK\n"
                            "POSITION, tab-separated, or PASSWORD and 'not found'");
     }},
    {Positions, "--positions", 0, Range, Commands::Find, LastWins, "A-B",
     [] {
         return "A-B or A, positions from 1 to " + std::to_string(engine::MaxQuantity) + ", A no greater than B";
     },
     [] {
         return std::string("with --find: only the pairs at positions A to B of their\n"
                            "generation (1 to 60; A alone for A-A); the summary still\n"
                            "counts all of them");
     }},
    {Node, "--node", 0, Share, Commands::Find, LastWins, "K/N",
     [] { return "K/N, node K of N, K from 1 to N, N from 1 to " + std::to_string(find::MostNodes); },
     [] {
         return std::string("with --find: search node K's share of N of the start\n"
                            "states (N up to 65536); N such runs print together the\n"
                            "matches of one whole search, each once");
     }},
    {Quiet, "--quiet", 0, None, Commands::Find, LastWins, "", nullptr,
     [] { return std::string("with --find: no summary or progress bar on standard error"); }},
    {Help, "--help", 'h', None, Commands::Generate, LastWins, "", nullptr,
     [] { return std::string("show this help and exit"); }},
    {Version, "--version", 'V', None, Commands::Generate, LastWins, "", nullptr,
     [] { return std::string("show the version and exit"); }},
};

}  // namespace

std::span<const OptionEntry> optionTable() {
    return Table;
}

const OptionEntry* findOption(std::string_view name) {
    const auto names = [name](const OptionEntry& option) {
        return option.name == name || (option.letter != 0 && name.size() == 2 && name[0] == '-' && name[1] == option.letter);
    };
    const auto found = std::find_if(std::begin(Table), std::end(Table), names);
    return found == std::end(Table) ? nullptr : found;
}

}  // namespace quorvel::cli
