#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "search/types.h"

namespace quorvel::find {

// One found start state walked back to its (tick, position) pairs.
struct WalkedMatch {
    std::string_view password;  // as the list gave it
    const search::SearchCombination& combination;
    std::uint32_t startState;
    std::span<const search::TickPosition> pairs;  // those at the plan's positions, by position, then tick
};

// How far a run has come: the pieces of its sweeps searched, of all of them.
struct FindProgress {
    std::size_t piecesDone;
    std::size_t pieceCount;
};

// Where a run's results go, supplied by the front end, as hashcat's front end
// receives its library's events: the lines of the matches, in output order;
// the progress; and the sink's own failures, each of which stops the run.
class FindSink {
public:
    virtual ~FindSink() = default;

    // Appends the lines of one match to `lines`. Called on the pool's threads
    // for the matches of several chunks at once, so the lines are made in
    // parallel; it may only read what stays the same during the run.
    virtual void appendLines(const WalkedMatch& match, std::string& lines) const = 0;

    // Takes the lines of the next chunk, in output order, one chunk at a time
    // (on whichever of the pool's threads finished it), and gives how many of
    // their bytes reached the reader: all of them, or fewer when the output
    // failed or a stop cut the chunk short (at the end of a line), which
    // stops the run.
    virtual std::size_t takeLines(const std::string& lines) = 0;

    // After the last chunk of a sweep: what was taken should reach its reader
    // now. False as takeLines.
    virtual bool endSweep() = 0;

    // Before each sweep, and once all are done, on the thread that runs the search.
    virtual void progress(const FindProgress& progress) = 0;

    // About every 200 ms while the pool searches a sweep, on the thread that
    // runs the search: how far it has come. False when the output is known to
    // have gone (a pipe whose reader has left): the run stops.
    virtual bool whileSearching(const FindProgress& progress) = 0;
};

}  // namespace quorvel::find
