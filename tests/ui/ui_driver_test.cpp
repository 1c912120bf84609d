// The driving library against the minimal dialog program, run in the same
// Wine session as the program it drives.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/driver/drive.h"
#include "tests/ui/minimal_dialog/minimal_dialog_ids.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* MinimalDialogPath = MINIMAL_DIALOG_PATH;
constexpr const char* MinimalDialogCaption = "Minimal Dialog";
constexpr DWORD EndedByEsc = IDCANCEL;

// The process id tells this program's dialog from another instance with the same caption, which
// the test that runs two programs at once relies on.
HWND waitForMinimalDialog(const drive::Program& program) {
    return drive::waitForWindow(
        {.caption = MinimalDialogCaption, .className = drive::DialogClass, .processId = program.id()});
}

// An id that can no longer be opened counts as ended. When it does open, the wait of 0 ms only
// polls: a process handle is signalled once the process has ended, even while someone still holds
// a handle to it.
bool processHasEnded(DWORD processId) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) {
        return true;
    }
    const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}

// Edges may coincide, so a rectangle contains itself.
bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
           && inner.bottom <= outer.bottom;
}

TEST(UiDriver, FindsTheDialogItsControlsAndTheirPlaces) {
    drive::Program program(MinimalDialogPath);
    HWND dialog = waitForMinimalDialog(program);
    HWND button = drive::control(dialog, IDC_TICK_BUTTON);

    EXPECT_EQ(drive::windowText(dialog), MinimalDialogCaption);
    EXPECT_EQ(drive::windowText(button), "Tick");
    // All rectangles compared here must be in screen coordinates; a client rectangle starting at
    // 0, 0 would make the comparisons meaningless.
    const RECT frame = drive::windowRect(dialog);
    const RECT client = drive::clientRectOnScreen(dialog);
    EXPECT_TRUE(contains(frame, client));
    EXPECT_LT(client.top, drive::windowRect(button).top);
    EXPECT_TRUE(contains(client, drive::windowRect(button)));
    EXPECT_TRUE(contains(client, drive::windowRect(drive::control(dialog, IDC_NOTE_EDIT))));
}

TEST(UiDriver, ReadsTheFocusOfTheProgramsThread) {
    drive::Program program(MinimalDialogPath);
    HWND dialog = waitForMinimalDialog(program);

    // The dialog manager focuses the first tab stop.
    EXPECT_EQ(drive::focusedWindow(dialog), drive::control(dialog, IDC_TICK_BUTTON));
}

TEST(UiDriver, TabMovesTheFocusToTheEditAndSelectsItsText) {
    drive::Program program(MinimalDialogPath);
    HWND dialog = waitForMinimalDialog(program);
    HWND edit = drive::control(dialog, IDC_NOTE_EDIT);
    drive::setWindowText(edit, "abcdef");

    drive::pressKey(dialog, VK_TAB);

    // The focus moves in the program's own thread, so the test waits for it instead of reading it
    // once.
    drive::waitUntil([&] { return drive::focusedWindow(dialog) == edit; }, "the focus on the edit");
    // The dialog manager selects the whole text of an edit reached by Tab: six characters, from 0
    // up to but not including 6.
    EXPECT_EQ(drive::editSelection(edit), (drive::Selection{0, 6}));
}

TEST(UiDriver, ReadsSelectionsBeyond65535Characters) {
    drive::Program program(MinimalDialogPath);
    HWND edit = drive::control(waitForMinimalDialog(program), IDC_NOTE_EDIT);
    drive::setWindowText(edit, std::string(70000, 'x'));

    // 69999 is past 65535, the most that either 16-bit half of EM_GETSEL's return value can hold,
    // so a driver relying on that value could not give this pair.
    drive::send(edit, EM_SETSEL, 5, 69999);

    EXPECT_EQ(drive::editSelection(edit), (drive::Selection{5, 69999}));
    EXPECT_EQ(drive::windowText(edit).size(), 70000u);
}

TEST(UiDriver, ClipboardGoesBothWaysBetweenTestAndProgram) {
    drive::Program program(MinimalDialogPath);
    HWND edit = drive::control(waitForMinimalDialog(program), IDC_NOTE_EDIT);

    drive::setClipboardText("from the test");
    drive::send(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(drive::windowText(edit), "from the test");

    drive::setWindowText(edit, "from the program");
    // WM_COPY takes only the selection, so the whole text, 0 to -1, is selected first.
    drive::send(edit, EM_SETSEL, 0, -1);
    drive::send(edit, WM_COPY, 0, 0);
    EXPECT_EQ(drive::clipboardText(), "from the program");

    drive::emptyClipboard();
    // No text at all reads as nullopt, which keeps it apart from an empty string.
    EXPECT_EQ(drive::clipboardText(), std::nullopt);
}

// The button to press in the box and the text the dialog's edit must show afterwards.
struct MessageBoxAnswer {
    int button;
    const char* noted;
};

class UiDriverMessageBox : public testing::TestWithParam<MessageBoxAnswer> {};

// The tick the program read lies between the driver's readings around the
// click, the box is told from the dialog of the same caption by its owner,
// and the answer reaches the program.
TEST_P(UiDriverMessageBox, FindsReadsAndAnswersTheBoxOfAClick) {
    drive::Program program(MinimalDialogPath);
    HWND dialog = waitForMinimalDialog(program);
    HWND box = nullptr;

    // The wait for the box belongs inside the lambda: the box shows the tick, so once it is up the
    // tick has been read and the closing reading cannot come too early. With the click alone
    // inside, the program might read its tick after the span had ended.
    const drive::TickSpan span = drive::ticksAround([&] {
        drive::postClick(drive::control(dialog, IDC_TICK_BUTTON));
        box = drive::waitForOwnedDialog(dialog);
    });

    EXPECT_EQ(drive::windowText(box), MinimalDialogCaption);
    const std::string text = drive::messageBoxText(box);
    // An assertion, since the lines below parse what follows the five characters of "Tick " and
    // std::stoul throws when there is no number. Searching backwards from position 0 can match
    // only at the start.
    ASSERT_EQ(text.rfind("Tick ", 0), 0u) << text;
    EXPECT_TRUE(drive::contains(span, static_cast<DWORD>(std::stoul(text.substr(5)))))
        << text << " not within " << span.before << " to " << span.after;

    drive::answer(box, GetParam().button);
    drive::waitUntilGone(box);
    // The box can be gone before the program has acted on its answer, so the text is waited for
    // too.
    drive::waitForText(drive::control(dialog, IDC_NOTE_EDIT), GetParam().noted);
}

INSTANTIATE_TEST_SUITE_P(Answers, UiDriverMessageBox,
                         testing::Values(MessageBoxAnswer{IDYES, "Yes"}, MessageBoxAnswer{IDNO, "No"}),
                         [](const testing::TestParamInfo<MessageBoxAnswer>& answer) {
                             return std::string(answer.param.noted);
                         });

// One way of closing the dialog. The lambdas in the table capture nothing, so they convert to the
// plain function pointer.
struct Ending {
    const char* name;
    void (*act)(HWND dialog);
    DWORD exitCode;
};

// The dialog ends with 0 on WM_CLOSE and with IDCANCEL on Esc, so the exit
// code tells which of them each way of closing delivered.
const Ending Endings[] = {
    {"CloseBox", [](HWND dialog) { drive::clickCloseBox(dialog); }, 0},
    {"AltF4", [](HWND dialog) { drive::pressAltKey(dialog, VK_F4); }, 0},
    {"SystemMenuClose", [](HWND dialog) { drive::post(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }, 0},
    {"Esc", [](HWND dialog) { drive::pressKey(dialog, VK_ESCAPE); }, EndedByEsc},
};

class UiDriverEnding : public testing::TestWithParam<Ending> {};

TEST_P(UiDriverEnding, EndsTheProgramWithItsExitCode) {
    drive::Program program(MinimalDialogPath);
    // The dialog must be up before it is acted on, as the window is the target of each action.
    GetParam().act(waitForMinimalDialog(program));
    EXPECT_EQ(program.waitForExit(), GetParam().exitCode);
}

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ways, UiDriverEnding, testing::ValuesIn(Endings),
                         [](const testing::TestParamInfo<Ending>& ending) { return std::string(ending.param.name); });

TEST(UiDriver, TheGuardKillsTheProgramAndWhatItStarted) {
    // Declared outside the block because it is needed after the shell's guard has been destroyed.
    DWORD dialogProcess = 0;
    {
        // cmd starts the dialog as a process of its own.
        drive::Program shell("C:\\windows\\system32\\cmd.exe",
                             "/c start \"\" \"" + drive::windowsPath(MinimalDialogPath) + "\"");
        // The dialog does not run in the shell's process, so the search goes by caption alone.
        HWND dialog = drive::waitForWindow({.caption = MinimalDialogCaption});
        GetWindowThreadProcessId(dialog, &dialogProcess);
        // Proves that the dialog really is a second process; otherwise ending the shell alone
        // would pass the test.
        ASSERT_NE(dialogProcess, shell.id());
    }
    EXPECT_TRUE(processHasEnded(dialogProcess));
    EXPECT_TRUE(drive::findWindows({.caption = MinimalDialogCaption}).empty());
}

TEST(UiDriver, AWaitThatRunsOutFailsWithWhatItWaitedFor) {
    try {
        drive::waitForWindow({.caption = "No such window"}, 100ms);
        FAIL() << "found a window that does not exist";
    } catch (const drive::DriverError& error) {
        const std::string message = error.what();
        // The error must name the place in this test that called the wait.
        EXPECT_NE(message.find("ui_driver_test.cpp:"), std::string::npos) << message;
        EXPECT_NE(message.find("waited 100 ms for a visible window \"No such window\""), std::string::npos)
            << message;
    }
}

TEST(UiDriver, ClicksAPointOfAWindowWithTheMouse) {
    drive::Program program(MinimalDialogPath);
    HWND dialog = waitForMinimalDialog(program);
    HWND button = drive::control(dialog, IDC_TICK_BUTTON);
    RECT client{};
    GetClientRect(button, &client);

    // A client rectangle starts at 0, 0, so half of right and bottom is the button's centre.
    drive::clickAt(button, {client.right / 2, client.bottom / 2});

    drive::answer(drive::waitForOwnedDialog(dialog), IDNO);
    drive::waitForText(drive::control(dialog, IDC_NOTE_EDIT), "No");
}

TEST(UiDriver, CountsTheGdiObjectsOfAProcessByKind) {
    const int fonts = drive::gdiObjectCount(GetCurrentProcess(), drive::GdiObjectKind::Font);
    const int brushes = drive::gdiObjectCount(GetCurrentProcess(), drive::GdiObjectKind::Brush);
    // Exactly one font is made between the counts. The unchanged brush count shows that the kinds
    // are counted apart.
    HFONT font = CreateFontA(16, 8, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    ASSERT_NE(font, nullptr);

    EXPECT_EQ(drive::gdiObjectCount(GetCurrentProcess(), drive::GdiObjectKind::Font), fonts + 1);
    EXPECT_EQ(drive::gdiObjectCount(GetCurrentProcess(), drive::GdiObjectKind::Brush), brushes);
    // The font was never selected into a device context, so it is freed here and the count falls
    // back at once.
    DeleteObject(font);
    EXPECT_EQ(drive::gdiObjectCount(GetCurrentProcess(), drive::GdiObjectKind::Font), fonts);
}

TEST(UiDriver, CountsTheProcessesAProgramHasStarted) {
    drive::Program lonely("C:\\windows\\system32\\cmd.exe", "/c exit 0");
    drive::Program starter("C:\\windows\\system32\\cmd.exe", "/c cmd /c exit 0");

    // Both programs have ended before the counts are read, so no further process can be added to
    // them.
    EXPECT_EQ(lonely.waitForExit(), 0u);
    EXPECT_EQ(starter.waitForExit(), 0u);

    EXPECT_EQ(lonely.startedProcessCount(), 1u);
    // The count includes the program itself: the outer cmd and the inner one make 2, while exit is
    // built into cmd and leaves the lonely one at 1.
    EXPECT_EQ(starter.startedProcessCount(), 2u);
}

TEST(UiDriver, RunsAHostCommandAndGivesItsOutputAndExitCode) {
    const drive::HostCommandResult result = drive::runHostCommand("printf out; printf ' err' >&2; exit 3");

    EXPECT_EQ(result.exitCode, 3);
    // Standard output and standard error arrive in one string, in the order they were written.
    EXPECT_EQ(result.output, "out err");
}

TEST(UiDriver, QuotesWordsForTheHostShellAndMapsPathsToTheHost) {
    // Unquoted or in double quotes, the shell would change parts of this: the quotes, the
    // variable, the backticks or the double space.
    const std::string odd = "it's a \"name\" with $HOME, `date` and  spaces";

    EXPECT_EQ(drive::runHostCommand("printf %s " + drive::shellQuoted(odd)).output, odd);
    // The file does not exist, so the mapping there and back must work on the path alone.
    EXPECT_EQ(drive::hostPath(drive::windowsPath("/tmp/not there yet.txt")), "/tmp/not there yet.txt");
}

TEST(UiDriver, TheHostReadsAFileOfTheWindowsTemporaryFolderByItsHostPath) {
    char folder[MAX_PATH];
    char file[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
    // With 0 as its number the call also creates the file, so CREATE_ALWAYS below opens and
    // empties an existing one.
    ASSERT_NE(GetTempFileNameA(folder, "drv", 0, file), 0u);
    HANDLE handle = CreateFileA(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    // 18 is the length of the text without its terminator, which must not reach the file.
    WriteFile(handle, "written by Windows", 18, &written, nullptr);
    CloseHandle(handle);

    const drive::HostCommandResult result = drive::runHostCommand("cat " + drive::shellQuoted(drive::hostPath(file)));

    DeleteFileA(file);
    EXPECT_EQ(result.output, "written by Windows");
}

TEST(UiDriver, TwoMatchingWindowsFailTheWait) {
    drive::Program first(MinimalDialogPath);
    drive::Program second(MinimalDialogPath);
    // Both dialogs must be up before the search by caption; with only one there, that wait could
    // succeed.
    waitForMinimalDialog(first);
    waitForMinimalDialog(second);

    EXPECT_THROW(drive::waitForWindow({.caption = MinimalDialogCaption}), drive::DriverError);
}

}  // namespace
