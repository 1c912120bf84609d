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

// One node's output on its second reading: its next match line and where
// that stands.
struct NodeLines {
    const NodeOutput* node;
    File file{nullptr, std::fclose};
    std::unique_ptr<LineReader> reader;
    std::string line;
    MatchLine match;
    std::size_t sweep = 0;
    std::uint32_t place = 0;
    std::optional<std::uint32_t> start;  // worked out when another node's line has the same sweep and place
    std::uint64_t lines = 0;
};

Failure changedWhileMerged(const NodeOutput& node) {
    return systemFailure(node.path + ": it reads otherwise than it did a moment ago: changed during the merge");
}

// Moves to the node's next match line, marking the passwords found outside
// the positions on the way; false at its last line.
Result<bool> advance(NodeLines& node, const find::FindPlan& plan, const PlanPlaces& places, std::vector<bool>& found) {
    for (std::string_view line; node.reader->next(line);) {
        if (!hasTab(line)) {
            return false;
        }
        if (const std::optional<std::string_view> password = passwordFoundOutside(line, plan.positions)) {
            const std::optional<std::uint32_t> place = places.placeOf(*password);
            if (!place) {
                return changedWhileMerged(*node.node);
            }
            found[*place] = true;
            continue;
        }
        node.line = line;
        const std::optional<MatchLine> match = matchLineOf(node.line);
        if (!match) {
            return changedWhileMerged(*node.node);
        }
        const std::optional<std::size_t> sweep = places.sweepOf(match->combination);
        const std::optional<std::uint32_t> place = sweep ? places.placeIn(*sweep, match->password) : std::nullopt;
        if (!place) {
            return changedWhileMerged(*node.node);
        }
        node.match = *match;
        node.sweep = *sweep;
        node.place = *place;
        node.start.reset();
        ++node.lines;
        return true;
    }
    return changedWhileMerged(*node.node);
}

Failure cannotWrite(const Failure& failure) {
    return systemFailure("cannot write the merge: " + failure.message);
}

std::uint32_t startOf(NodeLines& node) {
    if (!node.start) {
        node.start = search::startStateOf(node.match.combination, node.match.pair);
    }
    return *node.start;
}

// Whether the next line of `left` comes after that of `right` in the
// unsplit output.
bool comesAfter(NodeLines& left, NodeLines& right) {
    if (left.sweep != right.sweep) {
        return left.sweep > right.sweep;
    }
    if (left.place != right.place) {
        return left.place > right.place;
    }
    return startOf(left) > startOf(right);
}

}  // namespace

Result<MergeCounts> writeMergedOutput(const find::FindPlan& plan, const std::vector<NodeOutput>& nodes) {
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
        const Result<bool> first = advance(node, plan, places, found);
        if (!first) {
            return first.failure();
        }
        if (*first) {
            heap.push_back(at);
        }
        counts.matches += nodes[at].ending->matches;
    }
    const auto later = [&](std::size_t left, std::size_t right) { return comesAfter(lines[left], lines[right]); };
    std::make_heap(heap.begin(), heap.end(), later);
    std::string block;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        NodeLines& next = lines[heap.back()];
        block.append(next.line).append(1, '\n');
        found[next.place] = true;
        ++counts.lines;
        const Result<bool> more = advance(next, plan, places, found);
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
        if (node.lines != node.node->ending->lines) {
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
