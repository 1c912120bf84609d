#pragma once

#include <cstdint>
#include <vector>

#include "engine/settings.h"

enum class Setting { Method, Mode, Keys, Case, Length, Quantity };

// A settings option of the main dialog and what a click on it stores.
struct SettingsOption {
    int id;
    Setting setting;
    std::int32_t value;  // a code, or the number on a length or quantity label
};

// Every option, in the dialog's tab order.
extern const std::vector<SettingsOption> SettingsOptions;

const SettingsOption& optionWithId(int id);
std::vector<SettingsOption> optionsOf(Setting setting);

// `settings` after a click on `option`.
quorvel::engine::GeneratorSettings afterClick(quorvel::engine::GeneratorSettings settings,
                                              const SettingsOption& option);
