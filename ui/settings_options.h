#pragma once

#include <windows.h>

// Stores the value of the settings option that sent `command` in
// generatorSettings; any other command is left alone.
void storeSettingsOption(WPARAM command);
