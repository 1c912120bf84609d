#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "engine/generator.h"
#include "engine/output_text.h"
#include "engine/random_source.h"
#include "engine/ruled_composer.h"
#include "engine/settings.h"
#include "tests/engine/index_census.h"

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
