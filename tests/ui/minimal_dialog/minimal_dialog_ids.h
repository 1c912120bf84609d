// Identifiers shared by minimal_dialog.rc and the code; the resource compiler
// reads this file too, so it holds #defines only.
#pragma once

#define IDD_MINIMAL 1
#define IDC_TICK_BUTTON 1001
#define IDC_NOTE_EDIT 1002
