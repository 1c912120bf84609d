#include "search/sweep.h"

#include "search/internal/sweep.h"

namespace quorvel::search {

Sweep::Sweep(const SearchCombination& combination, const WantedList& wanted)
    : prepared_(
          std::make_unique<const internal::PreparedSweep>(internal::prepareSweep(combination, *wanted.wanted_))) {}

Sweep::~Sweep() = default;
Sweep::Sweep(Sweep&&) noexcept = default;
Sweep& Sweep::operator=(Sweep&&) noexcept = default;

void Sweep::searchPiece(std::uint32_t piece, std::uint32_t pieceCount, SearchResult& result) const {
    internal::searchPiece(*prepared_, piece, pieceCount, result);
}

}  // namespace quorvel::search
