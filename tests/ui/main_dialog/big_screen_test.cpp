// The big-screen window: opened by a generation with "Use big screen", its
// own "GENERATE PASSWORD" and "CLOSE", and a fresh window at every opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/ui/main_dialog/big_screen_window.h"
#include "tests/ui/main_dialog/clipboard_sentinel.h"
#include "tests/ui/main_dialog/rectangles.h"
#include "tests/ui/main_dialog/settings_option_table.h"
#include "tests/ui/quorvel/engine_text.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"

using namespace quorvel::engine;

namespace {

const RECT BigScreenPlace = rectangle(56, 87, 667, 500);

// What a generation should have done to the clipboard and the focus of `edit`.
void expectCopiedOrNot(bool autoCopy, const Quorvel& quorvel, HWND edit) {
    const std::string shown = drive::windowText(edit);
    if (autoCopy) {
        EXPECT_EQ(drive::clipboardText(), shown);
        EXPECT_EQ(drive::editSelection(edit), (drive::Selection{0, static_cast<DWORD>(shown.size())}));
        EXPECT_EQ(drive::focusedWindow(quorvel.dialog), edit);
    } else {
        EXPECT_EQ(drive::clipboardText(), ClipboardSentinel);
    }
}

struct Copying {
    const char* name;
    bool autoCopy;
};

void PrintTo(const Copying& copying, std::ostream* out) {
    *out << copying.name;
}

class BigScreen : public testing::TestWithParam<Copying> {
protected:
    BigScreen() {
        if (GetParam().autoCopy) {
            drive::click(quorvel.control(IDC_AUTO_COPY));
        }
        drive::setClipboardText(ClipboardSentinel);
    }

    Quorvel quorvel;
};

TEST_P(BigScreen, UseBigScreenOpensTheWindowWithThePasswordsAndLeavesTheResultEmpty) {
    quorvel.generate();
    ASSERT_NE(quorvel.resultText(), "");
    drive::setClipboardText(ClipboardSentinel);

    drive::click(quorvel.control(IDC_BIG_SCREEN));
    EXPECT_TRUE(drive::isChecked(quorvel.control(IDC_BIG_SCREEN)));
    EXPECT_TRUE(quorvel.bigScreens().empty());
    const drive::TickSpan span = quorvel.generate();

    const HWND bigScreen = quorvel.waitForBigScreen();
    const HWND edit = bigScreenEdit(bigScreen);
    EXPECT_EQ(drive::windowRect(bigScreen), BigScreenPlace);
    EXPECT_EQ(GetWindow(bigScreen, GW_OWNER), nullptr);
    EXPECT_EQ(quorvel.resultText(), "");
    EXPECT_TRUE(isEngineTextWithin(drive::windowText(edit), StartSettings, span));
    EXPECT_EQ(drive::focusedWindow(quorvel.dialog), edit);
    expectCopiedOrNot(GetParam().autoCopy, quorvel, edit);
}

// Its own button uses the settings of the moment and never touches the
// result of the main dialog, whether "Use big screen" is checked or not.
TEST_P(BigScreen, ItsOwnButtonRegeneratesWhateverUseBigScreenSays) {
    const HWND bigScreen = openBigScreen(quorvel);
    const HWND edit = bigScreenEdit(bigScreen);
    const std::string opened = drive::windowText(edit);

    drive::click(quorvel.control(IDC_BIG_SCREEN));
    drive::TickSpan span = quorvel.generate();
    const std::string result = quorvel.resultText();
    EXPECT_TRUE(isEngineTextWithin(result, StartSettings, span));
    EXPECT_EQ(drive::windowText(edit), opened);
    EXPECT_EQ(quorvel.bigScreens(), std::vector<HWND>{bigScreen});
    expectCopiedOrNot(GetParam().autoCopy, quorvel, quorvel.resultEdit());

    GeneratorSettings settings = StartSettings;
    for (int id : {IDC_LENGTH_8, IDC_QUANTITY_4, IDC_KEYS_LETTERS}) {
        drive::click(quorvel.control(id));
        settings = afterClick(settings, optionWithId(id));
    }
    for (bool useBigScreen : {false, true}) {
        SCOPED_TRACE(useBigScreen ? "Use big screen checked" : "Use big screen unchecked");
        if (useBigScreen) {
            drive::click(quorvel.control(IDC_BIG_SCREEN));
        }
        drive::setClipboardText(ClipboardSentinel);

        span = generateInBigScreen(bigScreen);

        EXPECT_TRUE(isEngineTextWithin(drive::windowText(edit), settings, span));
        EXPECT_EQ(quorvel.resultText(), result);
        expectCopiedOrNot(GetParam().autoCopy, quorvel, edit);
    }
}

// What the program does when the window is open and "Use big screen" is
// checked: the new passwords go into the window, and the focus with them.
TEST_P(BigScreen, AGenerationWhileItIsOpenShowsTheNewPasswordsThere) {
    const HWND bigScreen = openBigScreen(quorvel);
    const HWND edit = bigScreenEdit(bigScreen);
    drive::click(quorvel.control(IDC_LENGTH_5));
    ASSERT_EQ(drive::focusedWindow(quorvel.dialog), quorvel.control(IDC_LENGTH_5));
    drive::setClipboardText(ClipboardSentinel);

    const drive::TickSpan span = quorvel.generate();

    EXPECT_EQ(quorvel.bigScreens(), std::vector<HWND>{bigScreen});
    EXPECT_EQ(quorvel.resultText(), "");
    EXPECT_TRUE(isEngineTextWithin(drive::windowText(edit), afterClick(StartSettings, optionWithId(IDC_LENGTH_5)),
                                   span));
    EXPECT_EQ(drive::focusedWindow(quorvel.dialog), edit);
    expectCopiedOrNot(GetParam().autoCopy, quorvel, edit);
}

INSTANTIATE_TEST_SUITE_P(Copying, BigScreen,
                         testing::Values(Copying{"WithoutAutoCopy", false}, Copying{"WithAutoCopy", true}),
                         RowName());

TEST(BigScreenWindow, ClosesAndOpensAgainFreshInTheSamePlace) {
    Quorvel quorvel;
    const HWND first = openBigScreen(quorvel);
    drive::setWindowText(bigScreenEdit(first), "typed by the user");

    closeBigScreen(first);

    EXPECT_TRUE(quorvel.bigScreens().empty());
    drive::click(quorvel.control(IDC_LENGTH_7));
    const drive::TickSpan span = quorvel.generate();
    const HWND second = quorvel.waitForBigScreen();
    EXPECT_EQ(drive::windowRect(second), BigScreenPlace);
    EXPECT_TRUE(isEngineTextWithin(drive::windowText(bigScreenEdit(second)),
                                   afterClick(StartSettings, optionWithId(IDC_LENGTH_7)), span));
    EXPECT_EQ(quorvel.resultText(), "");

    closeBigScreen(second);
    drive::click(quorvel.control(IDC_BIG_SCREEN));
    quorvel.generate();
    EXPECT_NE(quorvel.resultText(), "");
    EXPECT_TRUE(quorvel.bigScreens().empty());
}

// Like the main dialog, the window acts on clicks only: notifications of its
// buttons and of its edit change nothing.
TEST(BigScreenWindow, IgnoresNotificationsOfItsControls) {
    Quorvel quorvel;
    const HWND bigScreen = openBigScreen(quorvel);
    const HWND edit = bigScreenEdit(bigScreen);
    const std::string shown = drive::windowText(edit);
    const std::pair<int, WORD> notifications[] = {
        {IDC_BIG_SCREEN_CLOSE, BN_SETFOCUS},     {IDC_BIG_SCREEN_CLOSE, BN_DOUBLECLICKED},
        {IDC_BIG_SCREEN_GENERATE, BN_SETFOCUS},  {IDC_BIG_SCREEN_GENERATE, BN_DOUBLECLICKED},
        {IDC_BIG_SCREEN_EDIT, EN_CHANGE},        {IDC_BIG_SCREEN_EDIT, EN_KILLFOCUS},
    };

    for (const auto& [id, code] : notifications) {
        SCOPED_TRACE(testing::Message() << "control " << id << " code " << code);
        drive::send(bigScreen, WM_COMMAND, MAKEWPARAM(id, code),
                    reinterpret_cast<LPARAM>(drive::control(bigScreen, id)));
        EXPECT_TRUE(IsWindowVisible(bigScreen));
        EXPECT_EQ(drive::windowText(edit), shown);
    }
}

// Every opening makes a button font, and closing must delete it. While the
// window is open the count shows that font, so the count does see it.
TEST(BigScreenWindow, OpeningAndClosingThirtyTimesLeavesNoFontBehind) {
    Quorvel quorvel;
    const auto countFonts = [&] { return drive::gdiObjectCount(quorvel.program.handle(), drive::GdiObjectKind::Font); };
    int fonts = 0;
    // Painting may hold a font of its own for a moment: a font left behind stays, and the wait runs out.
    const auto fontsBecome = [&](int expected) {
        return drive::pollUntil([&] { return (fonts = countFonts()) == expected; }, std::chrono::milliseconds{2000});
    };
    // Wine's input method makes fonts of its own when an edit of the program
    // first gets the focus, and keeps them; the count has settled after that.
    drive::sendCommand(quorvel.dialog, IDM_SELECT_ALL);
    int closedFonts = countFonts();
    drive::waitUntil(
        [&] {
            Sleep(500);
            const int now = countFonts();
            const bool settled = now == closedFonts;
            closedFonts = now;
            return settled;
        },
        "the program's font count to settle");
    drive::click(quorvel.control(IDC_BIG_SCREEN));

    for (int opening = 1; opening <= 30; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening);
        quorvel.generate();
        const HWND bigScreen = quorvel.waitForBigScreen();
        ASSERT_TRUE(fontsBecome(closedFonts + 1)) << fonts << " fonts while open, " << closedFonts << " before";
        closeBigScreen(bigScreen);
        ASSERT_TRUE(fontsBecome(closedFonts)) << fonts << " fonts after closing, " << closedFonts << " before";
    }
}

}  // namespace
