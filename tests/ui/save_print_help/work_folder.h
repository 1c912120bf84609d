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

// The attributes of chattr that the tests give a file or folder.
enum class HostAttribute : char {
    // Not even root may then write, replace, delete or create anything there.
    Immutable = 'i',
    // A folder where files may be made and written, but none deleted or renamed.
    AppendOnly = 'a',
};

// Gives a file or folder a chattr attribute while it lives: as root, or else
// through sudo, which must not ask for a password.
class AttributeScope {
public:
    AttributeScope(const std::string& hostPath, HostAttribute attribute);
    ~AttributeScope();
    AttributeScope(const AttributeScope&) = delete;
    AttributeScope& operator=(const AttributeScope&) = delete;

    // Why chattr failed; empty when the path has the attribute now.
    const std::string& failure() const { return failure_; }

private:
    std::string hostPath_;
    char attribute_;
    std::string failure_;
};
