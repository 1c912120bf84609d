#include "tests/ui/driver/clipboard.h"

#include <windows.h>

#include <cstring>

#include "tests/ui/driver/failure.h"

namespace drive {

namespace {

// Another program may hold the clipboard open for a moment.
constexpr Timeout OpenTimeout{5000};

}  // namespace

HeldClipboard::HeldClipboard(std::source_location where) {
    waitUntil([] { return OpenClipboard(nullptr) != FALSE; }, "the clipboard to open", OpenTimeout, where);
}

HeldClipboard::~HeldClipboard() {
    CloseClipboard();
}

std::optional<std::string> clipboardText(std::source_location where) {
    HeldClipboard open(where);
    HANDLE data = GetClipboardData(CF_TEXT);
    if (data == nullptr) {
        return std::nullopt;
    }
    const char* text = static_cast<const char*>(GlobalLock(data));
    if (text == nullptr) {
        return std::nullopt;
    }
    std::string copy(text, strnlen(text, GlobalSize(data)));
    GlobalUnlock(data);
    return copy;
}

void setClipboardText(const std::string& text, std::source_location where) {
    HeldClipboard open(where);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (data == nullptr) {
        fail("cannot allocate " + std::to_string(text.size() + 1) + " bytes for the clipboard", where);
    }
    std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
    GlobalUnlock(data);
    EmptyClipboard();
    if (SetClipboardData(CF_TEXT, data) == nullptr) {
        GlobalFree(data);
        fail("cannot put text on the clipboard (error " + std::to_string(GetLastError()) + ")", where);
    }
}

void emptyClipboard(std::source_location where) {
    HeldClipboard open(where);
    if (!EmptyClipboard()) {
        fail("cannot empty the clipboard (error " + std::to_string(GetLastError()) + ")", where);
    }
}

}  // namespace drive
