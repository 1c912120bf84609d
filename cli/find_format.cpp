#include "cli/find_format.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "cli/setting_names.h"
#include "engine/composer_variants.h"

namespace quorvel::cli {

namespace {

// What every line of a match begins with: the password, method, mode, keys
// and case, each followed by a tab.
std::string matchLineStart(const std::string& password, const search::SearchCombination& combination) {
    const engine::ComposerVariantEntry& variant = engine::entryOf(combination.variant);
    std::string start = password;
    for (const std::string_view field :
         {nameOf(SeededMethodNames, combination.method), variant.modeName, variant.keysName, variant.caseName}) {
        start.append(1, '\t').append(field);
    }
    return start + '\t';
}

// The tick, a tab, the position and the newline.
void appendTickPosition(std::string& text, const search::TickPosition& pair) {
    char digits[16];  // the ten of the largest tick
    text.append(digits, std::to_chars(digits, digits + sizeof digits, pair.tick).ptr);
    text += '\t';
    text.append(digits, std::to_chars(digits, digits + sizeof digits, pair.position).ptr);
    text += '\n';
}

}  // namespace

void appendMatchLines(const find::WalkedMatch& match, std::string& lines) {
    if (match.pairs.empty()) {
        return;
    }
    const std::string lineStart = matchLineStart(match.password, match.combination);
    for (const search::TickPosition& pair : match.pairs) {
        lines += lineStart;
        appendTickPosition(lines, pair);
    }
}

std::string notFoundLine(const std::string& password) {
    return password + "\tnot found\n";
}

std::string progressBar(std::size_t done, std::size_t total, double elapsed) {
    constexpr std::size_t Width = 30;
    const std::size_t filled = total == 0 ? Width : done * Width / total;
    std::string bar = "\r[" + std::string(filled, '#') + std::string(Width - filled, '-') + "] ";
    bar += std::to_string(total == 0 ? 100 : done * 100 / total) + "%";
    if (done > 0 && done < total) {
        const auto left =
            static_cast<long long>(elapsed * static_cast<double>(total - done) / static_cast<double>(done) + 0.5);
        bar += "  " + std::to_string(left) + " s left";
    }
    return bar + "   ";
}

std::string progressBarErased() {
    return "\r" + std::string(60, ' ') + "\r";
}

std::string outputFailureLine(const Failure& failure) {
    return "quorvel-cli: cannot write the matches: " + failure.message + "\n";
}

std::string summaryLine(const find::FindPlan& plan, const find::FindTally& tally, double seconds) {
    std::size_t found = 0;
    for (const bool isFound : tally.found) {
        found += isFound ? 1 : 0;
    }
    const find::PositionRange& positions = plan.positions;
    std::string matches = std::to_string(tally.pairs) + " matches";
    if (positions.first != 1 || positions.last != engine::MaxQuantity) {
        matches += ", " + std::to_string(tally.pairsAtPositions) + " at positions " + std::to_string(positions.first) +
                   "-" + std::to_string(positions.last);
    }
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.1f", seconds);
    const bool split = plan.node.count > 1;
    std::string text = "quorvel-cli: ";
    if (split) {
        text += "node " + std::to_string(plan.node.index) + " of " + std::to_string(plan.node.count) + ": ";
    }
    text += std::to_string(plan.passwords.size()) + " password(s): " + std::to_string(found);
    if (tally.sweepsDone < plan.sweeps.size()) {
        return text + " found so far (" + matches + "); the search stopped after " + std::to_string(tally.sweepsDone) +
               " of " + std::to_string(plan.sweeps.size()) + " combination(s), in " + elapsed + " s\n";
    }
    text += " found (" + matches + "), " + std::to_string(plan.passwords.size() - found) + " not found";
    if (split) {
        text += " in this node's share of the start states";
    }
    return text + "; " + std::to_string(plan.sweeps.size()) + " combination(s) searched in " + elapsed + " s\n";
}

}  // namespace quorvel::cli
