// Saving through the system's save dialog: what the file holds, what the
// dialog offers and asks, and what becomes of a save that fails.
#include <gtest/gtest.h>

#include "drive.h"
#include "generation.h"
#include "quorvel.h"
#include "resource_ids.h"
#include "row_name.h"
#include "save_dialog.h"
#include "settings_choices.h"
#include "work_folder.h"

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

    saveAs(quorvel, folder.file("empty.txt"));

    EXPECT_EQ(fileBytes(folder.file("empty.txt")), std::string());
}

class SaveAfterGeneration : public testing::TestWithParam<SettingsChoice> {};

TEST_P(SaveAfterGeneration, WritesExactlyTheOutputText) {
    WorkFolder folder;
    Quorvel quorvel;
    const Generation generation = chooseAndGenerate(quorvel, GetParam());

    saveAs(quorvel, folder.file("passwords.txt"));

    const std::optional<std::string> saved = fileBytes(folder.file("passwords.txt"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), outputLength(generation.settings));
    EXPECT_TRUE(isOutputOf(*saved, generation));
}

INSTANTIATE_TEST_SUITE_P(Settings, SaveAfterGeneration,
                         testing::Values(StartValues, ThreeOf8Letters, SixtyOf34AllKeyboard), RowName());

TEST(Save, ANameWithoutExtensionGetsTxt) {
    WorkFolder folder;
    Quorvel quorvel;
    const Generation generation = chooseAndGenerate(quorvel, StartValues);

    saveAs(quorvel, folder.file("passwords"));

    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"passwords.txt"});
    EXPECT_TRUE(isOutputOf(fileBytes(folder.file("passwords.txt")).value_or(""), generation));
}

TEST(Save, TheSecondDialogOffersTheFirstNameAndAsksBeforeReplacingIt) {
    WorkFolder folder;
    Quorvel quorvel;
    chooseAndGenerate(quorvel, ThreeOf8Letters);
    saveAs(quorvel, folder.file("first.txt"));
    // Shorter than the first text, so a file that was not emptied shows its rest.
    const Generation second = chooseAndGenerate(quorvel, TwoOf4Numbers);

    HWND saveDialog = openSaveDialog(quorvel);
    EXPECT_EQ(offeredFileName(saveDialog), "first.txt");
    drive::answer(saveDialog, IDOK);
    HWND question = drive::waitForOwnedDialog(saveDialog);
    EXPECT_EQ(drive::windowText(question), SaveDialogTitle);
    drive::answer(question, IDYES);
    waitUntilSaved(quorvel, saveDialog);

    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"first.txt"});
    EXPECT_TRUE(isOutputOf(fileBytes(folder.file("first.txt")).value_or(""), second));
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
    chooseAndGenerate(quorvel, TwoOf4Numbers);
    saveAs(quorvel, folder.file("first.txt"));
    const std::optional<std::string> firstText = fileBytes(folder.file("first.txt"));
    chooseAndGenerate(quorvel, ThreeOf8Letters);

    HWND saveDialog = openSaveDialog(quorvel);
    if (GetParam().answerNoFirst) {
        drive::answer(saveDialog, IDOK);
        HWND question = drive::waitForOwnedDialog(saveDialog);
        drive::answer(question, IDNO);
        drive::waitUntilGone(question);
        ASSERT_TRUE(IsWindowVisible(saveDialog)) << "No closed the save dialog";
    }
    drive::answer(saveDialog, IDCANCEL);
    waitUntilSaved(quorvel, saveDialog);

    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"first.txt"});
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

    saveAs(quorvel, folder.file("passwords.txt"));

    EXPECT_TRUE(isOutputOf(fileBytes(folder.file("passwords.txt")).value_or(""), shown.generation));
}

INSTANTIATE_TEST_SUITE_P(Edits, SaveAfterTyping,
                         testing::Values(TypedEdit{"ResultEdit", false}, TypedEdit{"BigScreenEdit", true}), RowName());

struct Unwritable {
    const char* name;
    bool wholeFolder;  // the folder is immutable, so nothing can be made in it; else only the file is
};

void PrintTo(const Unwritable& row, std::ostream* out) {
    *out << row.name;
}

class FailedSave : public testing::TestWithParam<Unwritable> {};

TEST_P(FailedSave, IsReportedAndLeavesTheFileAsItWas) {
    constexpr const char* Kept = "what the file held before";
    WorkFolder folder;
    const std::string path = folder.file("kept.txt");
    writeFileBytes(path, Kept);
    ImmutableScope immutable(GetParam().wholeFolder ? folder.hostPath : folder.hostFile("kept.txt"));
    if (!immutable.failure().empty()) {
        GTEST_SKIP() << "no place that cannot be written: " << immutable.failure();
    }
    Quorvel quorvel;
    chooseAndGenerate(quorvel, ThreeOf8Letters);

    HWND saveDialog = openSaveDialog(quorvel);
    chooseFileName(saveDialog, path);
    drive::answer(drive::waitForOwnedDialog(saveDialog), IDYES);
    drive::waitUntilGone(saveDialog);
    HWND report = drive::waitForOwnedDialog(quorvel.dialog);

    EXPECT_EQ(drive::windowText(report), "Quorvel");
    const std::string text = drive::messageBoxText(report);
    const std::string opening = "The passwords were not saved to\n" + path + "\n\n";
    EXPECT_EQ(text.substr(0, opening.size()), opening);
    EXPECT_GT(text.size(), opening.size()) << "no reason given";
    drive::answer(report, IDOK);
    drive::waitUntilGone(report);
    quorvel.waitUntilIdle();

    EXPECT_EQ(fileBytes(path), std::string(Kept));
    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"kept.txt"}) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Places, FailedSave,
                         testing::Values(Unwritable{"FileCannotBeReplaced", false},
                                         Unwritable{"FolderCannotBeWritten", true}),
                         RowName());

}  // namespace
