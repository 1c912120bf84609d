#include "cli/help.h"

#include <algorithm>
#include <span>

#include "cli/key_set_listing.h"
#include "cli/option_table.h"
#include "generated/build_settings.h"

namespace quorvel::cli {

namespace {

// Where the help's text of each option begins.
constexpr std::size_t HelpColumn = 24;

// "  -h, --help", "  --length N", "  --mode simple|advanced": the option as
// the help names it, with those after it that have no line of their own.
std::string synopsisOf(std::span<const OptionEntry> options, std::size_t at) {
    const OptionEntry& option = options[at];
    std::string synopsis = "  ";
    if (option.letter != 0) {
        synopsis.append(1, '-').append(1, option.letter).append(", ");
    }
    synopsis += option.name;
    if (!option.placeholder.empty()) {
        synopsis.append(1, ' ').append(option.placeholder);
    } else if (option.value == ValueKind::Name) {
        synopsis.append(1, ' ').append(option.legal());
    }
    for (std::size_t next = at + 1; next < options.size() && options[next].help == nullptr; ++next) {
        synopsis.append(", ").append(options[next].name);
    }
    return synopsis;
}

// Each option's lines: its name and the first line of its text, side by side
// where the name leaves room, then the other lines under the first.
std::string optionLines() {
    const std::span<const OptionEntry> options = optionTable();
    std::string lines;
    for (std::size_t at = 0; at < options.size(); ++at) {
        if (options[at].help == nullptr) {
            continue;
        }
        const std::string synopsis = synopsisOf(options, at);
        lines += synopsis;
        if (synopsis.size() + 2 <= HelpColumn) {
            lines += std::string(HelpColumn - synopsis.size(), ' ');
        } else {
            lines += "\n" + std::string(HelpColumn, ' ');
        }
        const std::string text = options[at].help();
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            lines += (start == 0 ? "" : std::string(HelpColumn, ' ')) + text.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    return lines;
}

}  // namespace

std::string usageText() {
    return "Usage: quorvel-cli [OPTION]...\n"
           "Generate passwords with the engine of the Quorvel desktop program. By default one\n"
           "password of 16 digits and letters of both cases in Simple mode, every random value\n"
           "from the system's cryptographic random source, each password on a line of its own.\n"
           "\n" +
           optionLines() +
           "\n"
           "The characters of each key set in Simple mode, the desktop program's own sets:\n" +
           keySetListing() +
           "Advanced mode has the same, but a where Simple mode has none, and neither the space\n"
           "nor the 4 of letters with --case. --exclude and --no-lookalikes leave characters out.\n"
           "\n"
           "Only --method system makes passwords fit to protect anything: lcg and bitshift\n"
           "make all of them from one 32-bit tick count. The desktop program's passwords for a\n"
           "tick come with its settings and --text, as in: quorvel-cli --mode advanced --keys\n"
           "numbers-letters --no-case --length 4 --count 2 --tick 1000 --text\n"
           "Exit status: 0 on success (with --find: the search ran to the end, whatever it found),\n"
           "1 when the output cannot be written, the random source fails, --find cannot read\n"
           "standard input or --merge's outputs are not every node's whole, 2 on bad options or a\n"
           "bad password, 130 or 143 when SIGINT or SIGTERM stopped --find.\n";
}

std::string versionText() {
    return std::string("quorvel-cli ") + QuorvelVersion + "\n";
}

}  // namespace quorvel::cli
