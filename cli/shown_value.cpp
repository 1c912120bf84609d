#include "cli/shown_value.h"

namespace quorvel::cli {

std::string shown(std::string_view value) {
    constexpr std::size_t LongestShown = 40;
    constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (const char ch : value) {
        if (text.size() >= LongestShown) {
            return text + "...";
        }
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            text += "\\\\";
        } else if (ch == '\n') {
            text += "\\n";
        } else if (ch == '\t') {
            text += "\\t";
        } else if (ch == '\r') {
            text += "\\r";
        } else if (byte < 0x20 || byte >= 0x7f) {
            text += {'\\', 'x', Hex[byte >> 4], Hex[byte & 0xf]};
        } else {
            text += ch;
        }
    }
    return text;
}

}  // namespace quorvel::cli
