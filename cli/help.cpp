#include "cli/help.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "cli/key_set_listing.h"
#include "cli/option_table.h"
#include "generated/build_settings.h"

namespace quorvel::cli {

namespace {

// Where the help's text of each option begins.
constexpr std::size_t HelpColumn = 24;

// "-x, -r, --exclude": the option's short forms and its name.
std::string namesOf(const OptionEntry& option) {
    std::string names;
    for (const char letter : lettersOf(option)) {
        names.append(1, '-').append(1, letter).append(", ");
    }
    return names + std::string(option.name);
}

// "  -h, --help", "  -L, --length N", "  --mode simple|advanced": the option
// as the help names it, with those after it that have no line of their own.
std::string synopsisOf(std::span<const OptionEntry> options, std::size_t at) {
    const OptionEntry& option = options[at];
    std::string synopsis = "  " + namesOf(option);
    if (!option.placeholder.empty()) {
        synopsis.append(1, ' ').append(option.placeholder);
    } else if (option.value == ValueKind::Name) {
        synopsis.append(1, ' ').append(option.legal());
    }
    for (std::size_t next = at + 1; next < options.size() && options[next].help == nullptr; ++next) {
        synopsis.append(", ").append(namesOf(options[next]));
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

// "--exclude adds", "--exclude and --symbols add": the options that add to
// those before when given again.
std::string addingOptions() {
    std::vector<std::string_view> names;
    for (const OptionEntry& option : optionTable()) {
        if (option.repetition == Repetition::AddsTo) {
            names.push_back(option.name);
        }
    }
    std::string text;
    for (std::size_t at = 0; at < names.size(); ++at) {
        text += at == 0 ? "" : at + 1 == names.size() ? " and " : ", ";
        text += names[at];
    }
    return text + (names.size() == 1 ? " adds" : " add");
}

}  // namespace

std::string usageText() {
    return "Usage: quorvel-cli [OPTION]... [LENGTH [COUNT]]\n"
           "Generate passwords with the engine of the Quorvel desktop program. By default one\n"
           "password of 16 digits and letters of both cases in Simple mode, at least one of each\n"
           "class, every random value from the system's cryptographic random source, each\n"
           "password on a line of its own.\n"
           "\n" +
           optionLines() +
           "\n"
           "A value follows its option as the next argument or after = (--length=16), a short\n"
           "option's also right after its letter (-L16); short flags go together (-B1), a long\n"
           "option may be cut to any start that no other option has (--len 16), and -- ends\n"
           "the options. LENGTH and COUNT, as pwgen takes them, are --length and --count.\n"
           "An option given again takes the last value given, as with getopt, but given\n"
           "again, " +
           addingOptions() +
           " to the characters before.\n"
           "\n"
           "The characters of each key set in Simple mode, the desktop program's own sets:\n" +
           keySetListing() +
           "Advanced mode has the same, but a where Simple mode has none, and neither the space\n"
           "nor the 4 of letters with --case. --exclude and --no-lookalikes leave characters out.\n"
           "In the key sets the space and the 4 of letters are of no class; among the characters\n"
           "of --symbols and --characters every one that is no digit or letter is a symbol.\n"
           "With rules, the passwords are those of independent draws that keep them, each with\n"
           "its chance; --strength gives their exact bits. For a site that asks for 16\n"
           "characters with at least 2 digits and a symbol of its list !#$%:\n"
           "  quorvel-cli --symbols '!#$%' --min-digits 2 --min-symbols 1\n"
           "\n"
           "Only --method system makes passwords fit to protect anything: lcg and bitshift\n"
           "make all of them from one 32-bit tick count. The desktop program's passwords for a\n"
           "tick come with its settings and --text, as in: quorvel-cli --mode advanced --keys\n"
           "numbers-letters --no-case --length 4 --count 2 --tick 1000 --text\n"
           "Exit status: 0 on success (with --find: the search ran to the end, whatever it found),\n"
           "1 when the output cannot be written, the random source fails (past 60 passwords or\n"
           "34 characters, after saying how many it wrote), --find cannot read standard input or\n"
           "--merge's outputs are not every node's whole, 2 on bad options or a bad password,\n"
           "130 or 143 when SIGINT or SIGTERM stopped --find, 141 when the reader of the\n"
           "passwords or the help went away (| head), as SIGPIPE's end shows in a shell.\n";
}

std::string versionText() {
    return std::string("quorvel-cli ") + QuorvelVersion + "\n";
}

}  // namespace quorvel::cli
