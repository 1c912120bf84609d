#include "cli/node_merge.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>

#include "cli/fingerprint.h"
#include "cli/system/output.h"
#include "search/search.h"

namespace quorvel::cli {

namespace {

// The longest line of a node's output: its last one, with every option and
// count at its longest, is under 300 bytes.
constexpr std::size_t LongestLine = 4096;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openFile(const std::string& path) {
    return {std::fopen(path.c_str(), "rb"), std::fclose};
}

// The lines of a file, a block at a time.
class LineReader {
public:
    explicit LineReader(std::FILE* file) : file_(file) {}

    // The next line without its break; false at the end, or where the file's
    // last line has no break (then `line` holds what there is and cut() says
    // so), or on a line longer than any of a node's output, or a failed read.
    bool next(std::string_view& line) {
        while (true) {
            const std::size_t end = buffer_.find('\n', start_);
            if (end != std::string::npos) {
                line = std::string_view(buffer_).substr(start_, end - start_);
                start_ = end + 1;
                return true;
            }
            buffer_.erase(0, start_);
            start_ = 0;
            if (buffer_.size() > LongestLine) {
                tooLong_ = true;
                return false;
            }
            char block[1 << 16];
            const std::size_t got = std::fread(block, 1, sizeof block, file_);
            if (std::ferror(file_) != 0) {
                error_ = std::strerror(errno);
                return false;
            }
            if (got == 0) {
                line = buffer_;
                return false;
            }
            buffer_.append(block, got);
        }
    }

    bool cut() const { return !buffer_.empty(); }
    bool tooLong() const { return tooLong_; }
    const std::string& error() const { return error_; }

private:
    std::FILE* file_;
    std::string buffer_;
    std::size_t start_ = 0;
    bool tooLong_ = false;
    std::string error_;
};

bool hasTab(std::string_view line) {
    return line.find('\t') != std::string_view::npos;
}

constexpr std::string_view FoundOutsideMark = "\tfound outside positions ";

}  // namespace

NodeOutput checkNodeOutput(const std::string& path) {
    NodeOutput output{path, std::nullopt, {}};
    const File file = openFile(path);
    if (!file) {
        output.problem = "cannot read it: " + std::string(std::strerror(errno));
        return output;
    }
    LineReader reader(file.get());
    Fingerprint content;
    std::string last;
    std::uint64_t lineCount = 0;
    std::uint64_t tabbedLines = 0;
    std::uint64_t foundOutside = 0;
    std::uint64_t firstUntabbed = 0;  // the number of the first line without a tab but the last
    bool endingBeforeLast = false;     // that line is a node's last line
    for (std::string_view line; reader.next(line);) {
        if (lineCount > 0) {
            content.add(last);
            content.add("\n");
            if (hasTab(last)) {
                ++tabbedLines;
                foundOutside += last.find(FoundOutsideMark) != std::string::npos ? 1 : 0;
            } else if (firstUntabbed == 0) {
                firstUntabbed = lineCount;
                endingBeforeLast = nodeEndingOf(last).has_value();
            }
        }
        last = line;
        ++lineCount;
    }
    if (!reader.error().empty()) {
        output.problem = "cannot read it: " + reader.error();
    } else if (reader.tooLong()) {
        output.problem = "line " + std::to_string(lineCount + 1) + " is longer than any of a node's output";
    } else if (reader.cut()) {
        output.problem = "cut short: its last line ends without a line break (the node was stopped or lost "
                         "while it wrote)";
    } else if (lineCount == 0) {
        output.problem = "cut short: it is empty (the node ended or was stopped before its end)";
    } else if (output.ending = nodeEndingOf(last); !output.ending) {
        output.problem = "cut short: its last line does not say that the node's output is whole (the node "
                         "ended early, was stopped or was lost)";
    } else if (firstUntabbed != 0) {
        output.problem = "line " + std::to_string(firstUntabbed) +
                         (endingBeforeLast ? " ends a node's output, yet lines follow it: more than one output in one "
                                             "file?"
                                           : " is no line of a node's output");
    } else if (output.ending->content != content.value() || output.ending->foundOutside != foundOutside ||
               output.ending->lines != tabbedLines - foundOutside) {
        output.problem = "its lines are not those its last line counts: changed after it was written, or "
                         "more than one output in one file";
    } else if (std::fseek(file.get(), 0, SEEK_SET) != 0) {
        output.problem = "cannot be read a second time (a pipe?): the merge reads each output twice";
    }
    if (!output.problem.empty()) {
        output.ending.reset();
    }
    return output;
}

namespace {

// Where a line's password stands: its sweep in the plan's order and its
// place in the list.
class PlanPlaces {
public:
    explicit PlanPlaces(const find::FindPlan& plan) : plan_(plan) {
        for (std::size_t sweep = 0; sweep < plan.sweeps.size(); ++sweep) {
            sweeps_[keyOf(plan.sweeps[sweep].combination)] = sweep;
        }
    }

    // The sweep of the combination; none when the plan has none such.
    std::optional<std::size_t> sweepOf(const search::SearchCombination& combination) const {
        const auto found = sweeps_.find(keyOf(combination));
        return found == sweeps_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
    }

    // The password's place, if the sweep looks for it.
    std::optional<std::uint32_t> placeIn(std::size_t sweep, std::string_view password) const {
        return find::placeInSweep(plan_, plan_.sweeps[sweep], password);
    }

    // The place of a password that some sweep looks for.
    std::optional<std::uint32_t> placeOf(std::string_view password) const {
        for (std::size_t sweep = 0; sweep < plan_.sweeps.size(); ++sweep) {
            if (plan_.sweeps[sweep].combination.length == static_cast<std::int32_t>(password.size())) {
                if (const std::optional<std::uint32_t> place = placeIn(sweep, password)) {
                    return place;
                }
            }
        }
        return std::nullopt;
    }

private:
    using Key = std::tuple<int, int, std::int32_t>;

    static Key keyOf(const search::SearchCombination& combination) {
        return {static_cast<int>(combination.method), static_cast<int>(combination.variant), combination.length};
    }

    const find::FindPlan& plan_;
    std::map<Key, std::size_t> sweeps_;
};

// A node's match line read ahead, and where it stands in the unsplit output.
struct AheadLine {
    std::string line;
    search::SearchCombination combination;
    search::TickPosition pair;
    std::size_t sweep = 0;
    std::uint32_t place = 0;
    std::uint32_t start = 0;  // the start state, which orders the lines of one password
};

// Lines read ahead at a time, over all nodes (some tens of megabytes at
// most), and for one node: enough that the start states of its lines, worked
// out on the pool, keep every thread busy for a while. Fewer than PoolLines
// are not worth the pool's start.
constexpr std::size_t AheadLinesInAll = std::size_t{1} << 18;
constexpr std::size_t AheadLinesANode = 512;
constexpr std::size_t PoolLines = 64;

// One node's output on its second reading: its next match lines.
struct NodeLines {
    const NodeOutput* node;
    File file{nullptr, std::fclose};
    std::unique_ptr<LineReader> reader;
    std::vector<AheadLine> ahead;  // its first `count` are read, up to its size at a time
    std::size_t count = 0;
    std::size_t next = 0;
    bool atLastLine = false;
    std::uint64_t lines = 0;
    Fingerprint content;  // of the lines read, as the first reading's

    const AheadLine& current() const { return ahead[next]; }
};

Failure changedWhileMerged(const NodeOutput& node) {
    return systemFailure(node.path + ": it reads otherwise than it did a moment ago: changed during the merge");
}

// Reads the node's next match lines, up to its last line, marking the
// passwords found outside the positions on the way, and works out their
// start states on the pool.
Result<void> readAhead(NodeLines& node, const find::FindPlan& plan, const PlanPlaces& places,
                       std::vector<bool>& found, find::WorkerPool& pool) {
    node.count = 0;
    node.next = 0;
    while (node.count < node.ahead.size()) {
        std::string_view line;
        if (!node.reader->next(line)) {
            return changedWhileMerged(*node.node);
        }
        if (!hasTab(line)) {
            node.atLastLine = true;
            break;
        }
        node.content.add(line);
        node.content.add("\n");
        if (const std::optional<std::string_view> password = passwordFoundOutside(line, plan.positions)) {
            const std::optional<std::uint32_t> place = places.placeOf(*password);
            if (!place) {
                return changedWhileMerged(*node.node);
            }
            found[*place] = true;
            continue;
        }
        const std::optional<MatchLine> match = matchLineOf(line);
        const std::optional<std::size_t> sweep = match ? places.sweepOf(match->combination) : std::nullopt;
        const std::optional<std::uint32_t> place = sweep ? places.placeIn(*sweep, match->password) : std::nullopt;
        if (!place) {
            return changedWhileMerged(*node.node);
        }
        AheadLine& ahead = node.ahead[node.count++];
        ahead.line.assign(line);
        ahead.combination = match->combination;
        ahead.pair = match->pair;
        ahead.sweep = *sweep;
        ahead.place = *place;
    }
    const auto workOutStart = [&node](std::size_t at) {
        AheadLine& ahead = node.ahead[at];
        ahead.start = search::startStateOf(ahead.combination, ahead.pair);
    };
    if (node.count >= PoolLines) {
        pool.forEach(node.count, workOutStart);
    } else {
        for (std::size_t at = 0; at < node.count; ++at) {
            workOutStart(at);
        }
    }
    node.lines += node.count;
    return {};
}

// Moves to the node's next match line; false past its last one.
Result<bool> advance(NodeLines& node, const find::FindPlan& plan, const PlanPlaces& places, std::vector<bool>& found,
                     find::WorkerPool& pool) {
    if (++node.next < node.count) {
        return true;
    }
    if (node.atLastLine) {
        return false;
    }
    if (Result<void> read = readAhead(node, plan, places, found, pool); !read) {
        return read.failure();
    }
    return node.count > 0;
}

Failure cannotWrite(const Failure& failure) {
    return systemFailure("cannot write the merge: " + failure.message);
}

// Whether the next line of `left` comes after that of `right` in the
// unsplit output.
bool comesAfter(const AheadLine& left, const AheadLine& right) {
    return std::tie(left.sweep, left.place, left.start) > std::tie(right.sweep, right.place, right.start);
}

}  // namespace

Result<MergeCounts> writeMergedOutput(const find::FindPlan& plan, const std::vector<NodeOutput>& nodes,
                                      find::WorkerPool& pool) {
    constexpr std::size_t BlockBytes = std::size_t{1} << 20;
    const PlanPlaces places(plan);
    std::vector<bool> found(plan.passwords.count, false);
    std::vector<NodeLines> lines(nodes.size());
    std::vector<std::size_t> heap;
    MergeCounts counts;
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        NodeLines& node = lines[at];
        node.node = &nodes[at];
        node.file = openFile(nodes[at].path);
        if (!node.file) {
            return systemFailure(nodes[at].path + ": cannot read it again: " + std::strerror(errno));
        }
        node.reader = std::make_unique<LineReader>(node.file.get());
        node.ahead.resize(std::clamp(AheadLinesInAll / nodes.size(), std::size_t{1}, AheadLinesANode));
        if (const Result<void> first = readAhead(node, plan, places, found, pool); !first) {
            return first.failure();
        }
        if (node.count > 0) {
            heap.push_back(at);
        }
        counts.matches += nodes[at].ending->matches;
    }
    const auto later = [&](std::size_t left, std::size_t right) {
        return comesAfter(lines[left].current(), lines[right].current());
    };
    std::make_heap(heap.begin(), heap.end(), later);
    std::string block;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        NodeLines& next = lines[heap.back()];
        block.append(next.current().line).append(1, '\n');
        found[next.current().place] = true;
        ++counts.lines;
        const Result<bool> more = advance(next, plan, places, found, pool);
        if (!more) {
            return more.failure();
        }
        if (*more) {
            std::push_heap(heap.begin(), heap.end(), later);
        } else {
            heap.pop_back();
        }
        if (block.size() >= BlockBytes) {
            if (Result<void> written = writeOutput(block); !written) {
                return cannotWrite(written.failure());
            }
            block.clear();
        }
    }
    for (const NodeLines& node : lines) {
        // A line changed into another of the same form is told by the fingerprint.
        if (node.lines != node.node->ending->lines || node.content.value() != node.node->ending->content) {
            return changedWhileMerged(*node.node);
        }
    }
    Result<void> blocksWritten;
    find::forEachInPlaceOrder(plan.passwords, [&](std::uint32_t place, std::string_view password) {
        if (found[place]) {
            ++counts.found;
        } else {
            block += notFoundLine(password);
        }
        if (blocksWritten && (block.size() >= BlockBytes || place + 1 == plan.passwords.count)) {
            blocksWritten = writeOutput(block);
            block.clear();
        }
    });
    if (!blocksWritten) {
        return cannotWrite(blocksWritten.failure());
    }
    if (Result<void> written = writeOutput(block); !written) {
        return cannotWrite(written.failure());
    }
    if (Result<void> flushed = flushOutput(); !flushed) {
        return cannotWrite(flushed.failure());
    }
    return counts;
}

}  // namespace quorvel::cli
