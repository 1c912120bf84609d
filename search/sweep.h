#pragma once

#include <cstdint>
#include <memory>

#include "search/types.h"
#include "search/wanted_list.h"

namespace quorvel::search {

namespace internal {
struct PreparedSweep;
}

// One sweep made ready: how it goes and the tables that its pieces share,
// made once before the threads start and then only read, by all of them at
// once. It refers to `wanted`, which must outlive it.
class Sweep {
public:
    Sweep(const SearchCombination& combination, const WantedList& wanted);
    ~Sweep();
    Sweep(Sweep&&) noexcept;
    Sweep& operator=(Sweep&&) noexcept;

    // Checks piece `piece` of `pieceCount`: together the pieces cover every
    // start state once. A range of segments, the first piece with the
    // headless states; by value, a range of first values.
    void searchPiece(std::uint32_t piece, std::uint32_t pieceCount, SearchResult& result) const;

private:
    std::unique_ptr<const internal::PreparedSweep> prepared_;
};

}  // namespace quorvel::search
