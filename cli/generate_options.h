#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/option_table.h"
#include "cli/system/result.h"
#include "engine/character_rules.h"
#include "engine/settings.h"

namespace quorvel::cli {

// What a command line that makes passwords asks for.
enum class GenerateAction { Generate, ShowStrength, ShowHelp, ShowVersion };

// Where the random values come from: the system's cryptographic source, or the
// engine's method in settings.method seeded from a tick count.
enum class ValueSource { System, Seeded };

// How the passwords are written: each on a line of its own, or the desktop
// program's text (each followed by PasswordSeparator, one newline at the end).
enum class OutputForm { OnePerLine, DesktopText };

struct GenerateOptions {
    GenerateAction action = GenerateAction::Generate;
    engine::GeneratorSettings settings = CliStartSettings;
    ValueSource source = ValueSource::System;
    std::optional<std::uint32_t> tickCount;  // Seeded only; none: read the system's tick count
    OutputForm output = OutputForm::OnePerLine;
    engine::CharacterRules rules{};  // only with the system source in Simple mode
};

// The options of a command line without --find; fails on the first bad one.
Result<GenerateOptions> parseGenerateCommandLine(const std::vector<std::string>& arguments);

}  // namespace quorvel::cli
