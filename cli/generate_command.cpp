#include "cli/generate_command.h"

#include <cstdio>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/generate_format.h"
#include "cli/generate_options.h"
#include "cli/help.h"
#include "cli/passphrases.h"
#include "cli/strength_text.h"
#include "cli/system/output.h"
#include "cli/system/tick.h"
#include "cli/system_method.h"
#include "engine/generator.h"
#include "engine/output_text.h"

namespace quorvel::cli {

namespace {

int failWith(const Failure& failure) {
    writeText(stderr, "quorvel-cli: " + failure.message + "\n");
    return exitStatusOf(failure);
}

// Output that did not arrive must not pass for a success: then says on
// standard error that `what` cannot be written. A reader that has gone (`|
// head`) wanted no more: the program ends without a word, as SIGPIPE ends it
// on POSIX systems.
int writeFailed(const Failure& failure, const char* what) {
    if (failure.cause == Failure::Cause::ReaderGone) {
        return ExitReaderGone;
    }
    writeText(stderr, std::string("quorvel-cli: cannot write ") + what + ": " + failure.message + "\n");
    return ExitFailure;
}

int writeWhole(const std::string& text, const char* what) {
    Result<void> written = writeOutput(text);
    if (written) {
        written = flushOutput();
    }
    return written ? 0 : writeFailed(written.failure(), what);
}

void reportSourceFailure(const Failure& failure, std::int64_t written) {
    const std::string said = "quorvel-cli: the system's random source failed (" + failure.message + ")";
    writeText(stderr, written == 0 ? said + "; no passwords made\n"
                                   : said + " after " + std::to_string(written) + " passwords, which were written\n");
}

// The end of a generation written as it was made (system_method.h).
int endOfStream(const StreamOutcome& outcome) {
    Result<void> flushed = flushOutput();
    if (outcome.writeFailure || !flushed) {
        return writeFailed(outcome.writeFailure ? *outcome.writeFailure : flushed.failure(), "the passwords");
    }
    if (outcome.sourceFailure) {
        reportSourceFailure(*outcome.sourceFailure, outcome.written);
        return ExitFailure;
    }
    return 0;
}

Result<void> writeToOutput(const std::string& text) {
    return writeOutput(text);
}

int generate(const GenerateOptions& options) {
    const engine::GeneratorSettings& settings = options.settings;
    if (options.source == ValueSource::System && !generatesIntoOutputText(options)) {
        return endOfStream(streamFromSystem(options, writeToOutput));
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

int makePassphrases(const GenerateOptions& options) {
    const Result<PassphraseWords> words = passphraseWords(options.passphrases);
    if (!words) {
        return failWith(words.failure());
    }
    const engine::WordList list = wordListOf(*words);
    if (options.action == GenerateAction::ShowStrength) {
        return writeWhole(passphraseStrengthText(list, options), "the strength figures");
    }
    return endOfStream(streamPassphrases(list, options, writeToOutput));
}

}  // namespace

int runGenerateCommand(const std::vector<std::string>& arguments) {
    const Result<GenerateOptions> options = parseGenerateCommandLine(arguments);
    if (!options) {
        return failWith(options.failure());
    }
    switch (options->action) {
    case GenerateAction::ShowHelp: return writeWhole(usageText(), "the help");
    case GenerateAction::ShowVersion: return writeWhole(versionText(), "the version");
    case GenerateAction::ShowStrength:
    case GenerateAction::Generate: break;
    }
    if (makesPassphrases(*options)) {
        return makePassphrases(*options);
    }
    if (options->action == GenerateAction::ShowStrength) {
        return writeWhole(strengthText(*options), "the strength figures");
    }
    return generate(*options);
}

}  // namespace quorvel::cli
