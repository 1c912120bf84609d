#include "find/plan.h"

#include <algorithm>
#include <cstring>

#include "engine/composer_variants.h"
#include "search/search.h"

namespace quorvel::find {

namespace {

template <typename Code>
bool holds(const std::vector<Code>& codes, Code code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The variants the scope leaves, in the order of the table; a variant that
// ignores the case is left by either case option.
std::vector<engine::ComposerVariant> variantsOf(const FindScope& scope) {
    std::vector<engine::ComposerVariant> variants;
    for (const engine::ComposerVariantEntry& entry : engine::ComposerVariants) {
        const bool caseLeft =
            std::any_of(scope.caseOptions.begin(), scope.caseOptions.end(),
                        [&](engine::CaseOption caseOption) { return engine::caseSelects(entry, caseOption); });
        if (holds(scope.modes, entry.mode) && holds(scope.keySets, entry.keySet) && caseLeft) {
            variants.push_back(entry.variant);
        }
    }
    return variants;
}

// A part of a group that one thread checks at a time: whole words of bits.
constexpr std::size_t RowsAtATime = std::size_t{1} << 16;

// Which of the group's passwords each variant could make, the rows checked
// on the pool a part at a time; fits[variant] for each.
std::vector<PasswordFit> fitsOf(const std::vector<engine::ComposerVariant>& variants, const PasswordGroup& group,
                                WorkerPool& pool) {
    std::vector<PasswordFit> fits;
    for (const engine::ComposerVariant variant : variants) {
        fits.push_back({variant, group.length, 0, std::vector<std::uint64_t>((group.count + 63) / 64)});
    }
    const std::size_t parts = (group.count + RowsAtATime - 1) / RowsAtATime;
    std::vector<std::vector<std::size_t>> counts(parts, std::vector<std::size_t>(variants.size()));
    const search::PasswordRows rows = group.rows();
    pool.forEach(parts, [&](std::size_t part) {
        const std::size_t end = std::min(group.count, (part + 1) * RowsAtATime);
        for (std::size_t variant = 0; variant < variants.size(); ++variant) {
            for (std::size_t row = part * RowsAtATime; row < end; ++row) {
                if (search::variantCouldMake(variants[variant], rows[row])) {
                    fits[variant].rows[row / 64] |= std::uint64_t{1} << (row % 64);
                    ++counts[part][variant];
                }
            }
        }
    });
    for (std::size_t variant = 0; variant < variants.size(); ++variant) {
        for (const std::vector<std::size_t>& partCounts : counts) {
            fits[variant].count += partCounts[variant];
        }
        if (fits[variant].count == group.count) {
            fits[variant].rows = {};
        }
    }
    return fits;
}

}  // namespace

FindPlan planFind(const FindScope& scope, PasswordList passwords, WorkerPool& pool) {
    FindPlan plan;
    plan.node = scope.node;
    plan.positions = scope.positions;
    plan.passwords = sortPasswords(std::move(passwords), pool);
    // Whether a variant could make a password does not depend on the method.
    const std::vector<engine::ComposerVariant> variants = variantsOf(scope);
    std::vector<std::vector<PasswordFit>> byLength;
    for (const PasswordGroup& group : plan.passwords.groups) {
        byLength.push_back(group.count > 0 ? fitsOf(variants, group, pool) : std::vector<PasswordFit>{});
    }
    for (std::size_t variant = 0; variant < variants.size(); ++variant) {
        for (std::vector<PasswordFit>& fits : byLength) {
            if (!fits.empty() && fits[variant].count > 0) {
                plan.fits.push_back(std::move(fits[variant]));
            }
        }
    }
    for (const engine::RandomMethod method : scope.methods) {
        for (std::size_t fit = 0; fit < plan.fits.size(); ++fit) {
            plan.sweeps.push_back(
                {{method, plan.fits[fit].variant, static_cast<std::int32_t>(plan.fits[fit].length)}, fit});
        }
    }
    return plan;
}

std::optional<std::uint32_t> placeInSweep(const FindPlan& plan, const PlannedSweep& sweep, std::string_view password) {
    const PasswordFit& fit = plan.fits[sweep.fit];
    if (password.size() != fit.length) {
        return std::nullopt;
    }
    const PasswordGroup& group = plan.passwords.groups[fit.length];
    const search::PasswordRows rows = group.rows();
    std::size_t low = 0;
    std::size_t high = rows.count;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (rows[middle] < password) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    const bool fits = fit.rows.empty() || (low < rows.count && (fit.rows[low / 64] >> (low % 64) & 1u) != 0);
    if (low == rows.count || rows[low] != password || !fits) {
        return std::nullopt;
    }
    return group.placeOf(low);
}

SweepPasswords::SweepPasswords(const FindPlan& plan, const PlannedSweep& sweep) : wanted_(fittingRows(plan, sweep)) {}

search::PasswordRows SweepPasswords::fittingRows(const FindPlan& plan, const PlannedSweep& sweep) {
    const PasswordFit& fit = plan.fits[sweep.fit];
    const PasswordGroup& group = plan.passwords.groups[fit.length];
    if (fit.rows.empty()) {
        return group.rows();
    }
    copiedRows_ = bufferOf<char>(fit.count * group.stride());
    std::size_t copied = 0;
    for (std::size_t row = 0; row < group.count; ++row) {
        if ((fit.rows[row / 64] >> (row % 64) & 1u) != 0) {
            copyRecord(copiedRows_.get() + copied * group.stride(), group.rows()[row].data(), group.stride());
            ++copied;
        }
    }
    return {copiedRows_.get(), fit.count, group.length, group.stride()};
}

}  // namespace quorvel::find
