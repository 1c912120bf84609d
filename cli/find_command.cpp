#include "cli/find_command.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/find_format.h"
#include "cli/find_options.h"
#include "cli/fingerprint.h"
#include "cli/kernel_choice.h"
#include "cli/list_reader.h"
#include "cli/system/environment.h"
#include "cli/system/output.h"
#include "cli/system/processors.h"
#include "cli/system/stop_signals.h"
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

// The run's lines on standard output, written without a buffer so that what
// it says was written has reached the reader, and its progress bar on
// standard error. The first failure of the output is kept, and nothing is
// written after it; a stop asked for ends the output at the end of a line.
class StandardOutputSink final : public find::FindSink {
public:
    // A node of a split search keeps the fingerprint of what it writes, for
    // its last line; an unsplit one does not pay for it, a byte at a time on
    // the thread that hands the lines on.
    StandardOutputSink(bool showProgress, Clock::time_point start, const std::atomic<bool>& stop, bool fingerprinted)
        : showProgress_(showProgress), start_(start), stop_(stop), fingerprinted_(fingerprinted) {}

    void appendLines(const find::WalkedMatch& match, std::string& lines) const override {
        appendMatchLines(match, lines);
    }

    std::size_t takeLines(const std::string& lines) override { return write(lines); }

    bool endSweep() override { return bool(written_) && !cut_; }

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

    // How many bytes of `text` reached the reader: all of them unless the
    // output failed or a stop cut them short.
    std::size_t write(std::string_view text) {
        std::size_t end = text.size();
        std::size_t done = 0;
        while (written_ && !cut_ && done < end) {
            Result<std::size_t> once = writeOutputOnce(text.substr(done, end - done));
            if (!once) {
                written_ = once.failure();
                break;
            }
            if (fingerprinted_) {
                content_.add(text.substr(done, *once));
            }
            done += *once;
            if (stop_ && done < end) {
                end = done == 0 || text[done - 1] == '\n' ? done : text.find('\n', done) + 1;
                cut_ = done == end;
            }
        }
        cut_ = cut_ || done < text.size();
        return done;
    }

    void eraseProgress() const {
        if (showProgress_) {
            writeText(stderr, progressBarErased());
        }
    }

    const Result<void>& written() const { return written_; }

    // Every byte written so far, as a node's last line gives it.
    std::uint64_t contentFingerprint() const { return content_.value(); }

private:
    void draw(const find::FindProgress& progress) const {
        if (showProgress_) {
            writeText(stderr, progressBar(progress.piecesDone, progress.pieceCount, secondsSince(start_)));
            std::fflush(stderr);
        }
    }

    bool showProgress_;
    Clock::time_point start_;
    const std::atomic<bool>& stop_;
    bool fingerprinted_;
    Result<void> written_;
    bool cut_ = false;  // a text was written only in part: nothing more is
    Fingerprint content_;
};

// Writes each password's line, in the list's order, a block at a time, unless a stop is asked for.
template <typename LineOf>
void writeInBlocks(const find::SortedPasswords& passwords, const LineOf& lineOf, StandardOutputSink& output) {
    constexpr std::size_t BlockBytes = std::size_t{1} << 20;
    std::string block;
    find::forEachInPlaceOrder(passwords, [&](std::uint32_t place, std::string_view password) {
        if (stopRequested()) {
            return;
        }
        block += lineOf(place, password);
        if (block.size() >= BlockBytes || place + 1 == passwords.count) {
            output.write(block);
            block.clear();
        }
    });
}

// The `not found` lines.
void writeNotFound(const find::FindPlan& plan, const find::FindTally& tally, StandardOutputSink& output) {
    writeInBlocks(
        plan.passwords,
        [&](std::uint32_t place, std::string_view password) {
            return tally.found[place] ? std::string() : notFoundLine(password);
        },
        output);
}

// How a node's output ends once its whole share is written: the passwords it
// found with no line, then the line that says the output is whole.
void writeNodeEnding(const find::FindPlan& plan, const find::FindScope& scope, const find::FindTally& tally,
                     StandardOutputSink& output) {
    std::uint64_t foundOutside = 0;
    writeInBlocks(
        plan.passwords,
        [&](std::uint32_t place, std::string_view password) {
            if (!tally.found[place] || tally.shown[place]) {
                return std::string();
            }
            ++foundOutside;
            return foundOutsideLine(password, plan.positions);
        },
        output);
    NodeEnding ending{scope,
                      plan.passwords.count,
                      plan.sweeps.size(),
                      tally.pairs,
                      tally.pairsAtPositions,
                      foundOutside,
                      searchFingerprint(plan.passwords, scope),
                      output.contentFingerprint()};
    if (!stopRequested()) {
        output.write(nodeEndingLine(ending));
    }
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
    find::WorkerPool pool(request->threads != 0 ? request->threads : processorsAvailable());
    const find::FindPlan plan = find::planFind(request->scope, std::move(*passwords), pool);
    keepRunningWhenOutputCloses();
    stopOnSignals();
    StandardOutputSink output(!request->quiet && isTerminal(stderr), start, stopRequested(), plan.node.count > 1);
    const find::FindTally tally = find::runFind(plan, output, pool, {&stopRequested()});
    output.eraseProgress();
    // Only a search of every start state knows what it did not find; a
    // node's output says at its end that it is whole.
    if (tally.sweepsDone == plan.sweeps.size() && output.written() && !stopRequested()) {
        if (plan.node.count == 1) {
            writeNotFound(plan, tally, output);
        } else {
            writeNodeEnding(plan, request->scope, tally, output);
        }
    }
    const bool stopped = stopRequested();
    if (!output.written()) {
        writeText(stderr, outputFailureLine(output.written().failure()));
    }
    if (!request->quiet) {
        writeText(stderr, summaryLine(plan, tally, secondsSince(start), stopped));
    }
    return stopped ? stopExitStatus() : output.written() ? 0 : ExitFailure;
}

}  // namespace quorvel::cli
