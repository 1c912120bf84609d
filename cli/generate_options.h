#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/system/result.h"
#include "engine/character_rules.h"
#include "engine/settings.h"

namespace quorvel::cli {

// Any length the engine's buffers hold; the desktop program offers fewer. The
// system method in Simple mode goes on to engine::MaxSystemLength and
// engine::MaxSystemQuantity.
inline constexpr std::int32_t ShortestLength = 4;
inline constexpr std::int32_t FewestPasswords = 1;

inline constexpr std::int32_t FewestPassphraseWords = 4;
inline constexpr std::int32_t MostPassphraseWords = 64;
inline constexpr std::size_t LongestSeparator = 64;  // bytes

// quorvel-cli's own start values, the same for every method: one strong
// password. The desktop program's are StartSettings.
inline constexpr engine::GeneratorSettings CliStartSettings{
    engine::GenerationMode::Simple, engine::KeySet::NumbersAndLetters, 16, engine::CaseOption::CaseSensitive, 1,
    engine::StartSettings.method,
};

// What a command line that makes passwords asks for.
enum class GenerateAction { Generate, ShowStrength, ShowHelp, ShowVersion };

// Where the random values come from: the system's cryptographic source, or the
// engine's method in settings.method seeded from a tick count.
enum class ValueSource { System, Seeded };

// How the passwords are written: each on a line of its own, or the desktop
// program's text (each followed by PasswordSeparator, one newline at the end).
enum class OutputForm { OnePerLine, DesktopText };

// Passphrases instead of passwords, when `words` is not 0: that many words,
// each drawn on its own from the user's list or the EFF's, joined by the
// separator.
struct PassphraseOptions {
    std::int32_t words = 0;
    std::string separator = " ";
    std::optional<std::string> wordListFile;  // none: the EFF's large list
};

struct GenerateOptions {
    GenerateAction action = GenerateAction::Generate;
    engine::GeneratorSettings settings = CliStartSettings;
    ValueSource source = ValueSource::System;
    std::optional<std::uint32_t> tickCount;  // Seeded only; none: read the system's tick count
    OutputForm output = OutputForm::OnePerLine;
    engine::CharacterRules rules{};  // only with the system source in Simple mode
    PassphraseOptions passphrases;   // only with the system source
};

inline bool makesPassphrases(const GenerateOptions& options) {
    return options.passphrases.words != 0;
}

// Such a command line as it is read: the options so far, and what only the
// whole command line decides.
struct GenerateParse {
    GenerateOptions options;
    bool methodNamed = false;
    bool keysNamed = false;
    bool caseNamed = false;
    std::string excluded;  // of every --exclude
    bool noLookalikes = false;
    std::optional<bool> everyClass;  // none: each class by default with the system method in Simple mode
    engine::ClassCounts minimums{};
    // The characters of every --symbols and of every --characters so far.
    bool symbolsGiven = false;
    std::string symbols;
    bool charactersGiven = false;
    std::string characters;
    bool ended = false;  // help and version end the parse
};

// The options once the whole command line is read: the method follows from
// the tick where none is named, and the rules must be kept.
Result<GenerateOptions> finishedOptions(GenerateParse parse);

}  // namespace quorvel::cli
