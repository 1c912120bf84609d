// "  Auto Copy to Clipboard": nothing at the click, the whole new result at
// each generation while it is checked, and nothing once it is unchecked; a
// copy that cannot happen, since another program holds the clipboard, is
// reported.
#include <gtest/gtest.h>

#include <string>

#include "resources/resource_ids.h"
#include "tests/ui/main_dialog/clipboard_sentinel.h"
#include "tests/ui/quorvel/engine_text.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"

using namespace quorvel::engine;

namespace {

// Checks automatic copying through the clipboard's content: a sentinel text is put there before
// each action, so its survival shows that nothing was copied and its replacement that something
// was. The first test switches the option on and off around generations in the main dialog. The
// parameterised one generates while the clipboard is held, from either window's button, and
// expects a report instead of a copy.
TEST(AutoCopy, CopiesTheWholeResultAtEachGenerationWhileChecked) {
    Quorvel quorvel;
    HWND autoCopy = quorvel.control(IDC_AUTO_COPY);
    HWND resultEdit = quorvel.resultEdit();
    quorvel.generate();
    drive::setClipboardText(ClipboardSentinel);

    drive::click(autoCopy);

    EXPECT_TRUE(drive::isChecked(autoCopy));
    EXPECT_EQ(drive::clipboardText(), ClipboardSentinel);

    for (int generation = 1; generation <= 2; ++generation) {
        SCOPED_TRACE(testing::Message() << "generation " << generation);
        drive::setClipboardText(ClipboardSentinel);
        const drive::TickSpan span = quorvel.generate();

        const std::string shown = quorvel.resultText();
        EXPECT_TRUE(isEngineTextWithin(shown, StartSettings, span));
        EXPECT_EQ(drive::clipboardText(), shown);
        EXPECT_EQ(shown.substr(shown.size() - 6), "      ");
        EXPECT_EQ(drive::editSelection(resultEdit), (drive::Selection{0, static_cast<DWORD>(shown.size())}));
        EXPECT_EQ(drive::focusedWindow(quorvel.dialog), resultEdit);
    }

    drive::click(autoCopy);
    EXPECT_FALSE(drive::isChecked(autoCopy));
    drive::setClipboardText(ClipboardSentinel);
    const drive::TickSpan span = quorvel.generate();

    EXPECT_TRUE(isEngineTextWithin(quorvel.resultText(), StartSettings, span));
    EXPECT_EQ(drive::clipboardText(), ClipboardSentinel);
}

// One row for each button that can start a generation; the name is what PrintTo shows for it.
struct HeldClipboardCase {
    const char* name;
    bool bigScreen;  // generate with the big-screen window's own button
};

void PrintTo(const HeldClipboardCase& row, std::ostream* out) {
    *out << row.name;
}

class AutoCopyWhileTheClipboardIsHeld : public testing::TestWithParam<HeldClipboardCase> {};

TEST_P(AutoCopyWhileTheClipboardIsHeld, TellsTheUserThatNothingWasCopied) {
    Quorvel quorvel;
    HWND window = quorvel.dialog;
    HWND edit = quorvel.resultEdit();
    HWND generateButton = quorvel.control(IDC_GENERATE);
    // The big-screen window appears only with a generation, so one is made first. Automatic
    // copying is still off then, which keeps that generation out of what is tested.
    if (GetParam().bigScreen) {
        drive::click(quorvel.control(IDC_BIG_SCREEN));
        quorvel.generate();
        window = quorvel.waitForBigScreen();
        edit = bigScreenEdit(window);
        generateButton = drive::control(window, IDC_BIG_SCREEN_GENERATE);
    }
    drive::click(quorvel.control(IDC_AUTO_COPY));
    drive::setClipboardText(ClipboardSentinel);

    drive::TickSpan span;
    {
        // Lives only in this block: the clipboard must be free again before its text is read
        // below.
        drive::HeldClipboard held;
        std::string report;
        span = drive::ticksAround([&] {
            // Posted, so that the test can go on to take the report; the span covers both, and so
            // the generation's tick.
            drive::postClick(generateButton);
            report = takeFailureReport(window);
        });
        EXPECT_TRUE(report.starts_with("The passwords were not copied to the clipboard")) << report;
    }

    EXPECT_EQ(drive::clipboardText(), ClipboardSentinel);
    const std::string shown = drive::windowText(edit);
    EXPECT_TRUE(isEngineTextWithin(shown, StartSettings, span));
    // Still selected and in focus, ready to be copied by hand.
    drive::waitUntil([&] { return drive::focusedWindow(window) == edit; }, "the focus back in the edit");
    // The selection runs from 0 to the text's length, its end exclusive, so a 40-character result
    // gives {0, 40}.
    EXPECT_EQ(drive::editSelection(edit), (drive::Selection{0, static_cast<DWORD>(shown.size())}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, AutoCopyWhileTheClipboardIsHeld,
                         testing::Values(HeldClipboardCase{"MainDialog", false}, HeldClipboardCase{"BigScreen", true}),
                         RowName());

}  // namespace
