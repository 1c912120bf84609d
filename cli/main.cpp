#include <cstdio>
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
#include "program_output.h"
#include "strength_text.h"
#include "system_tick.h"
#include "system_values.h"

namespace {

int writeOutput(const std::string& text, const char* what) {
    write(stdout, text);
    return finishOutput(what);
}

int generate(const CliOptions& options) {
    const GeneratorSettings& settings = options.settings;
    if (options.source == ValueSource::System) {
        std::string failure;
        if (!fetchSystemValues(systemValuesNeeded(settings), failure)) {
            write(stderr, "quorvel-cli: the system's random source failed (" + failure + "); no passwords made\n");
            return ExitFailure;
        }
        // The tick seeds a state that the system's values leave unused.
        generatePasswords(settings, 0, drawSystemFraction);
    } else {
        generatePasswords(settings, options.tickCount.value_or(readSystemTickCount()));
    }
    return writeOutput(options.onePerLine ? passwordsOnePerLine(OutputText, settings.length)
                                          : std::string(OutputText) + "\n",
                       "the passwords");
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
    case CliAction::ShowHelp: return writeOutput(usageText(), "the help");
    case CliAction::ShowVersion: return writeOutput(versionText(), "the version");
    case CliAction::ShowStrength: return writeOutput(strengthText(options), "the strength figures");
    case CliAction::Fail: write(stderr, "quorvel-cli: " + options.error + "\n"); return ExitUsage;
    case CliAction::Generate: break;
    }
    return generate(options);
}
