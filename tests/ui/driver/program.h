#pragma once

#include <windows.h>

#include <source_location>
#include <string>

#include "tests/ui/driver/failure.h"

namespace drive {

// "Z:\dir\file" for "/dir/file", so paths known on the build host name files
// under Wine; any other path is returned as it is.
std::string windowsPath(const std::string& path);

// A program started for a test, in a job of its own. When this goes out of
// scope the program is killed together with every process it started, so a
// failing test leaves nothing running.
class Program {
public:
    // Starts `path` (a host or Windows path) with `arguments` in
    // `workingDirectory`, by default the program's own folder.
    explicit Program(const std::string& path, const std::string& arguments = "",
                     const std::string& workingDirectory = "",
                     std::source_location where = std::source_location::current());
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD id() const { return process_.dwProcessId; }
    HANDLE handle() const { return process_.hProcess; }
    bool isRunning() const;

    // Waits for the program to end by itself and returns its exit code.
    DWORD waitForExit(Timeout timeout = DefaultTimeout, std::source_location where = std::source_location::current());

    // How many processes the program's job has had: the program and every
    // process it started, also those that have ended since.
    DWORD startedProcessCount() const;

    // Kills the program and everything it started, and waits until they are gone.
    void kill();

private:
    PROCESS_INFORMATION process_{};
    HANDLE job_ = nullptr;
};

}  // namespace drive
