#include "cli/list_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/generate_options.h"
#include "cli/shown_value.h"

namespace quorvel::cli {

namespace {

// A password's characters, a carriage return that may end its line, and one
// more to know that the line is too long.
constexpr std::size_t LongestLineKept = static_cast<std::size_t>(engine::MaxLength) + 2;

void reportLine(ListScan& scan, const std::string& problem) {
    scan.problem = "line " + std::to_string(scan.lineNumber) + ": " + problem;
}

// The line has grown past any password without ending: what is wrong with
// the characters read so far.
std::string overlongLineProblem(const std::string& line) {
    std::string start = shown(line);
    if (!start.ends_with("...")) {
        start += "...";
    }
    if (!std::all_of(line.begin(), line.end(), isPrintableAscii)) {
        return "password '" + start + "' holds a character that is not printable ASCII";
    }
    return "password '" + start + "' has more than " + std::to_string(engine::MaxLength) +
           " characters; passwords have " + std::to_string(ShortestLength) + " to " + std::to_string(engine::MaxLength);
}

void endLine(ListScan& scan) {
    std::string& line = scan.line;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (!line.empty()) {
        if (const Result<void> checked = checkPassword(line); !checked) {
            reportLine(scan, checked.failure().message);
            return;
        }
        if (scan.passwords.size() == find::PasswordList::MostPasswords) {
            reportLine(scan, "the list has more than " + std::to_string(find::PasswordList::MostPasswords) +
                                 " passwords");
            return;
        }
        scan.passwords.add(line);
    }
    line.clear();
    ++scan.lineNumber;
}

}  // namespace

Result<void> checkPassword(std::string_view password) {
    if (password.size() < static_cast<std::size_t>(ShortestLength) ||
        password.size() > static_cast<std::size_t>(engine::MaxLength)) {
        return badInput("password '" + shown(password) + "' has " + std::to_string(password.size()) +
                        " characters; passwords have " + std::to_string(ShortestLength) + " to " +
                        std::to_string(engine::MaxLength));
    }
    if (!std::all_of(password.begin(), password.end(), isPrintableAscii)) {
        return badInput("password '" + shown(password) + "' holds a character that is not printable ASCII");
    }
    return {};
}

void scanListText(ListScan& scan, std::string_view text) {
    while (!text.empty() && scan.problem.empty()) {
        const std::size_t lineEnd = text.find('\n');
        const std::size_t room = LongestLineKept - scan.line.size();
        const std::string_view part = text.substr(0, std::min(lineEnd, room));
        scan.line.append(part);
        if (part.size() == room) {
            reportLine(scan, overlongLineProblem(scan.line));
            return;
        }
        if (lineEnd == std::string_view::npos) {
            return;
        }
        endLine(scan);
        text.remove_prefix(lineEnd + 1);
    }
}

void finishListScan(ListScan& scan) {
    if (scan.problem.empty() && !scan.line.empty()) {
        endLine(scan);
    }
}

Result<find::PasswordList> readPasswordList(std::FILE* stream, const std::string& name) {
    ListScan scan;
    char block[65536];
    while (scan.problem.empty()) {
        const std::size_t got = std::fread(block, 1, sizeof block, stream);
        // A failed read may come after part of a block: the list is not whole either way.
        if (std::ferror(stream) != 0) {
            return systemFailure("cannot read " + name + ": " + std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        scanListText(scan, std::string_view(block, got));
    }
    finishListScan(scan);
    if (!scan.problem.empty()) {
        return badInput(name + ", " + scan.problem);
    }
    return std::move(scan.passwords);
}

}  // namespace quorvel::cli
