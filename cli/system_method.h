#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "cli/generate_options.h"
#include "cli/system/result.h"
#include "engine/settings.h"
#include "engine/value_source.h"

namespace quorvel::cli {

// The random values of the system method, fetched before they are drawn so that
// a failing source stops the program before anything is written; the composers
// draw them in order as their fractions.
struct SystemValues {
    std::vector<std::uint32_t> values;
    std::size_t next;  // the value the next draw takes
};

// As many values as a generation with these settings and no character rules can
// draw: one a character in Simple mode, at most 77 a password in Advanced mode.
std::size_t systemValuesNeeded(const engine::GeneratorSettings& settings);

// Fetches `count` more values from the system's random source, after those
// already fetched, and starts the draws again from the first.
Result<void> fetchSystemValues(SystemValues& values, std::size_t count);

// unitFraction of the next fetched value.
double nextFraction(SystemValues& values);

// Whether a generation of the system method goes into OutputText, the desktop
// program's frame: within its lengths and counts, of a window's characters,
// without minimum counts. The others are streamed (streamFromSystem).
bool generatesIntoOutputText(const GenerateOptions& options);

// A generation from the system's random values into OutputText, for options
// that generatesIntoOutputText takes. Every value it draws is fetched before
// anything is written, so that a failing source leaves standard output empty.
// Character rules draw again as often as chance has it, so with them more
// values are fetched, and the generation run again over all of them, until it
// is whole. Fails when the source fails.
Result<void> generateFromSystem(const GenerateOptions& options);

// How a streamed generation ended: how many passwords were handed to be
// written, and the failure of the random source or of the writing, if any.
struct StreamOutcome {
    std::int64_t written;
    std::optional<Failure> sourceFailure;
    std::optional<Failure> writeFailure;
};

// The other generations of the system method: each password composed in turn
// into a text of quorvel-cli's own, its values fetched from the system a
// block at a time, and the text handed to `write` in pieces of some 64 KiB,
// whole passwords only, so that memory does not grow with the count. Within
// the desktop program's lengths and counts the whole text is handed over at
// the end instead, so that a failing source leaves standard output empty.
StreamOutcome streamFromSystem(const GenerateOptions& options,
                               const std::function<Result<void>(const std::string& text)>& write);

// What streamFromSystem does, for `count` of anything that `appendOne` appends
// to the text from the system's values (false: the source failed, and the
// text is taken back to the items before), each followed by `after`, the
// whole by `end`; `holdAll` hands the text over at the end only. The first
// request for values asks for `expectedValues` at most.
StreamOutcome streamMade(std::int64_t count, std::size_t expectedValues, bool holdAll, std::string_view after,
                         std::string_view end,
                         const std::function<bool(engine::ValueSource values, std::string& text)>& appendOne,
                         const std::function<Result<void>(const std::string& text)>& write);

}  // namespace quorvel::cli
