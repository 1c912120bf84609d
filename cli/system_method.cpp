#include "cli/system_method.h"

#include <algorithm>

#include "cli/system/random_source.h"
#include "engine/advanced_composer.h"
#include "engine/chosen_composer.h"
#include "engine/generator.h"
#include "engine/output_text.h"
#include "engine/random_source.h"
#include "engine/ruled_composer.h"

namespace quorvel::cli {

namespace {

// 31 uniform bits, the range of the engine's own values: a mask, not a modulo.
constexpr std::uint32_t ValueMask = 0x7fffffff;

// Values a streamed generation fetches at a time, and text it writes at a time.
constexpr std::size_t ValuesPerFetch = 4096;
constexpr std::size_t TextPerWrite = 64 * 1024;

void maskValues(std::uint32_t* values, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) {
        values[at] &= ValueMask;
    }
}

// The system's values a block at a time, fetched as they are drawn; once the
// source fails, no more. The first block is no larger than the run is
// expected to draw, so that a short run asks the system for no more.
struct StreamedValues {
    std::vector<std::uint32_t> block;
    std::size_t next = 0;
    std::size_t nextFetch;  // values the next request asks for
    std::optional<Failure> failure;
};

StreamedValues streamedValuesFor(std::size_t expectedValues) {
    return {{}, 0, std::clamp<std::size_t>(expectedValues, 1, ValuesPerFetch), std::nullopt};
}

bool nextValue(StreamedValues& values, std::uint32_t& value) {
    if (values.next == values.block.size()) {
        if (values.failure) {
            return false;
        }
        values.block.resize(values.nextFetch);
        values.nextFetch = ValuesPerFetch;
        if (Result<void> read = readSystemRandom(values.block.data(), values.block.size() * sizeof values.block[0]);
            !read) {
            values.failure = read.failure();
            return false;
        }
        maskValues(values.block.data(), values.block.size());
        values.next = 0;
    }
    value = values.block[values.next++];
    return true;
}

// One password at a time: without rules a window's characters as the desktop
// program draws them; with rules the chosen composer, which draws each
// character once, as a whole number below the weights of those left, where
// drawing an excluded window character again would take some 40 draws a
// character when a rule leaves two of 78.
struct PasswordComposer {
    std::optional<engine::RuledWindow> window;
    std::optional<engine::ChosenComposer> chosen;
};

PasswordComposer composerFor(const GenerateOptions& options) {
    if (engine::hasRules(options.rules)) {
        return {std::nullopt, engine::chosenComposerOf(options.settings, options.rules)};
    }
    return {engine::ruledWindowOf(options.settings, options.rules), std::nullopt};
}

bool compose(PasswordComposer& composer, std::int32_t length, engine::ValueSource values, char* password) {
    return composer.window ? engine::composeRuledPassword(*composer.window, length, values, password)
                           : engine::composeChosenPassword(*composer.chosen, values, password);
}

bool withinDesktopLimits(const engine::GeneratorSettings& settings) {
    return settings.length <= engine::MaxLength && settings.quantity <= engine::MaxQuantity;
}

}  // namespace

std::size_t systemValuesNeeded(const engine::GeneratorSettings& settings) {
    const std::int32_t perPassword =
        settings.mode == engine::GenerationMode::Simple ? settings.length : engine::CandidateTableSize;
    return static_cast<std::size_t>(settings.quantity) * static_cast<std::size_t>(perPassword);
}

Result<void> fetchSystemValues(SystemValues& values, std::size_t count) {
    const std::size_t first = values.values.size();
    values.values.resize(first + count);
    if (Result<void> read = readSystemRandom(values.values.data() + first, count * sizeof values.values[0]); !read) {
        return read;
    }
    maskValues(values.values.data() + first, count);
    values.next = 0;
    return {};
}

double nextFraction(SystemValues& values) {
    return engine::unitFraction(values.values[values.next++]);
}

bool generatesIntoOutputText(const GenerateOptions& options) {
    return withinDesktopLimits(options.settings) && !engine::hasChosenCharacters(options.rules) &&
           !engine::hasMinimums(options.rules);
}

Result<void> generateFromSystem(const GenerateOptions& options) {
    const engine::GeneratorSettings& settings = options.settings;
    SystemValues values{};
    if (!engine::hasRules(options.rules)) {
        if (Result<void> fetched = fetchSystemValues(values, systemValuesNeeded(settings)); !fetched) {
            return fetched;
        }
        engine::generatePasswordsFrom(settings, engine::fractionSourceOf(values));
        return {};
    }
    // Twice what the plain generation takes is enough for the rules of most
    // command lines; each further fetch doubles the values.
    if (Result<void> fetched = fetchSystemValues(values, 2 * systemValuesNeeded(settings)); !fetched) {
        return fetched;
    }
    while (!engine::generateRuledPasswords(settings, options.rules, engine::fractionSourceOf(values),
                                           values.values.size())) {
        if (Result<void> fetched = fetchSystemValues(values, values.values.size()); !fetched) {
            return fetched;
        }
    }
    return {};
}

StreamOutcome streamMade(std::int64_t count, std::size_t expectedValues, bool holdAll, std::string_view after,
                         std::string_view end,
                         const std::function<bool(engine::ValueSource values, std::string& text)>& appendOne,
                         const std::function<Result<void>(const std::string& text)>& write) {
    StreamedValues values = streamedValuesFor(expectedValues);
    std::string text;
    StreamOutcome outcome{0, std::nullopt, std::nullopt};
    std::int64_t inText = 0;  // items in `text`
    const auto hand = [&]() {
        if (Result<void> written = write(text); !written) {
            outcome.writeFailure = written.failure();
            return false;
        }
        outcome.written += inText;
        inText = 0;
        text.clear();
        return true;
    };
    for (std::int64_t made = 0; made < count; ++made) {
        const std::size_t whole = text.size();
        if (!appendOne(engine::valueSourceOf(values), text)) {
            text.resize(whole);
            outcome.sourceFailure = values.failure;
            if (!holdAll && !text.empty()) {
                hand();
            }
            return outcome;
        }
        text.append(after);
        ++inText;
        if (!holdAll && text.size() >= TextPerWrite && !hand()) {
            return outcome;
        }
    }
    text.append(end);
    hand();
    return outcome;
}

StreamOutcome streamFromSystem(const GenerateOptions& options,
                               const std::function<Result<void>(const std::string& text)>& write) {
    const engine::GeneratorSettings& settings = options.settings;
    const bool desktopText = options.output == OutputForm::DesktopText;
    PasswordComposer composer = composerFor(options);
    std::string password(static_cast<std::size_t>(settings.length), '\0');
    const auto appendPassword = [&](engine::ValueSource values, std::string& text) {
        if (!compose(composer, settings.length, values, password.data())) {
            return false;
        }
        text.append(password);
        return true;
    };
    const std::size_t expectedValues =
        static_cast<std::size_t>(settings.quantity) * static_cast<std::size_t>(settings.length);
    return streamMade(settings.quantity, expectedValues, withinDesktopLimits(settings),
                      desktopText ? std::string_view(engine::PasswordSeparator) : std::string_view("\n"),
                      desktopText ? "\n" : "", appendPassword, write);
}

}  // namespace quorvel::cli
