#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/settings.h"
#include "find/password_list.h"
#include "find/sorted_passwords.h"
#include "find/worker_pool.h"
#include "search/types.h"
#include "search/wanted_list.h"

namespace quorvel::find {

// The positions of a generation whose (tick, position) pairs are handed on.
struct PositionRange {
    std::int32_t first = 1;
    std::int32_t last = engine::MaxQuantity;
};

// Which share of the start states a run searches: node `index` of `count`,
// index from 1, as John the Ripper's --node numbers them.
struct NodeShare {
    std::uint32_t index = 1;
    std::uint32_t count = 1;
};

inline constexpr std::uint32_t MostNodes = 65536;

// What a search covers, as plain data: the combinations of the methods, modes,
// key sets and case options listed (a variant that ignores the case is left by
// either case option), the node's share of their start states, and the
// positions whose pairs are handed on.
struct FindScope {
    std::vector<engine::RandomMethod> methods;
    std::vector<engine::GenerationMode> modes;
    std::vector<engine::KeySet> keySets;
    std::vector<engine::CaseOption> caseOptions;
    NodeShare node;
    PositionRange positions;
};

// Which of one length's passwords a variant could make, worked out once for
// both methods: `count` of them, all of the length's or those whose bits are set.
struct PasswordFit {
    engine::ComposerVariant variant;
    std::size_t length;
    std::size_t count;
    std::vector<std::uint64_t> rows;  // a bit for each row of the length's group; empty when the variant could make all
};

// One sweep of the states for a combination of method, variant and length
// that some wanted password fits.
struct PlannedSweep {
    search::SearchCombination combination;
    std::size_t fit;  // FindPlan::fits' entry of its variant and length
};

struct FindPlan {
    SortedPasswords passwords;        // each once; a password's place is where it first stands in the list
    std::vector<PasswordFit> fits;    // by variant (in table order), then length
    std::vector<PlannedSweep> sweeps;  // by method, variant (in table order), length
    NodeShare node;
    PositionRange positions;
};

// On the pool: the list sorted once, and which passwords each variant could
// make (search::variantCouldMake), in time linear in the list but for the
// sort.
FindPlan planFind(const FindScope& scope, PasswordList passwords, WorkerPool& pool);

// The place of `password` where `sweep` looks for it; none where it does not.
std::optional<std::uint32_t> placeInSweep(const FindPlan& plan, const PlannedSweep& sweep, std::string_view password);

// The passwords of one sweep as the search takes them, made when the sweep's
// turn comes: the rows of their length that its variant could make, copied
// only where it could not make them all.
class SweepPasswords {
public:
    SweepPasswords(const FindPlan& plan, const PlannedSweep& sweep);

    const search::WantedList& wanted() const { return wanted_; }

    // The place in the list of the wanted password in `row`: a row holds it after the password.
    std::uint32_t placeOf(std::uint32_t row) const {
        const search::PasswordRows& rows = wanted_.passwords();
        std::uint32_t place = 0;
        std::memcpy(&place, rows.characters + row * rows.stride + rows.length, sizeof place);
        return place;
    }

private:
    search::PasswordRows fittingRows(const FindPlan& plan, const PlannedSweep& sweep);

    Buffer<char> copiedRows_;
    search::WantedList wanted_;
};

}  // namespace quorvel::find
