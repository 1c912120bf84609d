#pragma once

#include <source_location>
#include <string>

#include "tests/ui/driver/failure.h"

namespace drive {

struct HostCommandResult {
    int exitCode = 0;
    std::string output;  // standard output and error together
};

// Runs `command` with the host's /bin/sh (e.g. "pdftotext a.pdf -") and waits
// for it to end. Wine starts host programs but gives no handle to wait on,
// so the command reports its end through a file; host paths are used as they
// are. Fails when the command has not ended within `timeout`.
HostCommandResult runHostCommand(const std::string& command, Timeout timeout = DefaultTimeout,
                                 std::source_location where = std::source_location::current());

// `text` as one word for the host shell: in single quotes, any inside it escaped.
std::string shellQuoted(const std::string& text);

// The host path of a Windows path under Wine, e.g. "/tmp/x" for "Z:\tmp\x".
// The folder must exist; the file need not.
std::string hostPath(const std::string& windowsPath, std::source_location where = std::source_location::current());

}  // namespace drive
