#pragma once

// The desktop program's state, program-wide for the whole run: every ui file
// may include this, and it includes no other ui file.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include "engine/settings.h"

struct UiFlags {
    bool autoCopy;       // copy each new result to the clipboard
    bool bigScreen;      // show results from the main dialog in the big-screen window
    bool bigScreenOpen;  // the big-screen window exists
};

// The program's own module, taken once at start.
extern HINSTANCE programInstance;

// The main dialog, for the commands that address its controls from elsewhere.
extern HWND MainDialog;

// The big-screen window's edit; meaningful while uiFlags.bigScreenOpen is set.
extern HWND BigScreenEdit;

// The large font of both result edits; made once, kept until the process ends.
extern HFONT ResultFont;

// The font of the big-screen window's buttons; made with each window, deleted with it.
extern HFONT BigScreenButtonFont;

extern UiFlags uiFlags;

// The one settings record; each option click changes one field.
extern quorvel::engine::GeneratorSettings generatorSettings;

// The length of the passwords in OutputText, as they were generated (the
// settings may have changed since), so that printing keeps each one whole.
extern int outputPasswordLength;

// The functions of the common controls and the common dialogs, loaded from
// the system folder at start (ui/system_libraries.h) rather than imported.
struct SystemFunctions {
    decltype(&InitCommonControls) initCommonControls;
    decltype(&CreateToolbarEx) createToolbarEx;
    decltype(&GetSaveFileNameA) getSaveFileNameA;
    decltype(&CommDlgExtendedError) commDlgExtendedError;
    decltype(&PrintDlgA) printDlgA;
};
extern SystemFunctions systemFunctions;
