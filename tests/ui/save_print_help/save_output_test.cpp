// Saving through the system's save dialog: what the file holds, what the
// dialog offers and asks, and what becomes of a save that fails.
#include <windows.h>
#include <gtest/gtest.h>

#include "resources/resource_ids.h"
#include "tests/ui/driver/drive.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"
#include "tests/ui/save_print_help/generation.h"
#include "tests/ui/save_print_help/save_dialog.h"
#include "tests/ui/save_print_help/settings_choices.h"
#include "tests/ui/save_print_help/work_folder.h"

using namespace quorvel::engine;

namespace {

constexpr const char* TypedByHand = "typed by hand";

// Each password is followed by six spaces.
constexpr std::size_t SeparatorLength = 6;

std::size_t outputLength(const GeneratorSettings& settings) {
    return static_cast<std::size_t>(settings.quantity) * (static_cast<std::size_t>(settings.length) + SeparatorLength);
}

TEST(Save, BeforeAnyGenerationMakesAnEmptyFile) {
    WorkFolder folder;
    Quorvel quorvel;

    chooseFileName(openSaveDialog(quorvel), folder.file("empty.txt"));

    waitForFileContent(folder.file("empty.txt"), [](const std::string& text) { return text.empty(); }, "nothing");
}

class SaveAfterGeneration : public testing::TestWithParam<SettingsChoice> {};

TEST_P(SaveAfterGeneration, WritesExactlyTheOutputText) {
    WorkFolder folder;
    Quorvel quorvel;
    const Generation generation = chooseAndGenerate(quorvel, GetParam());

    saveAs(quorvel, folder.file("passwords.txt"), generation);

    EXPECT_EQ(fileBytes(folder.file("passwords.txt")).value_or("").size(), outputLength(generation.settings));
}

INSTANTIATE_TEST_SUITE_P(Settings, SaveAfterGeneration,
                         testing::Values(StartValues, ThreeOf8Letters, SixtyOf34AllKeyboard), RowName());

TEST(Save, ANameWithoutExtensionGetsTxt) {
    WorkFolder folder;
    Quorvel quorvel;
    const Generation generation = chooseAndGenerate(quorvel, StartValues);

    chooseFileName(openSaveDialog(quorvel), folder.file("passwords"));

    waitForSavedOutput(folder.file("passwords.txt"), generation);
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"passwords.txt"});
}

TEST(Save, TheSecondDialogOffersTheFirstNameAndAsksBeforeReplacingIt) {
    WorkFolder folder;
    Quorvel quorvel;
    saveAs(quorvel, folder.file("first.txt"), chooseAndGenerate(quorvel, ThreeOf8Letters));
    // Shorter than the first text, so a file that was not emptied shows its rest.
    const Generation second = chooseAndGenerate(quorvel, TwoOf4Numbers);

    HWND saveDialog = openSaveDialog(quorvel);
    EXPECT_EQ(offeredFileName(saveDialog), "first.txt");
    drive::answer(saveDialog, IDOK);
    HWND question = drive::waitForOwnedDialog(saveDialog);
    EXPECT_EQ(drive::windowText(question), SaveDialogTitle);
    drive::answer(question, IDYES);

    waitForSavedOutput(folder.file("first.txt"), second);
    folder.waitForFileNames({"first.txt"});
}

struct Declining {
    const char* name;
    bool answerNoFirst;  // to the overwrite question, before cancelling the dialog
};

void PrintTo(const Declining& row, std::ostream* out) {
    *out << row.name;
}

class SaveDeclined : public testing::TestWithParam<Declining> {};

TEST_P(SaveDeclined, LeavesTheFileAsItWas) {
    WorkFolder folder;
    Quorvel quorvel;
    saveAs(quorvel, folder.file("first.txt"), chooseAndGenerate(quorvel, TwoOf4Numbers));
    const std::optional<std::string> firstText = fileBytes(folder.file("first.txt"));
    const Generation second = chooseAndGenerate(quorvel, ThreeOf8Letters);

    HWND saveDialog = openSaveDialog(quorvel);
    if (GetParam().answerNoFirst) {
        drive::answer(saveDialog, IDOK);
        HWND question = drive::waitForOwnedDialog(saveDialog);
        drive::answer(question, IDNO);
        drive::waitUntilGone(question);
        ASSERT_TRUE(IsWindowVisible(saveDialog)) << "No closed the save dialog";
    }
    drive::answer(saveDialog, IDCANCEL);
    drive::waitUntilGone(saveDialog);
    // The program carries out one command after the other: once this save is
    // written, whatever the declined one did is done.
    saveAs(quorvel, folder.file("after.txt"), second);

    EXPECT_EQ(folder.fileNames(), (std::vector<std::string>{"after.txt", "first.txt"}));
    EXPECT_EQ(fileBytes(folder.file("first.txt")), firstText);
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveDeclined,
                         testing::Values(Declining{"CancelTheDialog", false},
                                         Declining{"NoToTheQuestionThenCancel", true}),
                         RowName());

struct TypedEdit {
    const char* name;
    bool bigScreen;  // type into BigScreenEdit rather than ResultEdit
};

void PrintTo(const TypedEdit& row, std::ostream* out) {
    *out << row.name;
}

class SaveAfterTyping : public testing::TestWithParam<TypedEdit> {};

TEST_P(SaveAfterTyping, WritesTheGeneratedTextNotTheTypedOne) {
    WorkFolder folder;
    Quorvel quorvel;
    const BigScreenGeneration shown =
        GetParam().bigScreen ? generateIntoBigScreen(quorvel, ThreeOf8Letters)
                             : BigScreenGeneration{chooseAndGenerate(quorvel, ThreeOf8Letters), quorvel.resultEdit()};
    drive::setWindowText(shown.edit, TypedByHand);

    saveAs(quorvel, folder.file("passwords.txt"), shown.generation);
}

INSTANTIATE_TEST_SUITE_P(Edits, SaveAfterTyping,
                         testing::Values(TypedEdit{"ResultEdit", false}, TypedEdit{"BigScreenEdit", true}), RowName());

// Replacing keeps the file itself: what it is marked with, and its other names.
TEST(Save, KeepsTheAttributesAndHardLinksOfTheFileItReplaces) {
    WorkFolder folder;
    const std::string path = folder.file("kept.txt");
    const std::string otherName = folder.file("other name.txt");
    writeFileBytes(path, "what the file held before");
    ASSERT_TRUE(CreateHardLinkA(otherName.c_str(), path.c_str(), nullptr)) << "error " << GetLastError();
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    Quorvel quorvel;

    const Generation generation = saveOver(quorvel, path);

    EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u) << "no longer hidden";
    EXPECT_TRUE(isOutputOf(fileBytes(otherName).value_or(""), generation)) << "the hard link was broken";
    folder.waitForFileNames({"kept.txt", "other name.txt"});
}

// A file another program has open, allowing others to read and write it, as editors and viewers do.
TEST(Save, ReplacesAFileThatAnotherProgramHoldsOpen) {
    WorkFolder folder;
    const std::string path = folder.file("open.txt");
    writeFileBytes(path, "what the file held before, at some length");
    const HANDLE held = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << "error " << GetLastError();
    Quorvel quorvel;

    const Generation generation = saveOver(quorvel, path);

    // The other program sees the new text through the handle it holds: the same file.
    char seen[256] = "";
    DWORD read = 0;
    SetFilePointer(held, 0, nullptr, FILE_BEGIN);
    EXPECT_TRUE(ReadFile(held, seen, sizeof seen, &read, nullptr));
    CloseHandle(held);
    EXPECT_TRUE(isOutputOf(std::string(seen, read), generation));
    folder.waitForFileNames({"open.txt"});
}

// Text as the system's wide functions take it.
std::wstring wide(const std::string& text) {
    std::wstring result(text.size(), L'\0');
    result.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), result.data(),
                            static_cast<int>(result.size()))));
    return result;
}

// The whole content of a file of any name, or nothing when it cannot be read.
std::optional<std::string> wideFileBytes(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::string bytes;
    char block[4096];
    DWORD read = 0;
    while (ReadFile(file, block, sizeof block, &read, nullptr) && read > 0) {
        bytes.append(block, read);
    }
    CloseHandle(file);
    return bytes;
}

struct ScriptFolder {
    const char* name;
    const wchar_t* folder;  // a name that no single-byte code page holds
};

void PrintTo(const ScriptFolder& row, std::ostream* out) {
    *out << row.name;
}

class SaveIntoFolder : public testing::TestWithParam<ScriptFolder> {};

// The user types the folder's name as the save dialog takes it, in UTF-16;
// the program, whose code page is UTF-8, hands it on to the file system whole.
TEST_P(SaveIntoFolder, OfAnyScriptWritesTheFileThere) {
    WorkFolder folder;
    const std::wstring scriptFolder = wide(folder.windowsPath) + L"\\" + GetParam().folder;
    if (!CreateDirectoryW(scriptFolder.c_str(), nullptr)) {
        // Wine writes the host's names in the locale's encoding (CTest gives C.UTF-8).
        GTEST_SKIP() << "the host cannot name the folder (error " << GetLastError()
                     << "): run the test with a UTF-8 locale";
    }
    const std::wstring path = scriptFolder + L"\\pw.txt";
    Quorvel quorvel;
    const Generation generation = chooseAndGenerate(quorvel, ThreeOf8Letters);

    HWND saveDialog = openSaveDialog(quorvel);
    SendMessageW(drive::control(saveDialog, FileNameBox), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    drive::answer(saveDialog, IDOK);
    drive::waitUntilGone(saveDialog);

    std::optional<std::string> saved;
    const bool written = drive::pollUntil(
        [&] { return (saved = wideFileBytes(path)) && static_cast<bool>(isOutputOf(*saved, generation)); },
        drive::DefaultTimeout);
    EXPECT_TRUE(written) << "the passwords are not in the file; it holds "
                         << (saved ? "\"" + *saved + "\"" : "nothing");
    EXPECT_TRUE(drive::findWindows({.className = drive::DialogClass, .owner = quorvel.dialog}).empty())
        << "a box came up";
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{}) << "the file went into the work folder instead";
}

INSTANTIATE_TEST_SUITE_P(Scripts, SaveIntoFolder,
                         testing::Values(ScriptFolder{"Cyrillic", L"\u041f\u0430\u0440\u043e\u043b\u0438"},
                                         ScriptFolder{"Chinese", L"\u5bc6\u7801"}),
                         RowName());

// A name longer than the dialog can hand back is reported, not taken for a
// cancel, and the next dialog offers the name chosen before it.
TEST(Save, ANameTooLongIsReportedAndTheNameBeforeItIsOfferedAgain) {
    constexpr std::size_t LongPathLength = 258;
    WorkFolder folder;
    Quorvel quorvel;
    saveAs(quorvel, folder.file("first.txt"), chooseAndGenerate(quorvel, StartValues));
    const std::string base = folder.file("");
    ASSERT_LT(base.size() + 5, LongPathLength) << "the work folder's path is too long for this test";
    const std::string longPath = base + std::string(LongPathLength - base.size() - 4, 'n') + ".txt";
    ASSERT_EQ(longPath.size(), LongPathLength);

    HWND saveDialog = openSaveDialog(quorvel);
    chooseFileName(saveDialog, longPath);
    drive::waitUntilGone(saveDialog);
    const std::string report = takeFailureReport(quorvel.dialog);
    EXPECT_TRUE(report.starts_with("The passwords were not saved: the file name is too long.")) << report;

    saveDialog = openSaveDialog(quorvel);
    EXPECT_EQ(offeredFileName(saveDialog), "first.txt");
    drive::answer(saveDialog, IDCANCEL);
    drive::waitUntilGone(saveDialog);
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"first.txt"});
}

}  // namespace
