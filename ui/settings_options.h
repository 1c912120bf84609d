#pragma once

#include <windows.h>

#include "settings.h"

// The one settings record; each option click changes one field.
extern GeneratorSettings generatorSettings;

// Stores the value of the settings option that sent `command`; any other
// command is left alone.
void storeSettingsOption(WPARAM command);
