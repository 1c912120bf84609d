#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#endif

#include "cli/find_options.h"
#include "cli/find_run.h"
#include "cli/options.h"
#include "cli/program_output.h"
#include "cli/strength_text.h"
#include "cli/system_generation.h"
#include "cli/system_tick.h"
#include "engine/generator.h"
#include "engine/output_text.h"

namespace quorvel::cli {
namespace {

int writeOutput(const std::string& text, const char* what) {
    write(stdout, text);
    return finishOutput(what);
}

int generate(const CliOptions& options) {
    const engine::GeneratorSettings& settings = options.settings;
    if (options.source == ValueSource::System) {
        std::string failure;
        if (!generateFromSystem(options, failure)) {
            write(stderr, "quorvel-cli: the system's random source failed (" + failure + "); no passwords made\n");
            return ExitFailure;
        }
    } else {
        engine::generatePasswords(settings, options.tickCount.value_or(readSystemTickCount()));
    }
    return writeOutput(options.output == OutputForm::OnePerLine
                           ? passwordsOnePerLine(engine::OutputText, settings.length)
                           : std::string(engine::OutputText) + "\n",
                       "the passwords");
}

}  // namespace
}  // namespace quorvel::cli

int main(int argc, char** argv) {
    using namespace quorvel::cli;
#ifdef _WIN32
    // Before any DLL is loaded: from now on none is looked for beside the
    // program, where anyone may have put one, nor elsewhere outside the system
    // folder; this holds for the DLLs that the system's own load too.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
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
