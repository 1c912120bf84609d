#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/system/result.h"

namespace quorvel::cli {

struct FindRequest;
struct GenerateParse;
struct MergeRequest;
struct OptionEntry;

// What an option takes: nothing (a flag), or a value after "=" or as the
// next argument (a short option's also attached, -L16): a name, a whole
// number, characters, a range "A-B", a share "K/N" or a file.
enum class ValueKind { None, Name, WholeNumber, Characters, Range, Share, File };

// What an option given again does: the last one counts, or it adds to those
// before it.
enum class Repetition { LastWins, AddsTo };

// Whether an option of making passwords goes with --words, which makes
// passphrases of words instead of characters: it does, it does not, or it
// goes only with it.
enum class WithWords { Goes, Refused, Needs };

// One option as the command line gives it: its entry, its name as messages
// say it ("--length" also for "--len", "-L" for a short one, LENGTH for
// pwgen's operand), its value (empty for a flag).
struct GivenOption {
    const OptionEntry& option;
    std::string name;
    std::string_view value;
};

// What an option does to one command's command line so far; fails on a value
// it does not take.
using GenerateSetter = Result<void> (*)(GenerateParse& parse, const GivenOption& given);
using FindSetter = Result<void> (*)(FindRequest& request, const GivenOption& given);
using MergeSetter = Result<void> (*)(MergeRequest& request, const GivenOption& given);

// One option of one command or more: everything about it but what it
// changes once the command runs.
struct OptionEntry {
    std::string_view name;  // "--length"
    char letter;            // the short form ('h' for -h); 0 for none
    ValueKind value;
    Repetition repetition;
    WithWords withWords;
    std::string_view placeholder;  // the value as the help shows it ("N"); empty for a name: its legal names show
    std::string (*legal)();        // what a value may be, as messages say it; null for a flag
    std::string (*help)();         // the help's text, a line each; null: named on the line of the option before it
    GenerateSetter generate;       // null: not an option of making passwords
    FindSetter find;               // null: not an option of --find
    MergeSetter merge = nullptr;   // null: not an option of --merge
};

// Every option of both commands, in the order of the help.
std::span<const OptionEntry> optionTable();

// The option that `name` names exactly, as "--name" or "-L"; null for none.
const OptionEntry* findOption(std::string_view name);

// The option's short letters, the first its own and any other the one a peer
// uses for it ("xr" for --exclude: keepassxc-cli's -x, pwgen's -r); empty for
// none.
std::string lettersOf(const OptionEntry& option);

// The option a peer's short letter most likely meant where it means something
// else to quorvel-cli or nothing ("the length is -L N or --length N" for
// keepassxc-cli's and xkcdpass's -l); empty for a letter without one.
std::string_view peerLetterHint(char letter);

// The names of the options that `keep` keeps, in the order of the table, each
// followed by its short forms: "--length -L --count -N".
std::string optionNames(bool (*keep)(const OptionEntry& option));

constexpr bool takesValue(const OptionEntry& option) {
    return option.value != ValueKind::None;
}

}  // namespace quorvel::cli
