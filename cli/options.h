#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings.h"

enum class CliAction { Generate, ShowHelp, ShowVersion, Fail };

struct CliOptions {
    CliAction action = CliAction::Generate;
    GeneratorSettings settings = StartSettings;
    std::optional<std::uint32_t> tickCount;  // none: read the system's tick count
    bool onePerLine = false;
    std::string error;  // one line, set when action is Fail
};

CliOptions parseCommandLine(const std::vector<std::string>& arguments);

std::string usageText();
std::string versionText();

// The passwords of OutputText, each on a line of its own without the separator.
std::string passwordsOnePerLine(const char* outputText, std::int32_t length);
