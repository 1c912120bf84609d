#include "find/plan.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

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

// Each password once, where it first stands.
std::vector<std::string> uniqueInOrder(std::vector<std::string> passwords) {
    std::vector<bool> repeated(passwords.size());
    {
        std::unordered_set<std::string_view> seen(passwords.size());
        for (std::size_t at = 0; at < passwords.size(); ++at) {
            repeated[at] = !seen.insert(passwords[at]).second;
        }
    }
    std::size_t kept = 0;
    for (std::size_t at = 0; at < passwords.size(); ++at) {
        if (!repeated[at]) {
            if (kept != at) {
                passwords[kept] = std::move(passwords[at]);
            }
            ++kept;
        }
    }
    passwords.resize(kept);
    return passwords;
}

// The first eight characters as a number that sorts as they do, so that most
// comparisons of the sort below read no string.
std::uint64_t sortKeyOf(const std::string& password) {
    std::uint64_t key = 0;
    for (std::size_t at = 0; at < 8; ++at) {
        key = key << 8 | (at < password.size() ? static_cast<unsigned char>(password[at]) : 0u);
    }
    return key;
}

// The indices of the passwords of each length, sorted by password.
std::vector<std::vector<std::uint32_t>> sortedByLength(const std::vector<std::string>& passwords) {
    struct Keyed {
        std::uint64_t key;
        std::uint32_t index;
    };
    std::vector<std::vector<Keyed>> keyed(static_cast<std::size_t>(engine::MaxLength) + 1);
    for (std::size_t at = 0; at < passwords.size(); ++at) {
        keyed[passwords[at].size()].push_back({sortKeyOf(passwords[at]), static_cast<std::uint32_t>(at)});
    }
    std::vector<std::vector<std::uint32_t>> sorted(keyed.size());
    for (std::size_t length = 0; length < keyed.size(); ++length) {
        std::sort(keyed[length].begin(), keyed[length].end(), [&](const Keyed& left, const Keyed& right) {
            return left.key != right.key ? left.key < right.key : passwords[left.index] < passwords[right.index];
        });
        for (const Keyed& entry : keyed[length]) {
            sorted[length].push_back(entry.index);
        }
        keyed[length] = {};
    }
    return sorted;
}

}  // namespace

FindPlan planFind(const FindScope& scope, std::vector<std::string> passwords) {
    FindPlan plan;
    plan.node = scope.node;
    plan.positions = scope.positions;
    plan.passwords = uniqueInOrder(std::move(passwords));
    const std::vector<std::vector<std::uint32_t>> byLength = sortedByLength(plan.passwords);
    // Whether a variant could make a password does not depend on the method.
    const std::vector<engine::ComposerVariant> variants = variantsOf(scope);
    std::vector<std::vector<std::vector<std::uint32_t>>> fitting(variants.size(), std::vector<std::vector<std::uint32_t>>(byLength.size()));
    for (std::size_t variant = 0; variant < variants.size(); ++variant) {
        for (std::size_t length = 0; length < byLength.size(); ++length) {
            for (const std::uint32_t index : byLength[length]) {
                if (search::variantCouldMake(variants[variant], plan.passwords[index])) {
                    fitting[variant][length].push_back(index);
                }
            }
        }
    }
    for (const engine::RandomMethod method : scope.methods) {
        for (std::size_t variant = 0; variant < variants.size(); ++variant) {
            for (std::size_t length = 0; length < byLength.size(); ++length) {
                if (!fitting[variant][length].empty()) {
                    plan.sweeps.push_back({{method, variants[variant], static_cast<std::int32_t>(length)},
                                           fitting[variant][length]});
                }
            }
        }
    }
    return plan;
}

search::WantedList wantedListOf(const FindPlan& plan, const PlannedSweep& sweep) {
    std::vector<std::string> passwords;
    passwords.reserve(sweep.passwords.size());
    for (const std::uint32_t index : sweep.passwords) {
        passwords.push_back(plan.passwords[index]);
    }
    return search::WantedList(std::move(passwords));
}

}  // namespace quorvel::find
