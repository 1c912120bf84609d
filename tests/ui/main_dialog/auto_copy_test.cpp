// "  Auto Copy to Clipboard": nothing at the click, the whole new result at
// each generation while it is checked, and nothing once it is unchecked.
#include <gtest/gtest.h>

#include <string>

#include "clipboard_sentinel.h"
#include "engine_text.h"
#include "quorvel.h"
#include "resource_ids.h"

namespace {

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

}  // namespace
