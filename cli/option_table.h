#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/settings.h"

namespace quorvel::cli {

// Any length the engine's buffers hold; the desktop program offers fewer.
inline constexpr std::int32_t ShortestLength = 4;
inline constexpr std::int32_t FewestPasswords = 1;

// quorvel-cli's own start values, the same for every method: one strong
// password. The desktop program's are StartSettings.
inline constexpr engine::GeneratorSettings CliStartSettings{
    engine::GenerationMode::Simple, engine::KeySet::NumbersAndLetters, 16, engine::CaseOption::CaseSensitive, 1,
    engine::StartSettings.method,
};

// Every option of both commands, in the order of the help.
enum class OptionId {
    Method,
    Mode,
    Keys,
    Case,
    NoCase,
    Length,
    Count,
    Tick,
    Lines,
    Text,
    Exclude,
    NoLookalikes,
    EveryClass,
    Strength,
    Find,
    Positions,
    Node,
    Quiet,
    Help,
    Version,
};

// What an option takes: nothing (a flag), or a value after "=" or as the
// next argument: a name, a whole number, characters, a range "A-B" or a share
// "K/N".
enum class ValueKind { None, Name, WholeNumber, Characters, Range, Share };

// The commands an option goes with: making passwords, --find, or both.
enum class Commands { Generate, Find, Both };

// What an option given again does: the last one counts, or it adds to those
// before it.
enum class Repetition { LastWins, AddsTo };

struct OptionEntry {
    OptionId id;
    std::string_view name;  // "--length"
    char letter;            // the short form ('h' for -h); 0 for none
    ValueKind value;
    Commands commands;
    Repetition repetition;
    std::string_view placeholder;  // the value as the help shows it ("N"); empty for a name, whose legal names stand there
    std::string (*legal)();        // what a value may be, as messages say it; null for a flag
    std::string (*help)();         // the help's text, a line each; null: named on the line of the option before it
};

// The table, in the order of the help.
std::span<const OptionEntry> optionTable();

// The option that `name` names, as "--name" or "-l"; null for none.
const OptionEntry* findOption(std::string_view name);

constexpr bool goesWith(const OptionEntry& option, Commands command) {
    return option.commands == Commands::Both || option.commands == command;
}

}  // namespace quorvel::cli
