/*
 * Fills systemFunctions one pointer at a time and stops at the first that fails, upon which
 * WinMain ends the program. The libraries are not freed, as the pointers into them serve for the
 * whole run.
 */
#include "ui/system_libraries.h"

#include "ui/program_state.h"

namespace {

// GetProcAddress gives every function one type; void (*)() converts to any other.
template <typename Function>
bool take(Function& function, HMODULE library, const char* name) {
    // The type comes from the field passed in, so the compiler cannot tell when `name` belongs to
    // another function.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
    return function != nullptr;
}

HMODULE systemLibrary(const char* name) {
    return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace

bool loadSystemFunctions() {
    const HMODULE controls = systemLibrary("comctl32.dll");
    const HMODULE dialogs = systemLibrary("comdlg32.dll");
    // The null checks stand first, so take() never gets a library that failed to load.
    return controls != nullptr && dialogs != nullptr
           && take(systemFunctions.initCommonControls, controls, "InitCommonControls")
           && take(systemFunctions.createToolbarEx, controls, "CreateToolbarEx")
           && take(systemFunctions.getSaveFileNameA, dialogs, "GetSaveFileNameA")
           && take(systemFunctions.commDlgExtendedError, dialogs, "CommDlgExtendedError")
           && take(systemFunctions.printDlgA, dialogs, "PrintDlgA");
}
