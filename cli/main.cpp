#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "find_options.h"
#include "find_run.h"
#include "generator.h"
#include "options.h"
#include "output_text.h"
#include "system_tick.h"

namespace {

constexpr int ExitWriteFailed = 1;
constexpr int ExitUsage = 2;

void write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The same bytes on every platform: no carriage returns added.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (isFindCommandLine(arguments)) {
        return runFind(arguments);
    }
    const CliOptions options = parseCommandLine(arguments);
    switch (options.action) {
    case CliAction::ShowHelp: write(stdout, usageText() + findUsageText()); return 0;
    case CliAction::ShowVersion: write(stdout, versionText()); return 0;
    case CliAction::Fail: write(stderr, "quorvel-cli: " + options.error + "\n"); return ExitUsage;
    case CliAction::Generate: break;
    }

    generatePasswords(options.settings, options.tickCount.value_or(readSystemTickCount()));
    write(stdout, options.onePerLine ? passwordsOnePerLine(OutputText, options.settings.length)
                                     : std::string(OutputText) + "\n");
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        // Passwords that did not arrive must not pass for a success.
        write(stderr, std::string("quorvel-cli: cannot write the passwords: ") + std::strerror(errno) + "\n");
        return ExitWriteFailed;
    }
    return 0;
}
