#include "cli/find_command.h"

#include <chrono>
#include <cstdio>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/find_format.h"
#include "cli/find_options.h"
#include "cli/kernel_choice.h"
#include "cli/list_reader.h"
#include "cli/system/environment.h"
#include "cli/system/output.h"
#include "cli/system/terminal.h"
#include "find/plan.h"
#include "find/run.h"
#include "find/sink.h"
#include "find/worker_pool.h"

namespace quorvel::cli {

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The run's lines on standard output and its progress bar on standard error.
// The first failure of the output is kept, and nothing is written after it.
class StandardOutputSink final : public find::FindSink {
public:
    StandardOutputSink(bool showProgress, Clock::time_point start) : showProgress_(showProgress), start_(start) {}

    void appendLines(const find::WalkedMatch& match, std::string& lines) const override {
        appendMatchLines(match, lines);
    }

    bool takeLines(const std::string& lines) override { return write(lines); }

    bool endSweep() override {
        if (written_) {
            written_ = flushOutput();
        }
        return bool(written_);
    }

    // The bar is taken away once the run ends, so a full one is not drawn.
    void progress(const find::FindProgress& progress) override {
        if (progress.piecesDone < progress.pieceCount) {
            draw(progress);
        }
    }

    bool whileSearching(const find::FindProgress& progress) override {
        if (written_) {
            written_ = checkOutputIsRead();
        }
        draw(progress);
        return bool(written_);
    }

    bool write(const std::string& text) {
        if (written_ && !text.empty()) {
            written_ = writeOutput(text);
        }
        return bool(written_);
    }

    void eraseProgress() const {
        if (showProgress_) {
            writeText(stderr, progressBarErased());
        }
    }

    const Result<void>& written() const { return written_; }

private:
    void draw(const find::FindProgress& progress) const {
        if (showProgress_) {
            writeText(stderr, progressBar(progress.piecesDone, progress.pieceCount, secondsSince(start_)));
            std::fflush(stderr);
        }
    }

    bool showProgress_;
    Clock::time_point start_;
    Result<void> written_;
};

// The `not found` lines, in the list's order, a block at a time.
void writeNotFound(const find::FindPlan& plan, const find::FindTally& tally, StandardOutputSink& output) {
    constexpr std::size_t BlockBytes = std::size_t{1} << 20;
    std::string block;
    find::forEachInPlaceOrder(plan.passwords, [&](std::uint32_t place, std::string_view password) {
        if (!tally.found[place]) {
            block += notFoundLine(password);
        }
        if (block.size() >= BlockBytes || place + 1 == plan.passwords.count) {
            output.write(block);
            block.clear();
        }
    });
    output.endSweep();
}

int failWith(const Failure& failure) {
    writeText(stderr, "quorvel-cli: " + failure.message + "\n");
    return exitStatusOf(failure);
}

}  // namespace

int runFindCommand(const std::vector<std::string>& arguments) {
    const Clock::time_point start = Clock::now();
    const Result<FindRequest> request = parseFindCommandLine(arguments);
    if (!request) {
        return failWith(request.failure());
    }
    if (const Result<void> kernels = useKernelsNamed(environmentValue(KernelsVariable)); !kernels) {
        return failWith(kernels.failure());
    }
    Result<find::PasswordList> passwords = request->readStandardInput ? readPasswordList(stdin, "standard input")
                                                                       : find::listOf(request->passwords);
    if (!passwords) {
        return failWith(passwords.failure());
    }
    // One pool for the whole run: the plan is made on it, then the search.
    find::WorkerPool pool;
    const find::FindPlan plan = find::planFind(request->scope, std::move(*passwords), pool);
    keepRunningWhenOutputCloses();
    StandardOutputSink output(!request->quiet && isTerminal(stderr), start);
    const find::FindTally tally = find::runFind(plan, output, pool);
    output.eraseProgress();
    // Only a search of every start state knows what it did not find.
    if (tally.sweepsDone == plan.sweeps.size() && plan.node.count == 1) {
        writeNotFound(plan, tally, output);
    }
    if (!output.written()) {
        writeText(stderr, outputFailureLine(output.written().failure()));
    }
    if (!request->quiet) {
        writeText(stderr, summaryLine(plan, tally, secondsSince(start)));
    }
    return output.written() ? 0 : ExitFailure;
}

}  // namespace quorvel::cli
