#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "engine/chosen_composer.h"
#include "engine/generator.h"
#include "engine/output_text.h"
#include "engine/random_source.h"
#include "engine/ruled_composer.h"
#include "engine/settings.h"
#include "tests/engine/index_census.h"
#include "tests/engine/value_sources.h"

namespace quorvel::engine {
namespace {

// One generation at the largest settings: 60 passwords of 34 characters.
void largestGeneration(benchmark::State& state, const ComposerVariantEntry& variant, RandomMethod method) {
    const GeneratorSettings settings{variant.mode, variant.keySet, MaxLength, variant.caseOption, MaxQuantity, method};
    std::uint32_t tick = 0;
    for (auto _ : state) {
        generatePasswords(settings, tick++);
        benchmark::DoNotOptimize(OutputText);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MaxQuantity);  // passwords
}

// quorvel-cli's rules at the largest settings, digits and letters of both cases,
// with the random source's values: what redrawing costs beside the plain generation.
void largestRuledGeneration(benchmark::State& state, bool noLookalikes, bool everyClass) {
    const GeneratorSettings settings{GenerationMode::Simple, KeySet::NumbersAndLetters, MaxLength,
                                     CaseOption::CaseSensitive, MaxQuantity, RandomMethod::Lcg};
    CharacterRules rules{};
    rules.everyClass = everyClass;
    excludeCharacters(rules, noLookalikes ? Lookalikes : "");
    std::uint32_t tick = 0;
    for (auto _ : state) {
        seedRandomSource(tick++);
        RandomSourceFractions fractions{settings.method};
        benchmark::DoNotOptimize(generateRuledPasswords(settings, rules, fractionSourceOf(fractions), SIZE_MAX));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MaxQuantity);  // passwords
}

// quorvel-cli's chosen characters and minimum counts: the settings where a
// password takes longest, each a password an iteration from seeded values (the
// program's come from the system, a block at a time). "first" counts the making
// of the composer, and so of its tables, with its first password.
struct ChosenCase {
    const char* name;
    KeySet keySet;
    std::int32_t length;
    const char* chosen;  // null: the window's characters
    ClassCounts minimums;
};

CharacterRules rulesOf(const ChosenCase& chosenCase) {
    CharacterRules rules{};
    rules.everyClass = true;
    rules.minimums = chosenCase.minimums;
    if (chosenCase.chosen != nullptr) {
        chooseCharacters(rules, chosenCase.chosen);
    }
    return rules;
}

GeneratorSettings settingsOf(const ChosenCase& chosenCase) {
    return {GenerationMode::Simple, chosenCase.keySet, chosenCase.length, CaseOption::CaseSensitive, 1,
            RandomMethod::Lcg};
}

void chosenPasswords(benchmark::State& state, ChosenCase chosenCase, bool first) {
    const GeneratorSettings settings = settingsOf(chosenCase);
    const CharacterRules rules = rulesOf(chosenCase);
    ChosenComposer composer = chosenComposerOf(settings, rules);
    SeededValues values{1};
    std::string password(static_cast<std::size_t>(settings.length), ' ');
    for (auto _ : state) {
        if (first) {
            composer = chosenComposerOf(settings, rules);
        }
        benchmark::DoNotOptimize(composeChosenPassword(composer, valueSourceOf(values), password.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());  // passwords
    state.counters["values"] = benchmark::Counter(static_cast<double>(values.drawn) / state.iterations());
    state.counters["way"] = static_cast<double>(composer.way);  // 0 whole, 1 tight counts, 2 all counts
}

const ChosenCase ChosenCases[] = {
    {"all/30-symbols-of-34", KeySet::AllKeyboard, 34, nullptr, {0, 0, 0, 30}},
    {"all/1000-symbols-of-1024", KeySet::AllKeyboard, 1024, nullptr, {0, 0, 0, 1000}},
    {"all/256-of-each-class-of-1024", KeySet::AllKeyboard, 1024, nullptr, {256, 256, 256, 256}},
    {"all/every-class-500-symbols-of-1024", KeySet::AllKeyboard, 1024, nullptr, {0, 0, 0, 500}},
    {"chosen/three-rare-classes-of-1024", KeySet::AllKeyboard, 1024, "abcdefghijklmnopqrstuvwxyz1A!", {100, 0, 100, 100}},
    {"chosen/1000-of-one-of-1024", KeySet::AllKeyboard, 1024, "!abcdefghijklmnopqrstuvwxyz", {0, 0, 0, 1000}},
    {"chosen/site-16", KeySet::AllKeyboard, 16,
     "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%", {2, 0, 0, 1}},
    {"chosen/every-class-of-1024", KeySet::AllKeyboard, 1024, "a1B!", {0, 0, 0, 0}},
};

// Every r from 1 to 2147483647 through unitFraction and the SimpleNumbers window, on one thread.
void everyRandomValue(benchmark::State& state) {
    for (auto _ : state) {
        IndexCensus census = takeIndexCensus(1, 2147483647);
        benchmark::DoNotOptimize(census);
    }
    state.SetItemsProcessed(state.iterations() * 2147483647LL);
}

void registerBenchmarks() {
    for (const ComposerVariantEntry& variant : ComposerVariants) {
        const std::string name = "Generation/" + std::string(variant.modeName) + "/" + std::string(variant.keysName) +
                                 "/" + std::string(variant.caseName);
        for (const auto& [methodName, method] : {std::pair{"Lcg", RandomMethod::Lcg}, std::pair{"BitShift", RandomMethod::BitShift}}) {
            benchmark::RegisterBenchmark((name + "/" + methodName).c_str(), largestGeneration, variant, method)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (const auto& [name, noLookalikes, everyClass] :
         {std::tuple{"Ruled/none", false, false}, std::tuple{"Ruled/no-lookalikes", true, false},
          std::tuple{"Ruled/every-class", false, true}, std::tuple{"Ruled/no-lookalikes/every-class", true, true}}) {
        benchmark::RegisterBenchmark(name, largestRuledGeneration, noLookalikes, everyClass)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const ChosenCase& chosenCase : ChosenCases) {
        for (const bool first : {false, true}) {
            const std::string name = std::string("Chosen/") + chosenCase.name + (first ? "/first" : "");
            benchmark::RegisterBenchmark(name.c_str(), chosenPasswords, chosenCase, first)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RegisterBenchmark("EveryRandomValue/SimpleNumbersCensus", everyRandomValue)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
}

}  // namespace
}  // namespace quorvel::engine

int main(int argc, char** argv) {
    quorvel::engine::registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
