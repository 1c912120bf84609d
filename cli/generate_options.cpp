#include "cli/generate_options.h"

#include <string_view>

#include "cli/command_line.h"
#include "cli/option_table.h"
#include "cli/rule_checks.h"
#include "cli/setting_names.h"

namespace quorvel::cli {

namespace {

// The options so far, and what only the whole command line decides.
struct Parse {
    GenerateOptions options;
    bool methodNamed = false;
    std::string excluded;  // of the last --exclude
    bool noLookalikes = false;
};

// Stores the code named by `value` into `field`; false when no entry has that name.
template <typename Names, typename Code>
bool setNamedCode(const Names& names, std::string_view value, Code& field) {
    const NamedValue<Code>* entry = findByName(names, value);
    if (entry != nullptr) {
        field = entry->code;
    }
    return entry != nullptr;
}

// Stores a whole number from `lowest` to `highest` into `field`; false for anything else.
template <typename Field>
bool setNumber(std::string_view value, std::uint64_t lowest, std::uint64_t highest, Field& field) {
    const auto number = wholeNumberIn(value, lowest, highest);
    if (number) {
        field = static_cast<Field>(*number);
    }
    return number.has_value();
}

bool setMethod(std::string_view value, Parse& parse) {
    GenerateOptions& options = parse.options;
    if (value == SystemMethodName) {
        options.source = ValueSource::System;
        options.settings.method = engine::StartSettings.method;
    } else if (setNamedCode(SeededMethodNames, value, options.settings.method)) {
        options.source = ValueSource::Seeded;
    } else {
        return false;
    }
    parse.methodNamed = true;
    return true;
}

// Stores an option's value; false when it is not legal.
bool setValue(OptionId option, std::string_view value, Parse& parse) {
    GenerateOptions& options = parse.options;
    engine::GeneratorSettings& settings = options.settings;
    switch (option) {
    case OptionId::Method: return setMethod(value, parse);
    case OptionId::Mode: return setNamedCode(ModeNames, value, settings.mode);
    case OptionId::Keys: return setNamedCode(KeySetNames, value, settings.keySet);
    case OptionId::Length: return setNumber(value, ShortestLength, engine::MaxLength, settings.length);
    case OptionId::Count: return setNumber(value, FewestPasswords, engine::MaxQuantity, settings.quantity);
    case OptionId::Tick: {
        std::uint32_t tick = 0;
        if (!setNumber(value, 0, UINT32_MAX, tick)) {
            return false;
        }
        options.tickCount = tick;
        return true;
    }
    case OptionId::Exclude: parse.excluded = value; return true;
    default: return false;
    }
}

// Applies a flag; Done when it ends the parse.
Parsing setFlag(OptionId option, Parse& parse) {
    GenerateOptions& options = parse.options;
    switch (option) {
    case OptionId::Case: options.settings.caseOption = engine::CaseOption::CaseSensitive; break;
    case OptionId::NoCase: options.settings.caseOption = engine::CaseOption::NotCaseSensitive; break;
    case OptionId::Lines: options.output = OutputForm::OnePerLine; break;
    case OptionId::Text: options.output = OutputForm::DesktopText; break;
    case OptionId::NoLookalikes: parse.noLookalikes = true; break;
    case OptionId::EveryClass: options.rules.everyClass = true; break;
    case OptionId::Strength: options.action = GenerateAction::ShowStrength; break;
    case OptionId::Help: options.action = GenerateAction::ShowHelp; return Parsing::Done;
    case OptionId::Version: options.action = GenerateAction::ShowVersion; return Parsing::Done;
    default: break;
    }
    return Parsing::GoOn;
}

// --every-class needs no check of the length: every length quorvel-cli takes
// holds a character of each class that a key set names.
static_assert(ShortestLength >= engine::MostClasses);

// The method follows from the tick where none is named: a tick alone means
// lcg, which gives the desktop program's passwords; no tick means system.
Result<GenerateOptions> finished(Parse parse) {
    GenerateOptions& options = parse.options;
    if (!parse.methodNamed) {
        options.source = options.tickCount ? ValueSource::Seeded : ValueSource::System;
    } else if (options.source == ValueSource::System && options.tickCount) {
        return badInput("--tick seeds the lcg and bitshift methods; it does not go with --method system");
    }
    engine::excludeCharacters(options.rules, parse.excluded);
    if (parse.noLookalikes) {
        engine::excludeCharacters(options.rules, engine::Lookalikes);
    }
    if (Result<void> kept = checkRules(options.settings, options.source == ValueSource::System, options.rules); !kept) {
        return kept.failure();
    }
    return options;
}

}  // namespace

Result<GenerateOptions> parseGenerateCommandLine(const std::vector<std::string>& arguments) {
    Parse parse;
    const auto take = [&parse](const OptionEntry& option, std::string_view name,
                               std::string_view value) -> Result<Parsing> {
        if (option.value == ValueKind::None) {
            return setFlag(option.id, parse);
        }
        if (!setValue(option.id, value, parse)) {
            return invalidValue(name, value, option.legal());
        }
        return Parsing::GoOn;
    };
    if (Result<void> read = readCommandLine(Commands::Generate, arguments, take); !read) {
        return read.failure();
    }
    if (parse.options.action == GenerateAction::ShowHelp || parse.options.action == GenerateAction::ShowVersion) {
        return parse.options;
    }
    return finished(std::move(parse));
}

}  // namespace quorvel::cli
