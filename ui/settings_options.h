#pragma once

#include <windows.h>

#include "settings.h"

// The one settings record; each option click changes one field.
extern GeneratorSettings generatorSettings;

// Stores the value of the settings option that sent `command`; false when the
// command is no settings option.
bool storeSettingsOption(WPARAM command);
