// The layout as the user gets it: every child of the main dialog in z-order,
// which is the template's order, against a table of the dialog's design, with
// dialog units turned into pixels from the dialog font's own base units.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/ui/main_dialog/big_screen_window.h"
#include "tests/ui/main_dialog/rectangles.h"
#include "tests/ui/quorvel/quorvel.h"

namespace {

// These styles are compared with a control's whole style, not as a subset, so a bit missing here
// fails a test just as an extra one does.
constexpr DWORD Visible = WS_CHILD | WS_VISIBLE;
constexpr DWORD PushButton = Visible | BS_PUSHBUTTON | BS_CENTER | WS_TABSTOP;
// WS_BORDER stands for what the template asks for; expectControl takes it out again before it
// compares the style of an edit.
constexpr DWORD ResultEditStyle = Visible | ES_MULTILINE | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD GroupBox = Visible | BS_GROUPBOX | WS_GROUP;
constexpr DWORD Option = Visible | BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD CheckBox = Visible | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD Label = Visible | SS_LEFT;
constexpr DWORD Framed = WS_EX_DLGMODALFRAME;

struct Control {
    int id;
    const char* className;
    const char* text;  // nullptr: not compared, for the edit that shows passwords
    int x, y, width, height;  // dialog units, or pixels in the big-screen window
    DWORD style;
    // Only the modal frame bit is compared, so a row holds either Framed or 0 here.
    DWORD exStyle;
};

// The row order is part of the expectation: row 0 is matched with the topmost child, row 1 with
// the next one, and so on. A control added in the middle of the template needs its row at the same
// place. Texts are compared character for character, doubled and trailing spaces included.
const Control MainDialogControls[] = {
    {101, "Button", "GENERATE PASSWORD", 96, 134, 142, 15, PushButton, Framed},
    {104, "Edit", "", 0, 150, 333, 99, ResultEditStyle, Framed},
    {105, "Button", "Select  Random  Number", 0, 22, 108, 54, GroupBox, Framed},
    {106, "Button", "Linear Congruential Method", 6, 42, 92, 12, Option, 0},
    {107, "Button", "Bit Shift Method", 6, 58, 93, 9, Option, 0},
    {108, "Button", "Select  Mode", 112, 22, 106, 54, GroupBox, Framed},
    {109, "Button", "Simple Mode", 126, 44, 52, 9, Option, 0},
    {110, "Button", "Advanced Mode", 126, 58, 66, 9, Option, 0},
    {111, "Button", "Selelect  Keys", 222, 22, 111, 54, GroupBox, Framed},
    {112, "Button", "All Keyboard", 231, 32, 54, 9, Option, 0},
    {113, "Button", "Numbers only", 231, 42, 57, 9, Option, 0},
    {114, "Button", "Letters only", 231, 52, 48, 9, Option, 0},
    {115, "Button", "Numbers and Letters", 231, 62, 72, 9, Option, 0},
    {116, "Button", "Select Case Sensitive", 0, 78, 87, 32, GroupBox, Framed},
    {117, "Button", "Yes, Case Sensitive", 6, 88, 70, 8, Option, 0},
    {118, "Button", "No", 6, 98, 48, 8, Option, 0},
    {199, "Button", "Select  Password  Length", 0, 112, 333, 20, GroupBox, Framed},
    {120, "Button", "4", 4, 122, 14, 7, Option, 0},
    {121, "Button", "5", 19, 122, 14, 7, Option, 0},
    {122, "Button", "6", 33, 122, 14, 7, Option, 0},
    {123, "Button", "7", 49, 122, 14, 7, Option, 0},
    {124, "Button", "8", 63, 122, 14, 7, Option, 0},
    {125, "Button", "9", 79, 122, 14, 7, Option, 0},
    {126, "Button", "10", 95, 122, 18, 7, Option, 0},
    {127, "Button", "11", 113, 122, 18, 7, Option, 0},
    {128, "Button", "12", 131, 122, 18, 7, Option, 0},
    {129, "Button", "13", 149, 122, 18, 7, Option, 0},
    {130, "Button", "14", 167, 122, 18, 7, Option, 0},
    {131, "Button", "15", 185, 122, 18, 7, Option, 0},
    {132, "Button", "16", 203, 122, 18, 7, Option, 0},
    {133, "Button", "17", 221, 122, 18, 7, Option, 0},
    {134, "Button", "18", 239, 122, 18, 7, Option, 0},
    {135, "Button", "19", 257, 122, 18, 7, Option, 0},
    {136, "Button", "20", 275, 122, 18, 7, Option, 0},
    {137, "Button", "30", 293, 122, 18, 7, Option, 0},
    {119, "Button", "34", 311, 122, 18, 7, Option, 0},
    {198, "Static", "Generator", 28, 32, 32, 8, Label, 0},
    {138, "Button", "Select  Passwords  Quantity ", 91, 78, 242, 32, GroupBox, Framed},
    {139, "Button", "2", 97, 88, 14, 8, Option, 0},
    {140, "Button", "3", 97, 98, 14, 8, Option, 0},
    {141, "Button", "4", 112, 88, 14, 8, Option, 0},
    {142, "Button", "6", 112, 98, 14, 8, Option, 0},
    {143, "Button", "8", 126, 88, 16, 8, Option, 0},
    {144, "Button", "10", 126, 98, 16, 8, Option, 0},
    {145, "Button", "12", 145, 88, 18, 8, Option, 0},
    {146, "Button", "14", 145, 98, 18, 8, Option, 0},
    {147, "Button", "16", 163, 88, 18, 8, Option, 0},
    {148, "Button", "18", 163, 98, 18, 8, Option, 0},
    {149, "Button", "20", 181, 88, 18, 8, Option, 0},
    {150, "Button", "22", 181, 98, 18, 8, Option, 0},
    {151, "Button", "24", 199, 88, 18, 8, Option, 0},
    {152, "Button", "28", 199, 98, 18, 8, Option, 0},
    {153, "Button", "30", 217, 88, 18, 8, Option, 0},
    {154, "Button", "32", 217, 98, 18, 8, Option, 0},
    {155, "Button", "34", 235, 88, 18, 8, Option, 0},
    {156, "Button", "36", 235, 98, 18, 8, Option, 0},
    {157, "Button", "38", 253, 88, 18, 8, Option, 0},
    {158, "Button", "40", 253, 98, 18, 8, Option, 0},
    {159, "Button", "42", 271, 88, 18, 8, Option, 0},
    {160, "Button", "46", 271, 98, 18, 8, Option, 0},
    {161, "Button", "50", 289, 88, 18, 8, Option, 0},
    {162, "Button", "54", 289, 98, 18, 8, Option, 0},
    {163, "Button", "56", 307, 88, 18, 8, Option, 0},
    {164, "Button", "60", 307, 98, 18, 8, Option, 0},
    {180, "Button", "  Auto Copy to Clipboard", 243, 135, 85, 10, CheckBox, 0},
    {181, "Button", "Use big screen", 36, 135, 60, 10, CheckBox, 0},
};

// In pixels of its client area.
const Control BigScreenControls[] = {
    {184, "Button", "GENERATE PASSWORD", 97, 445, 270, 30, PushButton, Framed},
    {182, "Edit", nullptr, 2, 2, 657, 440, Visible | WS_VSCROLL | WS_TABSTOP | ES_AUTOVSCROLL | ES_MULTILINE, Framed},
    {183, "Button", "CLOSE", 397, 445, 150, 30, PushButton, Framed},
};

// A horizontal dialog unit is a quarter of `x` pixels, a vertical one an eighth of `y`.
struct BaseUnits {
    int x;
    int y;
};

// What the system derives from the dialog's font, "MS Sans Serif" 8 points
// bold italic: the average width of the 52 letters and the font's height.
BaseUnits dialogBaseUnits() {
    const HDC screen = GetDC(nullptr);
    // The negative height asks for the height of the characters without the internal leading,
    // which is how point sizes are meant. At 96 dots per inch, 8 points give MulDiv(8, 96, 72) =
    // 11, so the height passed is -11.
    const HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_BOLD, TRUE, FALSE,
                                   FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    // The former font is kept because it has to go back into the device context before the new one
    // can be deleted.
    const HGDIOBJ before = SelectObject(screen, font);
    constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    GetTextExtentPoint32A(screen, Letters, 52, &letters);
    TEXTMETRICA metrics{};
    GetTextMetricsA(screen, &metrics);
    // The order matters: a font must not be deleted while it is selected, and the context is
    // released only when nothing uses it any more.
    SelectObject(screen, before);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    // Halving after adding 1 rounds the average width to the nearest pixel. A total of 364 gives
    // 364 / 26 = 14, then 15 / 2 = 7; a total of 390 gives 15, then 16 / 2 = 8, where plain
    // division by 52 would give 7.
    return {static_cast<int>((letters.cx / 26 + 1) / 2), static_cast<int>(metrics.tmHeight)};
}

RECT inPixels(const Control& control, const BaseUnits& units) {
    // MulDiv rounds to the nearest pixel, and position and size are rounded separately, so the
    // right edge is the rounded left plus the rounded width. With base units 7 and 13, the first
    // row's x 96 becomes 168, y 134 becomes 218, width 142 becomes 249 and height 15 becomes 24.
    const int left = MulDiv(control.x, units.x, 4);
    const int top = MulDiv(control.y, units.y, 8);
    return rectangle(left, top, MulDiv(control.width, units.x, 4), MulDiv(control.height, units.y, 8));
}

std::vector<HWND> childrenInZOrder(HWND parent) {
    std::vector<HWND> children;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the list runs from top
    // to bottom. Children of children are not visited.
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

std::string classOf(HWND window) {
    // Starts out empty, so a failed call yields an empty name, which matches no expected class.
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// `window`'s rectangle in the client coordinates of `parent`.
RECT placeIn(HWND parent, HWND window) {
    const RECT client = drive::clientRectOnScreen(parent);
    RECT place = drive::windowRect(window);
    // Both rectangles are in screen coordinates; subtracting the client area's origin makes its
    // top left corner (0, 0). A window that starts above or left of it gets negative values.
    OffsetRect(&place, -client.left, -client.top);
    return place;
}

// The system adds extended styles of its own (WS_EX_NOPARENTNOTIFY for
// dialog controls, WS_EX_WINDOWEDGE beside the modal frame), and an edit
// trades WS_BORDER for the sunken frame WS_EX_CLIENTEDGE.
void expectControl(HWND parent, HWND window, const Control& expected, const RECT& place) {
    // The same checks run for a whole table of controls, so a failure needs the id to tell which
    // one it concerns.
    SCOPED_TRACE(testing::Message() << "control " << expected.id);
    EXPECT_EQ(GetDlgCtrlID(window), expected.id);
    EXPECT_EQ(classOf(window), expected.className);
    if (expected.text != nullptr) {
        EXPECT_EQ(drive::windowText(window), expected.text);
    }
    const auto style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
    // Applies to the main dialog's result edit. The big screen's edit has no WS_BORDER in its row,
    // so its style is compared unchanged in the other branch.
    if (std::string(expected.className) == "Edit" && (expected.style & WS_BORDER) != 0) {
        EXPECT_EQ(style, expected.style & ~WS_BORDER);
        EXPECT_EQ(exStyle & WS_EX_CLIENTEDGE, static_cast<DWORD>(WS_EX_CLIENTEDGE));
    } else {
        EXPECT_EQ(style, expected.style);
    }
    // Masked to the frame bit, so that the styles added by the system do not count, while a frame
    // on a control that should have none still fails.
    EXPECT_EQ(exStyle & WS_EX_DLGMODALFRAME, expected.exStyle);
    EXPECT_EQ(placeIn(parent, window), place);
}

TEST(Layout, TheMainDialogShowsTheControlsOfItsDesignInTemplateOrder) {
    Quorvel quorvel;
    const BaseUnits units = dialogBaseUnits();
    const std::vector<HWND> children = childrenInZOrder(quorvel.dialog);
    // Must stop the test on a mismatch, since the loop below indexes `children` by table row and
    // `back()` needs at least one child.
    ASSERT_EQ(children.size(), std::size(MainDialogControls) + 1) << "66 controls and the toolbar";

    for (std::size_t index = 0; index < std::size(MainDialogControls); ++index) {
        const Control& expected = MainDialogControls[index];
        expectControl(quorvel.dialog, children[index], expected, inPixels(expected, units));
    }

    // Made after the template's controls, the toolbar is last; it spans the
    // top of the client area above them, which begin 22 dialog units down.
    const HWND toolbar = children.back();
    const RECT client = drive::clientRectOnScreen(quorvel.dialog);
    const RECT place = placeIn(quorvel.dialog, toolbar);
    EXPECT_EQ(GetDlgCtrlID(toolbar), IDC_TOOLBAR);
    EXPECT_EQ(classOf(toolbar), TOOLBARCLASSNAMEA);
    // CCS_TOP is the toolbar's own default alignment.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(toolbar, GWL_STYLE)),
              static_cast<DWORD>(Visible | WS_BORDER | TBSTYLE_TOOLTIPS | CCS_ADJUSTABLE | CCS_TOP));
    // The toolbar may reach beyond the client area on the left, top and right, but must not leave
    // a gap there. Its bottom is bounded by the first group boxes: with a base height of 13, 22
    // units are MulDiv(22, 13, 8) = 36 pixels.
    EXPECT_LE(place.left, 0);
    EXPECT_LE(place.top, 0);
    EXPECT_GE(place.right, client.right - client.left);
    EXPECT_GT(place.bottom, 0);
    EXPECT_LE(place.bottom, MulDiv(22, units.y, 8));
}

TEST(Layout, TheMainDialogHasItsCaptionStyleAndSize) {
    Quorvel quorvel;
    const BaseUnits units = dialogBaseUnits();
    const RECT client = drive::clientRectOnScreen(quorvel.dialog);

    EXPECT_EQ(drive::windowText(quorvel.dialog), "Quorvel");
    const auto style = static_cast<DWORD>(GetWindowLongA(quorvel.dialog, GWL_STYLE));
    constexpr DWORD designed = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_3DLOOK
                               | DS_SETFONT | DS_CONTEXTHELP;
    // These bits must all be present, but others may be too, unlike the exact comparison made for
    // the controls.
    EXPECT_EQ(style & designed, designed);
    EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_CHILD | WS_POPUP), 0u);
    EXPECT_NE(GetWindowLongA(quorvel.dialog, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
    EXPECT_EQ(GetWindow(quorvel.dialog, GW_OWNER), nullptr);
    EXPECT_NE(GetMenu(quorvel.dialog), nullptr);
    // A dialog template gives the size of the client area, so caption, menu and borders stay out
    // of the comparison. With a base width of 7, 333 units are 583 pixels.
    EXPECT_EQ(client.right - client.left, MulDiv(333, units.x, 4));
    EXPECT_EQ(client.bottom - client.top, MulDiv(250, units.y, 8));
    // The system keeps the template's x; it moves the dialog down so that its
    // caption, which y 5 would put above the screen, stays on it.
    EXPECT_EQ(client.left, MulDiv(28, units.x, 4));
}

TEST(Layout, TheBigScreenWindowShowsItsThreeControls) {
    Quorvel quorvel;
    // The window exists only after a generation with the box checked, which this call performs. It
    // also fills the edit with passwords that differ from run to run, hence the null text in that
    // row.
    const HWND bigScreen = openBigScreen(quorvel);

    // The system clips every top-level window's siblings.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(bigScreen, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
              static_cast<DWORD>(WS_POPUP | WS_VISIBLE | WS_BORDER));
    EXPECT_NE(GetWindowLongA(bigScreen, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
    const std::vector<HWND> children = childrenInZOrder(bigScreen);
    // Guards the loop, which uses the number of children to index the table.
    ASSERT_EQ(children.size(), std::size(BigScreenControls));
    for (std::size_t index = 0; index < children.size(); ++index) {
        const Control& expected = BigScreenControls[index];
        // The table already holds pixels, so no base units are applied, in contrast to the main
        // dialog.
        expectControl(bigScreen, children[index], expected,
                      rectangle(expected.x, expected.y, expected.width, expected.height));
    }
}

}  // namespace
