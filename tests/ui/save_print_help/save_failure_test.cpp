// Saving where the host file system refuses: a file or a folder made
// immutable or append-only (chattr, through sudo when not run as root). What
// becomes of a save that fails, and of the safety copy of a replaced file.
// Where no such attribute can be given, the cases skip, saying why.
#include <windows.h>
#include <gtest/gtest.h>

#include <sddl.h>

#include "tests/ui/driver/drive.h"
#include "tests/ui/quorvel/quorvel.h"
#include "tests/ui/quorvel/row_name.h"
#include "tests/ui/save_print_help/generation.h"
#include "tests/ui/save_print_help/save_dialog.h"
#include "tests/ui/save_print_help/settings_choices.h"
#include "tests/ui/save_print_help/work_folder.h"

namespace {

struct Unwritable {
    const char* name;
    bool wholeFolder;  // the folder is immutable, so nothing new can be made in it; else only the file is
    bool fileExists;   // the save would replace a file; else it would make a new one
};

void PrintTo(const Unwritable& row, std::ostream* out) {
    *out << row.name;
}

class FailedSave : public testing::TestWithParam<Unwritable> {};

TEST_P(FailedSave, IsReportedAndLeavesTheFolderAsItWas) {
    constexpr const char* Kept = "what the file held before";
    WorkFolder folder;
    const std::string path = folder.file("passwords.txt");
    if (GetParam().fileExists) {
        writeFileBytes(path, Kept);
    }
    AttributeScope immutable(GetParam().wholeFolder ? folder.hostPath : folder.hostFile("passwords.txt"),
                             HostAttribute::Immutable);
    if (!immutable.failure().empty()) {
        GTEST_SKIP() << "no place that cannot be written: " << immutable.failure();
    }
    Quorvel quorvel;
    chooseAndGenerate(quorvel, ThreeOf8Letters);

    HWND saveDialog = openSaveDialog(quorvel);
    chooseFileName(saveDialog, path);
    if (GetParam().fileExists) {
        drive::answer(drive::waitForOwnedDialog(saveDialog), IDYES);
    }
    drive::waitUntilGone(saveDialog);
    // The report comes once the program has given up on the file.
    const std::string report = takeFailureReport(quorvel.dialog);

    const std::string opening = "The passwords were not saved to\n" + path + "\n\n";
    EXPECT_TRUE(report.starts_with(opening)) << report;
    EXPECT_GT(report.size(), opening.size()) << "no reason given";

    if (GetParam().fileExists) {
        EXPECT_EQ(fileBytes(path), std::string(Kept));
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"passwords.txt"}) << "a temporary file was left behind";
    } else {
        EXPECT_EQ(folder.fileNames(), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Places, FailedSave,
                         testing::Values(Unwritable{"FileCannotBeWritten", false, true},
                                         Unwritable{"NewFileInAFolderClosedToNewFiles", true, false}),
                         RowName());

// Where the file may be written but nothing made beside it, it is written in place.
TEST(Save, ReplacesAFileInAFolderClosedToNewFiles) {
    WorkFolder folder;
    const std::string path = folder.file("kept.txt");
    writeFileBytes(path, "what the file held before");
    AttributeScope immutable(folder.hostPath, HostAttribute::Immutable);
    if (!immutable.failure().empty()) {
        GTEST_SKIP() << "no folder closed to new files: " << immutable.failure();
    }
    Quorvel quorvel;

    saveOver(quorvel, path);

    EXPECT_EQ(folder.fileNames(), std::vector<std::string>{"kept.txt"});
}

// The access rules of a file, written out (SDDL), or why they cannot be read.
std::string accessRules(const std::string& path) {
    alignas(8) char descriptor[4096];
    DWORD needed = 0;
    if (!GetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, descriptor, sizeof descriptor, &needed)) {
        return "unreadable, error " + std::to_string(GetLastError());
    }
    char* text = nullptr;
    if (!ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                              &text, nullptr)) {
        return "not convertible, error " + std::to_string(GetLastError());
    }
    std::string rules(text);
    LocalFree(text);
    return rules;
}

// The permission bits of a file as the host shows them, e.g. "600".
std::string hostMode(const std::string& hostPath) {
    const drive::HostCommandResult result = drive::runHostCommand("stat -c %a " + drive::shellQuoted(hostPath));
    return result.exitCode == 0 ? result.output.substr(0, result.output.find('\n')) : "unknown: " + result.output;
}

// The safety copy of a replaced file holds what the file held, so only those
// who may read the file may read it, from its first byte on: also a copy left
// behind by a program that was ended while making it. In a folder where
// nothing can be deleted the copy stays behind, to be looked at.
TEST(Save, TheSafetyCopyHasTheAccessRulesOfTheFileItKeeps) {
    constexpr const char* Kept = "what the private file held before";
    WorkFolder folder;
    const std::string path = folder.file("private.txt");
    writeFileBytes(path, Kept);
    const drive::HostCommandResult madePrivate =
        drive::runHostCommand("chmod 600 " + drive::shellQuoted(folder.hostFile("private.txt")));
    ASSERT_EQ(madePrivate.exitCode, 0) << madePrivate.output;
    AttributeScope appendOnly(folder.hostPath, HostAttribute::AppendOnly);
    if (!appendOnly.failure().empty()) {
        GTEST_SKIP() << "no folder where nothing can be deleted: " << appendOnly.failure();
    }
    Quorvel quorvel;

    saveOver(quorvel, path);

    const std::vector<std::string> names = folder.fileNames();
    ASSERT_EQ(names.size(), 2u) << "no safety copy beside the file";
    const std::string copyName = names[0] == "private.txt" ? names[1] : names[0];
    const std::string copy = folder.file(copyName);
    // Readable once the program has closed it.
    waitForFileContent(copy, [&](const std::string& text) { return text == Kept; }, "what the file held");
    EXPECT_EQ(accessRules(copy), accessRules(path));
    // Wine gives a rule that lets the owner in to the owner's and the group's
    // bits alike; others, who may not read the file, get none.
    const std::string mode = hostMode(folder.hostFile(copyName));
    EXPECT_TRUE(mode.size() == 3 && mode.back() == '0') << copyName << " has mode " << mode;
}

}  // namespace
