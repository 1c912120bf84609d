#include "tests/ui/driver/host_command.h"

#include <windows.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "tests/ui/driver/program.h"

namespace drive {

namespace {

// Wine's own export from kernel32: the host name of a Windows path, in
// memory of the process heap.
using UnixFileNameFunction = char* (*)(const WCHAR*);

UnixFileNameFunction unixFileNameFunction() {
    const FARPROC function = GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<UnixFileNameFunction>(reinterpret_cast<void (*)()>(function));
}

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool writeWholeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

// A name of its own in the temporary folder, for the files of one command.
std::string uniqueTemporaryName(std::source_location where) {
    char folder[MAX_PATH];
    char name[MAX_PATH];
    if (GetTempPathA(MAX_PATH, folder) == 0 || GetTempFileNameA(folder, "hc", 0, name) == 0) {
        fail("cannot make a temporary file (error " + std::to_string(GetLastError()) + ")", where);
    }
    return name;
}

// Starts the host shell on `script`; Wine runs a file that is no Windows program as a host program.
void startHostShell(const std::string& script, std::source_location where) {
    const std::string shell = windowsPath("/bin/sh");
    std::string commandLine = "sh \"" + script + "\"";
    std::vector<char> writableCommandLine(commandLine.begin(), commandLine.end());
    writableCommandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(shell.c_str(), writableCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        fail("cannot start " + shell + " (error " + std::to_string(GetLastError()) + ")", where);
    }
    // Wine gives no handles for a host program; close any that came.
    if (process.hThread != nullptr) {
        CloseHandle(process.hThread);
    }
    if (process.hProcess != nullptr) {
        CloseHandle(process.hProcess);
    }
}

}  // namespace

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // A quote inside: close, an escaped quote, reopen.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string hostPath(const std::string& windowsPath, std::source_location where) {
    const UnixFileNameFunction unixFileName = unixFileNameFunction();
    if (unixFileName == nullptr) {
        fail("no host paths: this does not run under Wine", where);
    }
    std::vector<WCHAR> wide(windowsPath.size() + 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    char* name = unixFileName(wide.data());
    if (name == nullptr) {
        fail("Wine knows no host path for " + windowsPath, where);
    }
    std::string path = name;
    HeapFree(GetProcessHeap(), 0, name);
    return path;
}

HostCommandResult runHostCommand(const std::string& command, Timeout timeout, std::source_location where) {
    const std::string base = uniqueTemporaryName(where);
    const std::string script = base + ".sh";
    const std::string output = base + ".out";
    const std::string status = base + ".status";
    const std::string unfinishedStatus = base + ".part";
    const std::string hostBase = hostPath(base, where);
    // In a subshell, so that an exit in the command ends only the command; the
    // status file appears whole, by a rename, once the command has ended.
    const std::string scriptText = "exec </dev/null >" + shellQuoted(hostBase + ".out") + " 2>&1\n(\n" + command
                                   + "\n)\necho $? >" + shellQuoted(hostBase + ".part") + " && mv "
                                   + shellQuoted(hostBase + ".part") + " " + shellQuoted(hostBase + ".status") + "\n";
    if (!writeWholeFile(script, scriptText)) {
        fail("cannot write " + script, where);
    }
    startHostShell(hostBase + ".sh", where);
    std::optional<std::string> exitText;
    const bool ended = pollUntil([&] { return (exitText = readWholeFile(status)).has_value(); }, timeout);
    HostCommandResult result;
    result.output = readWholeFile(output).value_or("");
    for (const std::string& file : {base, script, output, status, unfinishedStatus}) {
        DeleteFileA(file.c_str());
    }
    if (!ended) {
        fail("waited " + std::to_string(timeout.count()) + " ms for the host command " + command
                 + " to end; its output so far: " + result.output,
             where);
    }
    result.exitCode = std::stoi(*exitText);
    return result;
}

}  // namespace drive
