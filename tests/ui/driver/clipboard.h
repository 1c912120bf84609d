#pragma once

#include <optional>
#include <source_location>
#include <string>

namespace drive {

// The clipboard's text (CF_TEXT), or nothing when it holds no text.
std::optional<std::string> clipboardText(std::source_location where = std::source_location::current());

// Puts `text` on the clipboard as CF_TEXT, replacing what was there.
void setClipboardText(const std::string& text, std::source_location where = std::source_location::current());

// Empties the clipboard, so a test can tell whether the program copied anything.
void emptyClipboard(std::source_location where = std::source_location::current());

// Holds the clipboard open while it lives, as another program may: nobody
// else can change it meanwhile. Drive the program only with posted messages
// then, and read the clipboard after this has gone.
class HeldClipboard {
public:
    explicit HeldClipboard(std::source_location where = std::source_location::current());
    ~HeldClipboard();
    HeldClipboard(const HeldClipboard&) = delete;
    HeldClipboard& operator=(const HeldClipboard&) = delete;
};

}  // namespace drive
