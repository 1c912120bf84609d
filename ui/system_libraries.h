#pragma once

// The common controls and the common dialogs are not imported but loaded
// here, from the system folder only, into systemFunctions (ui/program_state.h).
// comctl32.dll is not one of the system's Known DLLs, which alone are never
// looked for beside the program; and comdlg32.dll, loaded at start, would
// bring comctl32.dll with it under Wine, from beside the program too. False
// when one of the functions cannot be had.
bool loadSystemFunctions();
