#include "cli/find_format.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "cli/command_line.h"
#include "cli/fingerprint.h"
#include "cli/option_values.h"
#include "cli/setting_names.h"
#include "engine/composer_variants.h"

namespace quorvel::cli {

namespace {

// What every line of a match begins with: the password, method, mode, keys
// and case, each followed by a tab.
std::string matchLineStart(std::string_view password, const search::SearchCombination& combination) {
    const engine::ComposerVariantEntry& variant = engine::entryOf(combination.variant);
    std::string start(password);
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

// A node's last line begins as the command line of its search.
constexpr std::string_view ProgramWord = "quorvel-cli ";
constexpr std::string_view NodeEndingStart = "quorvel-cli --find --node ";
constexpr std::string_view NodeEndingWhole = ": whole; ";

std::vector<std::string_view> fieldsOf(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t end = line.find(separator, start);
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

const engine::ComposerVariantEntry* variantNamed(std::string_view mode, std::string_view keys, std::string_view caseName) {
    for (const engine::ComposerVariantEntry& entry : engine::ComposerVariants) {
        if (entry.modeName == mode && entry.keysName == keys && entry.caseName == caseName) {
            return &entry;
        }
    }
    return nullptr;
}

// The matches' counts, for the summary: "60 matches", with those at
// narrowed positions.
std::string matchesText(const find::PositionRange& positions, std::uint64_t matches, std::uint64_t atPositions) {
    std::string text = std::to_string(matches) + " matches";
    if (positions.first != 1 || positions.last != engine::MaxQuantity) {
        text += ", " + std::to_string(atPositions) + " at positions " + std::to_string(positions.first) + "-" +
                std::to_string(positions.last);
    }
    return text;
}

std::string positionsText(const find::PositionRange& positions) {
    return std::to_string(positions.first) + "-" + std::to_string(positions.last);
}

// The counts of a node's last line, in their order, each with the words after it.
struct CountField {
    std::uint64_t NodeEnding::*count;
    std::string_view after;
};

constexpr CountField NodeEndingCounts[] = {
    {&NodeEnding::passwords, " password(s), "},
    {&NodeEnding::combinations, " combination(s), "},
    {&NodeEnding::matches, " matches, "},
    {&NodeEnding::lines, " line(s), "},
    {&NodeEnding::foundOutside, " found outside the positions; search "},
};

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

std::string notFoundLine(std::string_view password) {
    return std::string(password) + "\tnot found\n";
}

std::optional<MatchLine> matchLineOf(std::string_view line) {
    const std::vector<std::string_view> fields = fieldsOf(line, '\t');
    if (fields.size() != 7) {
        return std::nullopt;
    }
    const NamedValue<engine::RandomMethod>* method = findByName(SeededMethodNames, fields[1]);
    const engine::ComposerVariantEntry* variant = variantNamed(fields[2], fields[3], fields[4]);
    const auto tick = wholeNumberIn(fields[5], 0, UINT32_MAX);
    const auto position = wholeNumberIn(fields[6], 1, engine::MaxQuantity);
    if (method == nullptr || variant == nullptr || !tick || !position || fields[0].size() > engine::MaxLength) {
        return std::nullopt;
    }
    return MatchLine{fields[0],
                     {method->code, variant->variant, static_cast<std::int32_t>(fields[0].size())},
                     {static_cast<std::uint32_t>(*tick), static_cast<std::int32_t>(*position)}};
}

std::string foundOutsideLine(std::string_view password, const find::PositionRange& positions) {
    return std::string(password) + "\tfound outside positions " + positionsText(positions) + "\n";
}

std::optional<std::string_view> passwordFoundOutside(std::string_view line, const find::PositionRange& positions) {
    const std::string ending = "\tfound outside positions " + positionsText(positions);
    if (!line.ends_with(ending) || line.find('\t') != line.size() - ending.size()) {
        return std::nullopt;
    }
    return line.substr(0, line.size() - ending.size());
}

std::string narrowingOptions(const find::FindScope& scope) {
    std::string options;
    if (scope.methods.size() == 1) {
        options += " --method " + std::string(nameOf(SeededMethodNames, scope.methods[0]));
    }
    if (scope.modes.size() == 1) {
        options += " --mode " + std::string(nameOf(ModeNames, scope.modes[0]));
    }
    if (scope.keySets.size() == 1) {
        options += " --keys " + std::string(nameOf(KeySetNames, scope.keySets[0]));
    }
    if (scope.caseOptions.size() == 1) {
        options += scope.caseOptions[0] == engine::CaseOption::CaseSensitive ? " --case" : " --no-case";
    }
    if (scope.positions.first != 1 || scope.positions.last != engine::MaxQuantity) {
        options += " --positions " + positionsText(scope.positions);
    }
    return options;
}

std::uint64_t searchFingerprint(const find::SortedPasswords& passwords, const find::FindScope& scope) {
    Fingerprint fingerprint;
    find::forEachInPlaceOrder(passwords, [&](std::uint32_t, std::string_view password) {
        fingerprint.add(password);
        fingerprint.add("\n");
    });
    fingerprint.add("\n");
    fingerprint.add(narrowingOptions(scope) + " of " + std::to_string(scope.node.count));
    return fingerprint.value();
}

std::string nodeEndingLine(const NodeEnding& ending) {
    std::string line(NodeEndingStart);
    line += std::to_string(ending.scope.node.index) + "/" + std::to_string(ending.scope.node.count) +
            narrowingOptions(ending.scope) + std::string(NodeEndingWhole);
    for (const CountField& field : NodeEndingCounts) {
        line += std::to_string(ending.*field.count) + std::string(field.after);
    }
    return line + hexadecimal(ending.search) + ", lines " + hexadecimal(ending.content) + "\n";
}

std::optional<NodeEnding> nodeEndingOf(std::string_view line) {
    const std::size_t whole = line.find(NodeEndingWhole);
    if (!line.starts_with(NodeEndingStart) || whole == std::string_view::npos) {
        return std::nullopt;
    }
    // The options as a command line of --find, read by its own parser.
    std::vector<std::string> arguments;
    for (const std::string_view word : fieldsOf(line.substr(ProgramWord.size(), whole - ProgramWord.size()), ' ')) {
        arguments.emplace_back(word);
    }
    arguments.emplace_back("-");
    const Result<FindRequest> request = parseFindCommandLine(arguments);
    if (!request) {
        return std::nullopt;
    }
    NodeEnding ending;
    ending.scope = request->scope;
    std::string_view rest = line.substr(whole + NodeEndingWhole.size());
    const auto number = [&](std::string_view after) -> std::optional<std::uint64_t> {
        const std::size_t end = rest.find(after);
        const auto value = end == std::string_view::npos ? std::nullopt : wholeNumberIn(rest.substr(0, end), 0, UINT64_MAX);
        rest = value ? rest.substr(end + after.size()) : std::string_view();
        return value;
    };
    for (const CountField& field : NodeEndingCounts) {
        const std::optional<std::uint64_t> count = number(field.after);
        if (!count) {
            return std::nullopt;
        }
        ending.*field.count = *count;
    }
    const auto hexadecimalIn = [](std::string_view digits) -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        return digits.size() == 16 && error == std::errc() && end == digits.data() + digits.size()
                   ? std::optional<std::uint64_t>(value)
                   : std::nullopt;
    };
    const std::size_t comma = rest.find(", lines ");
    const auto search = comma == std::string_view::npos ? std::nullopt : hexadecimalIn(rest.substr(0, comma));
    const auto content = comma == std::string_view::npos ? std::nullopt : hexadecimalIn(rest.substr(comma + 8));
    if (!search || !content) {
        return std::nullopt;
    }
    ending.search = *search;
    ending.content = *content;
    // Only the one way of writing it: anything else is no node's last line.
    if (nodeEndingLine(ending) != std::string(line) + "\n") {
        return std::nullopt;
    }
    return ending;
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

std::string summaryLine(const find::FindPlan& plan, const find::FindTally& tally, double seconds, bool stopped) {
    std::size_t found = 0;
    for (const bool isFound : tally.found) {
        found += isFound ? 1 : 0;
    }
    const std::string matches = matchesText(plan.positions, tally.pairs, tally.pairsAtPositions);
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.1f", seconds);
    const bool split = plan.node.count > 1;
    std::string text = "quorvel-cli: ";
    if (split) {
        text += "node " + std::to_string(plan.node.index) + " of " + std::to_string(plan.node.count) + ": ";
    }
    text += std::to_string(plan.passwords.count) + " password(s): " + std::to_string(found);
    if (stopped || tally.sweepsDone < plan.sweeps.size()) {
        return text + " found so far (" + matches + "); the search stopped after " + std::to_string(tally.sweepsDone) +
               " of " + std::to_string(plan.sweeps.size()) + " combination(s), in " + elapsed + " s\n";
    }
    text += " found (" + matches + "), " + std::to_string(plan.passwords.count - found) + " not found";
    if (split) {
        text += " in this node's share of the start states";
    }
    return text + "; " + std::to_string(plan.sweeps.size()) + " combination(s) searched in " + elapsed + " s\n";
}

std::string mergeSummaryLine(const find::FindPlan& plan, std::uint32_t nodes, std::uint64_t found,
                             std::uint64_t matches, std::uint64_t lines) {
    return "quorvel-cli: " + std::to_string(nodes) + " nodes merged: " + std::to_string(plan.passwords.count) +
           " password(s): " + std::to_string(found) + " found (" + matchesText(plan.positions, matches, lines) +
           "), " + std::to_string(plan.passwords.count - found) + " not found; " +
           std::to_string(plan.sweeps.size()) + " combination(s) searched\n";
}

}  // namespace quorvel::cli
