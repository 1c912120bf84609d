#pragma once

#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

// A folder of one test's own in the build tree, emptied when it is made.
struct WorkFolder {
    // Named after the running test.
    explicit WorkFolder(std::source_location where = std::source_location::current());

    std::string hostPath;     // for host commands
    std::string windowsPath;  // for the program and its dialogs

    // The Windows path of `name` in the folder.
    std::string file(const std::string& name) const;
    std::string hostFile(const std::string& name) const;

    // The names of the files in the folder, sorted.
    std::vector<std::string> fileNames() const;

    // Waits until the folder holds the files `names` and no others: a program
    // that has written a file may still be removing a file of its own beside it.
    void waitForFileNames(const std::vector<std::string>& names,
                          std::source_location where = std::source_location::current()) const;
};

// The whole content of a file, or nothing when it cannot be read (e.g. it does not exist).
std::optional<std::string> fileBytes(const std::string& path);

void writeFileBytes(const std::string& path, const std::string& bytes,
                    std::source_location where = std::source_location::current());

// Waits until the file at `path` exists and `holds` accepts its content; the
// failure names `what` was awaited and what the file holds instead.
void waitForFileContent(const std::string& path, const std::function<bool(const std::string&)>& holds,
                        const std::string& what, std::source_location where = std::source_location::current());

// Makes a file or folder immutable (chattr +i) while it lives: not even root
// may then write, replace, delete or create anything there.
class ImmutableScope {
public:
    explicit ImmutableScope(const std::string& hostPath);
    ~ImmutableScope();
    ImmutableScope(const ImmutableScope&) = delete;
    ImmutableScope& operator=(const ImmutableScope&) = delete;

    // Why chattr failed; empty when the path is immutable now.
    const std::string& failure() const { return failure_; }

private:
    std::string hostPath_;
    std::string failure_;
};
