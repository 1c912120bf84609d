#include "ui/program_state.h"

using namespace quorvel::engine;

HINSTANCE programInstance = nullptr;
HWND MainDialog = nullptr;
HWND BigScreenEdit = nullptr;
HFONT ResultFont = nullptr;
HFONT BigScreenButtonFont = nullptr;
UiFlags uiFlags{};
GeneratorSettings generatorSettings = StartSettings;
int outputPasswordLength = 0;
SystemFunctions systemFunctions{};
