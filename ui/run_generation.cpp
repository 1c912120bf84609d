#include "run_generation.h"

#include "generator.h"
#include "program_state.h"

void runGeneration(HWND edit) {
    const DWORD tickCount = GetTickCount();
    SetWindowTextA(edit, "");
    generatePasswords(generatorSettings, tickCount);
}
