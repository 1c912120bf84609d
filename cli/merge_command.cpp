#include "cli/merge_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/find_format.h"
#include "cli/list_reader.h"
#include "cli/merge_options.h"
#include "cli/node_merge.h"
#include "cli/system/output.h"
#include "cli/system/process.h"
#include "cli/system/processors.h"
#include "find/plan.h"

namespace quorvel::cli {

namespace {

int failWith(const Failure& failure) {
    writeText(stderr, "quorvel-cli: " + failure.message + "\n");
    return exitStatusOf(failure);
}

Result<find::PasswordList> readList(const MergeRequest& request) {
    if (request.readStandardInput) {
        return readPasswordList(stdin, "standard input");
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(request.list.c_str(), "rb"), std::fclose);
    if (!file) {
        return systemFailure("cannot read " + request.list + ": " + std::strerror(errno));
    }
    return readPasswordList(file.get(), request.list);
}

bool sameSearch(const NodeEnding& left, const NodeEnding& right) {
    return narrowingOptions(left.scope) == narrowingOptions(right.scope) &&
           left.scope.node.count == right.scope.node.count && left.search == right.search &&
           left.passwords == right.passwords && left.combinations == right.combinations;
}

// "3, 5-7": the shares, in runs.
std::string sharesText(const std::vector<std::uint32_t>& shares) {
    std::string text;
    for (std::size_t at = 0; at < shares.size();) {
        std::size_t end = at + 1;
        while (end < shares.size() && shares[end] == shares[end - 1] + 1) {
            ++end;
        }
        text += text.empty() ? "" : ", ";
        text += std::to_string(shares[at]);
        if (end - at > 1) {
            text += '-';
            text += std::to_string(shares[end - 1]);
        }
        at = end;
    }
    return text;
}

// What keeps the outputs from making up the whole search, one line each;
// `whole` gets the nodes' outputs in the order of their shares.
std::vector<std::string> problemsOf(const MergeRequest& request, const std::vector<NodeOutput>& outputs,
                                    std::vector<NodeOutput>& whole) {
    std::vector<std::string> problems;
    const NodeOutput* reference = nullptr;
    std::vector<std::vector<const NodeOutput*>> byShare(request.nodes + std::size_t{1});
    for (const NodeOutput& output : outputs) {
        if (!output.ending) {
            problems.push_back(output.path + ": " + output.problem);
            continue;
        }
        const NodeEnding& ending = *output.ending;
        if (ending.scope.node.count != request.nodes) {
            problems.push_back(output.path + ": the output of node " + std::to_string(ending.scope.node.index) +
                               " of " + std::to_string(ending.scope.node.count) + ", not of " +
                               std::to_string(request.nodes));
            continue;
        }
        if (reference == nullptr) {
            reference = &output;
        } else if (!sameSearch(ending, *reference->ending)) {
            problems.push_back(output.path + ": the output of another search than " + reference->path +
                               " (another list or other options)");
            continue;
        }
        byShare[ending.scope.node.index].push_back(&output);
    }
    std::vector<std::uint32_t> missing;
    for (std::uint32_t share = 1; share <= request.nodes; ++share) {
        if (byShare[share].empty()) {
            missing.push_back(share);
        } else if (byShare[share].size() > 1) {
            std::string paths;
            for (const NodeOutput* output : byShare[share]) {
                paths += paths.empty() ? "" : ", ";
                paths += output->path;
            }
            problems.push_back("share " + std::to_string(share) + " of " + std::to_string(request.nodes) +
                               " is given more than once: " + paths);
        } else {
            whole.push_back(*byShare[share].front());
        }
    }
    if (!missing.empty()) {
        problems.push_back(std::string(missing.size() == 1 ? "share " : "shares ") + sharesText(missing) + " of " +
                           std::to_string(request.nodes) + " missing: no whole output of " +
                           (missing.size() == 1 ? "it" : "them"));
    }
    return problems;
}

}  // namespace

int runMergeCommand(const std::vector<std::string>& arguments) {
    const Result<MergeRequest> request = parseMergeCommandLine(arguments);
    if (!request) {
        return failWith(request.failure());
    }
    Result<find::PasswordList> passwords = readList(*request);
    if (!passwords) {
        return failWith(passwords.failure());
    }
    allowManyOpenFiles();
    std::vector<NodeOutput> outputs;
    for (const std::string& path : request->outputs) {
        outputs.push_back(checkNodeOutput(path));
    }
    std::vector<NodeOutput> whole;
    std::vector<std::string> problems = problemsOf(*request, outputs, whole);
    find::WorkerPool pool(processorsAvailable());
    std::optional<find::FindPlan> plan;
    if (whole.size() == request->nodes) {
        const NodeEnding& ending = *whole.front().ending;
        plan = find::planFind(ending.scope, std::move(*passwords), pool);
        if (searchFingerprint(plan->passwords, ending.scope) != ending.search ||
            plan->passwords.count != ending.passwords || plan->sweeps.size() != ending.combinations) {
            const std::string list = request->readStandardInput ? "standard input" : request->list;
            problems.push_back(list + ": not the list that these nodes searched");
        }
    }
    if (!problems.empty()) {
        for (const std::string& problem : problems) {
            writeText(stderr, "quorvel-cli: " + problem + "\n");
        }
        writeText(stderr, "quorvel-cli: nothing merged: these are not the whole outputs of every node of one "
                          "search, each once\n");
        return ExitFailure;
    }
    keepRunningWhenOutputCloses();
    const Result<MergeCounts> counts = writeMergedOutput(*plan, whole, pool);
    if (!counts) {
        return failWith(counts.failure());
    }
    if (!request->quiet) {
        writeText(stderr, mergeSummaryLine(*plan, request->nodes, counts->found, counts->matches, counts->lines));
    }
    return 0;
}

}  // namespace quorvel::cli
