#include "cli/generate_command.h"

#include <cstdio>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/generate_format.h"
#include "cli/generate_options.h"
#include "cli/help.h"
#include "cli/strength_text.h"
#include "cli/system/output.h"
#include "cli/system/tick.h"
#include "cli/system_method.h"
#include "engine/generator.h"
#include "engine/output_text.h"

namespace quorvel::cli {

namespace {

// Output that did not arrive must not pass for a success: then says on
// standard error that `what` cannot be written.
int writeWhole(const std::string& text, const char* what) {
    Result<void> written = writeOutput(text);
    if (written) {
        written = flushOutput();
    }
    if (!written) {
        writeText(stderr, std::string("quorvel-cli: cannot write ") + what + ": " + written.failure().message + "\n");
        return ExitFailure;
    }
    return 0;
}

void reportSourceFailure(const Failure& failure, std::int64_t written) {
    const std::string said = "quorvel-cli: the system's random source failed (" + failure.message + ")";
    writeText(stderr, written == 0 ? said + "; no passwords made\n"
                                   : said + " after " + std::to_string(written) + " passwords, which were written\n");
}

// Passwords written as they are made (system_method.h).
int stream(const GenerateOptions& options) {
    const StreamOutcome outcome = streamFromSystem(options, [](const std::string& text) { return writeOutput(text); });
    Result<void> flushed = flushOutput();
    if (outcome.writeFailure || !flushed) {
        const Failure& failure = outcome.writeFailure ? *outcome.writeFailure : flushed.failure();
        writeText(stderr, "quorvel-cli: cannot write the passwords: " + failure.message + "\n");
        return ExitFailure;
    }
    if (outcome.sourceFailure) {
        reportSourceFailure(*outcome.sourceFailure, outcome.written);
        return ExitFailure;
    }
    return 0;
}

int generate(const GenerateOptions& options) {
    const engine::GeneratorSettings& settings = options.settings;
    if (options.source == ValueSource::System && !generatesIntoOutputText(options)) {
        return stream(options);
    }
    if (options.source == ValueSource::System) {
        if (const Result<void> made = generateFromSystem(options); !made) {
            reportSourceFailure(made.failure(), 0);
            return ExitFailure;
        }
    } else {
        engine::generatePasswords(settings, options.tickCount.value_or(readSystemTickCount()));
    }
    return writeWhole(generatedText(options.output, engine::OutputText, settings.length), "the passwords");
}

}  // namespace

int runGenerateCommand(const std::vector<std::string>& arguments) {
    const Result<GenerateOptions> options = parseGenerateCommandLine(arguments);
    if (!options) {
        writeText(stderr, "quorvel-cli: " + options.failure().message + "\n");
        return exitStatusOf(options.failure());
    }
    switch (options->action) {
    case GenerateAction::ShowHelp: return writeWhole(usageText(), "the help");
    case GenerateAction::ShowVersion: return writeWhole(versionText(), "the version");
    case GenerateAction::ShowStrength: return writeWhole(strengthText(*options), "the strength figures");
    case GenerateAction::Generate: break;
    }
    return generate(*options);
}

}  // namespace quorvel::cli
