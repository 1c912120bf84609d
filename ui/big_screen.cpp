#include "ui/big_screen.h"

#include "engine/output_text.h"
#include "resources/resource_ids.h"
#include "ui/clipboard_copy.h"
#include "ui/program_state.h"
#include "ui/run_generation.h"

using namespace quorvel::engine;

namespace {

constexpr char BigScreenClass[] = "popup";

constexpr int ButtonTop = 445;
constexpr int ButtonHeight = 30;
constexpr DWORD ButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CENTER | BS_PUSHBUTTON;
// Without ES_AUTOHSCROLL a multi-line edit wraps long lines at its right edge.
constexpr DWORD EditStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_AUTOVSCROLL | ES_MULTILINE;

HWND createChild(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int width,
                 int height, int id, HFONT font) {
    // For a child window the menu parameter carries the control's id, which WM_COMMAND brings
    // back.
    const HWND child = CreateWindowExA(WS_EX_DLGMODALFRAME, className, text, style, x, y, width, height, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       programInstance, nullptr);
    // The control does not own the font, so it must stay alive as long as the control uses it.
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

LRESULT onCreate(HWND window) {
    BigScreenButtonFont = CreateFontA(16, 8, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                      "MS Sans Serif");
    createChild(window, "button", "GENERATE PASSWORD", ButtonStyle, 97, ButtonTop, 270, ButtonHeight,
                IDC_BIG_SCREEN_GENERATE, BigScreenButtonFont);
    // The edit ends at 2 + 440 = 442, just above the buttons at 445.
    BigScreenEdit = createChild(window, "edit", nullptr, EditStyle, 2, 2, 657, 440, IDC_BIG_SCREEN_EDIT, ResultFont);
    createChild(window, "button", "CLOSE", ButtonStyle, 397, ButtonTop, 150, ButtonHeight, IDC_BIG_SCREEN_CLOSE,
                BigScreenButtonFont);
    uiFlags.bigScreenOpen = true;
    return 0;
}

void onGenerate() {
    runGeneration(BigScreenEdit);
    SetWindowTextA(BigScreenEdit, OutputText);
    if (uiFlags.autoCopy) {
        copyAllToClipboard(BigScreenEdit);
    }
}

LRESULT onCommand(HWND window, WPARAM command) {
    // The whole word, so only clicks count.
    if (command == IDC_BIG_SCREEN_CLOSE) {
        DestroyWindow(window);
        uiFlags.bigScreenOpen = false;
    } else if (command == IDC_BIG_SCREEN_GENERATE) {
        onGenerate();
    }
    return 0;
}

LRESULT CALLBACK bigScreenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: return onCreate(window);
    case WM_COMMAND: return onCommand(window, wParam);
    // Clears the flag also when the window is destroyed by something other than its button.
    case WM_DESTROY: uiFlags.bigScreenOpen = false; return 0;
    case WM_NCDESTROY:
        // The last message, after the buttons that used the font are gone.
        DeleteObject(BigScreenButtonFont);
        BigScreenButtonFont = nullptr;
        // DefWindowProcA must still see this message, as it frees the window's internal memory.
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void openBigScreen() {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = bigScreenProc;
    windowClass.hInstance = programInstance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = BigScreenClass;
    // From the second opening on the class exists already and this fails harmlessly.
    RegisterClassExA(&windowClass);
    CreateWindowExA(WS_EX_DLGMODALFRAME, BigScreenClass, "Select symbol", WS_POPUP | WS_VISIBLE | WS_BORDER, 56, 87,
                    667, 500, nullptr, nullptr, programInstance, nullptr);
}
