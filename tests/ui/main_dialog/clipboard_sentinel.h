#pragma once

// A text that no generation makes, put on the clipboard to see whether the program copied.
inline constexpr const char* ClipboardSentinel = "put there by the test";
