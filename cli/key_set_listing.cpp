#include "cli/key_set_listing.h"

#include <array>

#include "cli/setting_names.h"
#include "engine/character_classes.h"
#include "engine/character_rules.h"
#include "engine/composer_variants.h"

namespace quorvel::cli {

namespace {

// The characters from `first` to `last` that `present` marks, runs of three or
// more written by their ends.
void appendRuns(const std::array<bool, 256>& present, char first, char last, std::string& listing) {
    for (int ch = first; ch <= last; ++ch) {
        if (!present[static_cast<unsigned char>(ch)]) {
            continue;
        }
        int end = ch;
        while (end < last && present[static_cast<unsigned char>(end + 1)]) {
            ++end;
        }
        listing += listing.empty() ? "" : " ";
        if (end - ch >= 2) {
            listing += {static_cast<char>(ch), '-', static_cast<char>(end)};
        } else {
            for (int at = ch; at <= end; ++at) {
                listing += at == ch ? "" : " ";
                listing += static_cast<char>(at);
            }
        }
        ch = end;
    }
}

engine::SimpleWindow simpleWindowOf(engine::KeySet keySet, engine::CaseOption caseOption) {
    engine::GeneratorSettings settings = engine::StartSettings;
    settings.mode = engine::GenerationMode::Simple;
    settings.keySet = keySet;
    settings.caseOption = caseOption;
    return engine::charactersOf(engine::selectComposer(settings)).window;
}

}  // namespace

std::string characterListing(engine::SimpleWindow window) {
    const std::string_view characters = engine::windowCharacters(window);
    std::array<bool, 256> present{};
    for (const char ch : characters) {
        present[static_cast<unsigned char>(ch)] = true;
    }
    std::string listing;
    appendRuns(present, '0', '9', listing);
    appendRuns(present, 'a', 'z', listing);
    appendRuns(present, 'A', 'Z', listing);
    std::string symbols;
    for (const char ch : characters) {
        if (engine::classOf(ch) == engine::Symbols && symbols.find(ch) == std::string::npos) {
            symbols += ch;
        }
    }
    if (!symbols.empty()) {
        listing += " " + symbols;
    }
    if (present[' ']) {
        listing += " and the space";
    }
    return listing;
}

std::string keySetListing() {
    constexpr std::size_t NameWidth = 20;
    std::string listing;
    for (const NamedValue<engine::KeySet>& keys : KeySetNames) {
        const engine::SimpleWindow lower = simpleWindowOf(keys.code, engine::CaseOption::NotCaseSensitive);
        const std::string name = "  " + std::string(keys.name);
        listing += name + std::string(NameWidth - name.size(), ' ') + characterListing(lower) + "\n";
        if (engine::keySetHasCases(keys.code)) {
            const engine::SimpleWindow upper = simpleWindowOf(keys.code, engine::CaseOption::CaseSensitive);
            listing += std::string(NameWidth, ' ') + "with --case: " + characterListing(upper) + "\n";
        }
    }
    return listing;
}

std::string lookalikesListing() {
    std::string listing;
    for (const char ch : engine::Lookalikes) {
        if (ch != ' ') {
            listing += std::string(listing.empty() ? "" : " ") + ch;
        }
    }
    return engine::Lookalikes.find(' ') == std::string_view::npos ? listing : listing + " and the space";
}

}  // namespace quorvel::cli
