#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/character_rules.h"
#include "engine/settings.h"

namespace quorvel::cli {

enum class CliAction { Generate, ShowStrength, ShowHelp, ShowVersion, Fail };

// Where the random values come from: the system's cryptographic source, or the
// engine's method in settings.method seeded from a tick count.
enum class ValueSource { System, Seeded };

// How the passwords are written: each on a line of its own, or the desktop
// program's text (each followed by PasswordSeparator, one newline at the end).
enum class OutputForm { OnePerLine, DesktopText };

// quorvel-cli's own start values, the same for every method: one strong
// password. The desktop program's are StartSettings.
inline constexpr engine::GeneratorSettings CliStartSettings{
    engine::GenerationMode::Simple, engine::KeySet::NumbersAndLetters, 16, engine::CaseOption::CaseSensitive, 1,
    engine::StartSettings.method,
};

struct CliOptions {
    CliAction action = CliAction::Generate;
    engine::GeneratorSettings settings = CliStartSettings;
    ValueSource source = ValueSource::System;
    std::optional<std::uint32_t> tickCount;  // Seeded only; none: read the system's tick count
    OutputForm output = OutputForm::OnePerLine;
    engine::CharacterRules rules{};  // only with the system source in Simple mode
    std::string error;       // one line, set when action is Fail
};

// Any length the engine's buffers hold; the desktop program offers fewer.
inline constexpr std::int32_t ShortestLength = 4;

CliOptions parseCommandLine(const std::vector<std::string>& arguments);

// The value of the option at `at`: after its "=", or the next argument (then
// `at` moves onto it); none when there is neither.
std::optional<std::string_view> optionValue(const std::vector<std::string>& arguments, std::size_t& at);

// A value from the command line as an error message shows it: control characters
// escaped, so the message stays one line, and a long value cut short.
std::string shown(std::string_view value);

std::string usageText();
std::string versionText();

// The passwords of OutputText, each on a line of its own without the separator.
std::string passwordsOnePerLine(const char* outputText, std::int32_t length);

}  // namespace quorvel::cli
