// The help command opens the help file beside the program in the system's
// help viewer, at its contents; the about box shows its eight lines and opens
// the homepage in the browser on Yes, once, and nothing on No.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "generated/build_settings.h"
#include "resources/resource_ids.h"
#include "tests/ui/driver/drive.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"
#include "tests/ui/save_print_help/generation.h"
#include "tests/ui/save_print_help/work_folder.h"

namespace {

constexpr const char* HelpCaption = "Quorvel Help";
constexpr const char* HelpViewerClass = "MS_WINHELP";
// The help viewer's box for a file it cannot find.
constexpr const char* HelpErrorCaption = "ERROR";
// The help viewer shows a topic in a rich-edit child of this identifier.
constexpr int HelpTopicText = 1793;
// The first words of the contents topic of resources/help/qvl.txt.
constexpr const char* ContentsOpening = "Quorvel makes passwords.";

constexpr const char* RecordOpenedScript = RECORD_OPENED_SCRIPT;

// Waits for the help viewer's window, or fails with the text of the box it shows instead.
HWND waitForHelpWindow(std::source_location where = std::source_location::current()) {
    std::vector<HWND> help;
    std::vector<HWND> errors;
    drive::pollUntil(
        [&] {
            help = drive::findWindows({.caption = HelpCaption, .className = HelpViewerClass});
            errors = drive::findWindows({.caption = HelpErrorCaption, .className = drive::DialogClass});
            return !help.empty() || !errors.empty();
        },
        drive::DefaultTimeout);
    if (!errors.empty()) {
        drive::fail("the help viewer says: " + drive::messageBoxText(errors.front(), where), where);
    }
    if (help.size() != 1) {
        drive::fail(std::to_string(help.size()) + " help viewer windows \"" + HelpCaption + "\" after "
                        + std::to_string(drive::DefaultTimeout.count()) + " ms",
                    where);
    }
    return help.front();
}

struct HelpCase {
    const char* name;
    bool fromAnotherFolder;  // the program's working folder is not its own
    bool bigScreenOpen;
};

void PrintTo(const HelpCase& row, std::ostream* out) {
    *out << row.name;
}

class Help : public testing::TestWithParam<HelpCase> {};

TEST_P(Help, OpensTheHelpFileAtItsContents) {
    WorkFolder folder;
    Quorvel quorvel(GetParam().fromAnotherFolder ? folder.windowsPath : "");
    if (GetParam().bigScreenOpen) {
        generateIntoBigScreen(quorvel, StartValues);
    }

    drive::postCommand(quorvel.dialog, IDM_HELP);

    HWND help = waitForHelpWindow();
    HWND topic = drive::control(help, HelpTopicText);
    std::string shown;
    EXPECT_TRUE(
        drive::pollUntil([&] { return (shown = drive::windowText(topic)).find(ContentsOpening) != std::string::npos; },
                         drive::DefaultTimeout))
        << "the help viewer shows: " << shown;
    EXPECT_TRUE(drive::findWindows({.caption = HelpErrorCaption}).empty());
    drive::post(help, WM_CLOSE, 0, 0);
    drive::waitUntilGone(help);
}

INSTANTIATE_TEST_SUITE_P(Cases, Help,
                         testing::Values(HelpCase{"FromItsOwnFolder", false, false},
                                         HelpCase{"FromAnotherFolder", true, false},
                                         HelpCase{"WithTheBigScreenOpen", false, true}),
                         RowName());

// Names the recording script as the only browser Wine's winebrowser tries,
// for the lifetime of this object; the value it had comes back afterwards.
class BrowserSetting {
public:
    explicit BrowserSetting(const std::string& browsers) {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, KeyName, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_, nullptr)
            != ERROR_SUCCESS) {
            drive::fail("cannot open HKCU\\" + std::string(KeyName), std::source_location::current());
        }
        char old[1024];
        DWORD size = sizeof old;
        DWORD type = 0;
        hadValue_ =
            RegQueryValueExA(key_, ValueName, nullptr, &type, reinterpret_cast<BYTE*>(old), &size) == ERROR_SUCCESS;
        if (hadValue_) {
            oldType_ = type;
            oldValue_.assign(old, size);
        }
        set(REG_SZ, browsers.c_str(), static_cast<DWORD>(browsers.size() + 1));
    }

    ~BrowserSetting() {
        if (hadValue_) {
            set(oldType_, oldValue_.data(), static_cast<DWORD>(oldValue_.size()));
        } else {
            RegDeleteValueA(key_, ValueName);
        }
        RegCloseKey(key_);
    }

    BrowserSetting(const BrowserSetting&) = delete;
    BrowserSetting& operator=(const BrowserSetting&) = delete;

private:
    static constexpr const char* KeyName = "Software\\Wine\\WineBrowser";
    static constexpr const char* ValueName = "Browsers";

    void set(DWORD type, const char* data, DWORD size) {
        RegSetValueExA(key_, ValueName, 0, type, reinterpret_cast<const BYTE*>(data), size);
    }

    HKEY key_ = nullptr;
    bool hadValue_ = false;
    DWORD oldType_ = REG_SZ;
    std::string oldValue_;
};

// The addresses the stand-in browser was asked to open, one a line.
std::vector<std::string> openedAddresses(const std::string& log) {
    std::vector<std::string> addresses;
    const std::string text = fileBytes(log).value_or("");
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        addresses.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return addresses;
}

// Eight lines, joined by single line feeds.
std::string expectedAboutText() {
    const std::string lines[] = {
        std::string("Quorvel  v") + QuorvelVersion + ".",
        MakerNotice,
        "  ",
        "All comments, suggestions, questions send",
        std::string("        to ") + ContactAddress + "  .",
        HomepageAddress,
        " ",
        std::string(16, ' ') + "Do you wish go to the Homepage now?",
    };
    std::string text = lines[0];
    for (std::size_t line = 1; line < std::size(lines); ++line) {
        text += "\n" + lines[line];
    }
    return text;
}

// The buttons of a message box that a user can see.
std::vector<int> visibleButtons(HWND box) {
    std::vector<int> buttons;
    for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, IDTRYAGAIN, IDCONTINUE}) {
        HWND button = GetDlgItem(box, id);
        if (button != nullptr && IsWindowVisible(button)) {
            buttons.push_back(id);
        }
    }
    return buttons;
}

HWND openAbout(const Quorvel& quorvel) {
    drive::postCommand(quorvel.dialog, IDM_ABOUT);
    return drive::waitForOwnedDialog(quorvel.dialog);
}

// The program goes on in its main dialog: a generation there shows its passwords.
void expectTheMainDialogWorks(const Quorvel& quorvel) {
    const Generation generation = chooseAndGenerate(quorvel, StartValues);
    EXPECT_TRUE(isOutputOf(drive::windowText(quorvel.resultEdit()), generation));
}

TEST(About, ShowsItsCaptionEightLinesAndYesAndNo) {
    Quorvel quorvel;

    HWND box = openAbout(quorvel);

    EXPECT_EQ(drive::windowText(box), "Quorvel");
    EXPECT_EQ(drive::messageBoxText(box), expectedAboutText());
    EXPECT_EQ(visibleButtons(box), (std::vector<int>{IDYES, IDNO}));
    drive::answer(box, IDNO);
    drive::waitUntilGone(box);
}

// ShellExecute starts Wine's winebrowser in the program's job before it
// returns, which then starts the stand-in browser: the job's count tells
// whether and how often the homepage was asked for, the log what was opened.
TEST(About, NoOpensNothingAndYesOpensTheHomepageOnce) {
    WorkFolder folder;
    const std::string log = folder.file("opened.log");
    BrowserSetting browser("/bin/sh \"" + std::string(RecordOpenedScript) + "\" \"" + folder.hostFile("opened.log")
                           + "\"");
    Quorvel quorvel;
    ASSERT_EQ(quorvel.program.startedProcessCount(), 1u);

    HWND box = openAbout(quorvel);
    drive::answer(box, IDNO);
    drive::waitUntilGone(box);
    expectTheMainDialogWorks(quorvel);
    EXPECT_EQ(quorvel.program.startedProcessCount(), 1u) << "No started a program";

    box = openAbout(quorvel);
    drive::answer(box, IDYES);
    drive::waitUntilGone(box);
    drive::waitUntil([&] { return !openedAddresses(log).empty(); }, "the stand-in browser to be started");
    expectTheMainDialogWorks(quorvel);
    EXPECT_EQ(quorvel.program.startedProcessCount(), 2u) << "Yes started other than one winebrowser";
    EXPECT_EQ(openedAddresses(log), std::vector<std::string>{HomepageAddress});
}

}  // namespace
