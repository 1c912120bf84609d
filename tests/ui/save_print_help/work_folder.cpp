#include "tests/ui/save_print_help/work_folder.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "tests/ui/driver/drive.h"

namespace {

constexpr const char* WorkRoot = QUORVEL_TEST_WORK_DIR;

// "Suite.Name", with the slashes of parameterised tests made safe for a file name.
std::string currentTestName() {
    // The test info is null outside a running test, so a WorkFolder can be made only while one
    // runs. Suite "Settings/SaveAfterGeneration" with test
    // "WritesExactlyTheOutputText/StartValues" gives
    // "Settings_SaveAfterGeneration.WritesExactlyTheOutputText_StartValues".
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// A chattr command line, run as the user, or else through sudo, which must not
// ask for a password: only root may give or take the attributes.
std::string chattrCommand(const std::string& arguments) {
    return "chattr " + arguments + " 2>/dev/null || sudo -n chattr " + arguments;
}

}  // namespace

WorkFolder::WorkFolder(std::source_location where)
    : hostPath(std::string(WorkRoot) + "/" + currentTestName()), windowsPath(drive::windowsPath(hostPath)) {
    // A run that was killed may have left something immutable or append-only behind.
    const std::string folder = drive::shellQuoted(hostPath);
    const drive::HostCommandResult result = drive::runHostCommand(
        "if [ -e " + folder + " ]; then " + chattrCommand("-R -i -a " + folder) + "; fi >/dev/null 2>&1; rm -rf " + folder
            + " && mkdir -p " + folder,
        drive::DefaultTimeout, where);
    if (result.exitCode != 0) {
        drive::fail("cannot make the work folder " + hostPath + ": " + result.output, where);
    }
}

std::string WorkFolder::file(const std::string& name) const {
    return windowsPath + "\\" + name;
}

std::string WorkFolder::hostFile(const std::string& name) const {
    return hostPath + "/" + name;
}

// A search that cannot start gives the same empty list as a folder without files. Subfolders are
// left out, and with them the entries "." and "..".
std::vector<std::string> WorkFolder::fileNames() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(file("*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.emplace_back(found.cFileName);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// The lists are compared element by element, so `names` must be given in the order fileNames()
// sorts them.
void WorkFolder::waitForFileNames(const std::vector<std::string>& names, std::source_location where) const {
    std::vector<std::string> found;
    if (!drive::pollUntil([&] { return (found = fileNames()) == names; }, drive::DefaultTimeout)) {
        std::string listed;
        for (const std::string& name : found) {
            listed += " \"" + name + "\"";
        }
        drive::fail("waited " + std::to_string(drive::DefaultTimeout.count()) + " ms for " + hostPath
                        + " to hold only the files expected; it holds" + (listed.empty() ? " none" : listed),
                    where);
    }
}

std::optional<std::string> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::string& bytes, std::source_location where) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    if (!file) {
        drive::fail("cannot write " + path, where);
    }
}

void waitForFileContent(const std::string& path, const std::function<bool(const std::string&)>& holds,
                        const std::string& what, std::source_location where) {
    std::optional<std::string> content;
    // The `&&` keeps `holds` from being called while the file cannot be opened.
    if (!drive::pollUntil([&] { return (content = fileBytes(path)) && holds(*content); }, drive::DefaultTimeout)) {
        drive::fail("waited " + std::to_string(drive::DefaultTimeout.count()) + " ms for " + path + " to hold " + what
                        + (content ? "; it holds \"" + *content + "\"" : "; there is no such file"),
                    where);
    }
}

AttributeScope::AttributeScope(const std::string& hostPath, HostAttribute attribute)
    : hostPath_(hostPath), attribute_(static_cast<char>(attribute)) {
    const std::string arguments = std::string("+") + attribute_ + " " + drive::shellQuoted(hostPath_);
    const drive::HostCommandResult result = drive::runHostCommand(chattrCommand(arguments));
    if (result.exitCode != 0) {
        failure_ = "chattr " + arguments + " failed, also through sudo: " + result.output;
    }
}

AttributeScope::~AttributeScope() {
    if (!failure_.empty()) {
        return;
    }
    try {
        drive::runHostCommand(chattrCommand(std::string("-") + attribute_ + " " + drive::shellQuoted(hostPath_)));
    } catch (const drive::DriverError&) {
        // The next WorkFolder of this test undoes it.
    }
}
