#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/system/result.h"
#include "find/password_list.h"

namespace quorvel::cli {

// The passwords that --find searches for, from the command line or from a
// list, one a line, as `quorvel-cli --find -` reads it from standard input.

// Passwords hold only these: a tab, say, would break the tab-separated output.
constexpr bool isPrintableAscii(char character) {
    return character >= ' ' && character <= '~';
}

// Whether the password can be searched for; otherwise why not.
Result<void> checkPassword(std::string_view password);

// Each line of a list is checked as it is read: the first bad one ends the
// reading, and a line that never ends costs no more memory than the longest
// password. The passwords are packed as they come (find::PasswordList).

// Where the reading of a list stands between two blocks of its text.
struct ListScan {
    std::string line;              // the characters of the line so far
    std::uint64_t lineNumber = 1;  // of that line, counting blank lines too
    find::PasswordList passwords;
    std::string problem;  // the first bad line: its number and what is wrong, one line
};

// Takes the next block of the text; blank lines are skipped and a carriage
// return before the line break dropped. Nothing more is taken once a problem
// is found.
void scanListText(ListScan& scan, std::string_view text);

// The end of the text: its last line, if it has no line break.
void finishListScan(ListScan& scan);

// The whole list of `stream`, named `name` in messages: fails on a bad line
// (bad input) or a read that fails (with the system's reason).
Result<find::PasswordList> readPasswordList(std::FILE* stream, const std::string& name);

}  // namespace quorvel::cli
