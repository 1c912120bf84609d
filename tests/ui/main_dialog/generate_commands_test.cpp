// What starts a generation in the main dialog, and that other commands act
// only as clicks, menu choices and toolbar buttons (notification code 0).
#include <gtest/gtest.h>

#include <string>

#include "resources/resource_ids.h"
#include "tests/ui/main_dialog/clipboard_sentinel.h"
#include "tests/ui/main_dialog/settings_option_table.h"
#include "tests/ui/quorvel/engine_text.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"

using namespace quorvel::engine;

namespace {

struct GenerateCommand {
    const char* name;
    void (*send)(const Quorvel& quorvel);
};

void sendWithCode(const Quorvel& quorvel, int id, WORD code) {
    HWND from = GetDlgItem(quorvel.dialog, id);
    drive::send(quorvel.dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from));
}

const GenerateCommand GenerateCommands[] = {
    {"Button", [](const Quorvel& quorvel) { drive::click(quorvel.control(IDC_GENERATE)); }},
    {"MenuGenerate", [](const Quorvel& quorvel) { drive::sendCommand(quorvel.dialog, IDM_GENERATE); }},
    {"ButtonDoubleClicked", [](const Quorvel& quorvel) { sendWithCode(quorvel, IDC_GENERATE, BN_DOUBLECLICKED); }},
    {"ButtonFocused", [](const Quorvel& quorvel) { sendWithCode(quorvel, IDC_GENERATE, BN_SETFOCUS); }},
};

void PrintTo(const GenerateCommand& command, std::ostream* out) {
    *out << command.name;
}

class Generate : public testing::TestWithParam<GenerateCommand> {};

// The whole generate command: the settings chosen, the result shown and
// copied, and with "Use big screen" the window opened.
TEST_P(Generate, ShowsCopiesAndOpensTheBigScreenAsTheButtonDoes) {
    const int options[] = {IDC_MODE_SIMPLE, IDC_KEYS_ALL, IDC_CASE_SENSITIVE, IDC_LENGTH_12, IDC_QUANTITY_3};
    GeneratorSettings settings = StartSettings;
    Quorvel quorvel;
    for (int id : options) {
        drive::click(quorvel.control(id));
        settings = afterClick(settings, optionWithId(id));
    }
    drive::click(quorvel.control(IDC_AUTO_COPY));

    drive::TickSpan span = drive::ticksAround([&] { GetParam().send(quorvel); });

    const std::string shown = quorvel.resultText();
    EXPECT_TRUE(isEngineTextWithin(shown, settings, span));
    EXPECT_EQ(drive::clipboardText(), shown);

    drive::click(quorvel.control(IDC_BIG_SCREEN));
    span = drive::ticksAround([&] { GetParam().send(quorvel); });

    const HWND bigScreen = quorvel.waitForBigScreen();
    EXPECT_EQ(quorvel.resultText(), "");
    const std::string onBigScreen = drive::windowText(bigScreenEdit(bigScreen));
    EXPECT_TRUE(isEngineTextWithin(onBigScreen, settings, span));
    EXPECT_EQ(drive::clipboardText(), onBigScreen);
}

INSTANTIATE_TEST_SUITE_P(Commands, Generate, testing::ValuesIn(GenerateCommands), RowName());

struct IgnoredCommand {
    int id;
    WORD code;
};

// Commands that would act with code 0; with these codes they must do nothing.
// Code 1 is what an accelerator would send.
const IgnoredCommand IgnoredCommands[] = {
    {IDC_AUTO_COPY, BN_SETFOCUS},        {IDC_AUTO_COPY, BN_DOUBLECLICKED},
    {IDC_BIG_SCREEN, BN_SETFOCUS},       {IDC_BIG_SCREEN, BN_DOUBLECLICKED},
    {IDC_METHOD_BIT_SHIFT, BN_SETFOCUS}, {IDC_MODE_SIMPLE, BN_DOUBLECLICKED},
    {IDC_KEYS_ALL, BN_KILLFOCUS},        {IDC_CASE_SENSITIVE, BN_SETFOCUS},
    {IDC_LENGTH_34, BN_SETFOCUS},        {IDC_QUANTITY_46, BN_DOUBLECLICKED},
    {IDC_RESULT_EDIT, EN_CHANGE},        {IDC_RESULT_EDIT, EN_SETFOCUS},
    {IDM_GENERATE, 1},                   {IDM_CLEAR, 1},
    {IDM_CUT, 1},                        {IDM_SELECT_ALL, 1},
    {IDM_UNDO, 1},                       {IDM_EXIT, 1},
};

// After each command the result, its selection and the clipboard are as
// they were, and the next generation still uses the start values without
// copying or opening the big screen.
TEST(IgnoredCommands, ChangeNothingWithANonZeroNotificationCode) {
    Quorvel quorvel;
    HWND resultEdit = quorvel.resultEdit();
    drive::setClipboardText(ClipboardSentinel);
    quorvel.generate();
    for (const IgnoredCommand& command : IgnoredCommands) {
        SCOPED_TRACE(testing::Message() << "command " << command.id << " code " << command.code);
        const std::string shown = quorvel.resultText();
        drive::send(resultEdit, EM_SETSEL, 1, 3);

        sendWithCode(quorvel, command.id, command.code);

        ASSERT_TRUE(quorvel.program.isRunning());
        EXPECT_EQ(quorvel.resultText(), shown);
        EXPECT_EQ(drive::editSelection(resultEdit), (drive::Selection{1, 3}));
        EXPECT_FALSE(drive::isChecked(quorvel.control(IDC_AUTO_COPY)));
        EXPECT_FALSE(drive::isChecked(quorvel.control(IDC_BIG_SCREEN)));

        const drive::TickSpan span = quorvel.generate();
        EXPECT_TRUE(isEngineTextWithin(quorvel.resultText(), StartSettings, span));
        EXPECT_EQ(drive::clipboardText(), ClipboardSentinel);
        EXPECT_TRUE(quorvel.bigScreens().empty());
    }
}

}  // namespace
