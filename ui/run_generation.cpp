#include "ui/run_generation.h"

#include "engine/generator.h"
#include "ui/program_state.h"

using namespace quorvel::engine;

void runGeneration(HWND edit) {
    const DWORD tickCount = GetTickCount();
    SetWindowTextA(edit, "");
    generatePasswords(generatorSettings, tickCount);
    outputPasswordLength = generatorSettings.length;
}
