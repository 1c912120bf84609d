// The ways the program ends, all with exit code 0, and Esc, which is not one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/ui/main_dialog/big_screen_window.h"
#include "tests/ui/quorvel/quorvel.h"

namespace {

struct Ending {
    const char* name;
    void (*act)(HWND dialog);
};

const Ending Endings[] = {
    {"MenuExit", [](HWND dialog) { drive::postCommand(dialog, IDM_EXIT); }},
    {"CloseBox", [](HWND dialog) { drive::clickCloseBox(dialog); }},
    {"SystemMenuClose", [](HWND dialog) { drive::post(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"AltF4", [](HWND dialog) { drive::pressAltKey(dialog, VK_F4); }},
    {"CloseMessage", [](HWND dialog) { drive::post(dialog, WM_CLOSE, 0, 0); }},
};

struct EndingCase {
    Ending ending;
    bool bigScreenOpen;
};

void PrintTo(const EndingCase& ending, std::ostream* out) {
    *out << ending.ending.name << (ending.bigScreenOpen ? " with the big screen open" : "");
}

class ProgramEnd : public testing::TestWithParam<EndingCase> {};

// An open big-screen window goes with the program.
TEST_P(ProgramEnd, EndsTheProcessWithExitCodeZero) {
    Quorvel quorvel;
    if (GetParam().bigScreenOpen) {
        openBigScreen(quorvel);
    }

    GetParam().ending.act(quorvel.dialog);

    EXPECT_EQ(quorvel.program.waitForExit(), 0u);
}

std::vector<EndingCase> endingCases() {
    std::vector<EndingCase> cases;
    for (const Ending& ending : Endings) {
        cases.push_back({ending, false});
    }
    cases.push_back({Endings[0], true});
    cases.push_back({Endings[1], true});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, ProgramEnd, testing::ValuesIn(endingCases()),
                         [](const testing::TestParamInfo<EndingCase>& ending) {
                             return std::string(ending.param.ending.name)
                                    + (ending.param.bigScreenOpen ? "WithBigScreenOpen" : "");
                         });

// The keys go through the dialog's queue before the generate command posted
// after them, so once that has run, Esc has been handled.
TEST(Esc, LeavesTheDialogOpen) {
    Quorvel quorvel;

    drive::pressKey(quorvel.dialog, VK_ESCAPE);
    drive::postCommand(quorvel.dialog, IDM_GENERATE);

    drive::waitUntil([&] { return !quorvel.resultText().empty(); }, "the generation posted after Esc");
    EXPECT_TRUE(quorvel.program.isRunning());
    EXPECT_TRUE(IsWindowVisible(quorvel.dialog));
}

}  // namespace
