#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/generator.h"
#include "engine/output_text.h"
#include "engine/settings.h"
#include "tests/engine/index_census.h"

namespace {

struct Variant {
    const char* name;
    GenerationMode mode;
    KeySet keySet;
    CaseOption caseOption;
};

constexpr Variant Variants[] = {
    {"SimpleNumbers", GenerationMode::Simple, KeySet::NumbersOnly, CaseOption::NotCaseSensitive},
    {"SimpleLetters", GenerationMode::Simple, KeySet::LettersOnly, CaseOption::NotCaseSensitive},
    {"SimpleLettersCase", GenerationMode::Simple, KeySet::LettersOnly, CaseOption::CaseSensitive},
    {"SimpleNumbersLetters", GenerationMode::Simple, KeySet::NumbersAndLetters, CaseOption::NotCaseSensitive},
    {"SimpleNumbersLettersCase", GenerationMode::Simple, KeySet::NumbersAndLetters, CaseOption::CaseSensitive},
    {"SimpleAllKeyboard", GenerationMode::Simple, KeySet::AllKeyboard, CaseOption::NotCaseSensitive},
    {"SimpleAllKeyboardCase", GenerationMode::Simple, KeySet::AllKeyboard, CaseOption::CaseSensitive},
    {"AdvancedNumbers", GenerationMode::Advanced, KeySet::NumbersOnly, CaseOption::NotCaseSensitive},
    {"AdvancedLetters", GenerationMode::Advanced, KeySet::LettersOnly, CaseOption::NotCaseSensitive},
    {"AdvancedLettersCase", GenerationMode::Advanced, KeySet::LettersOnly, CaseOption::CaseSensitive},
    {"AdvancedNumbersLetters", GenerationMode::Advanced, KeySet::NumbersAndLetters, CaseOption::NotCaseSensitive},
    {"AdvancedNumbersLettersCase", GenerationMode::Advanced, KeySet::NumbersAndLetters, CaseOption::CaseSensitive},
    {"AdvancedAllKeyboard", GenerationMode::Advanced, KeySet::AllKeyboard, CaseOption::NotCaseSensitive},
    {"AdvancedAllKeyboardCase", GenerationMode::Advanced, KeySet::AllKeyboard, CaseOption::CaseSensitive},
};

// One generation at the largest settings: 60 passwords of 34 characters.
void largestGeneration(benchmark::State& state, Variant variant, RandomMethod method) {
    const GeneratorSettings settings{variant.mode, variant.keySet, MaxLength, variant.caseOption, MaxQuantity, method};
    std::uint32_t tick = 0;
    for (auto _ : state) {
        generatePasswords(settings, tick++);
        benchmark::DoNotOptimize(OutputText);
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
    for (const Variant& variant : Variants) {
        for (const auto& [methodName, method] : {std::pair{"Lcg", RandomMethod::Lcg}, std::pair{"BitShift", RandomMethod::BitShift}}) {
            benchmark::RegisterBenchmark((std::string("Generation/") + variant.name + "/" + methodName).c_str(),
                                         largestGeneration, variant, method)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::RegisterBenchmark("EveryRandomValue/SimpleNumbersCensus", everyRandomValue)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
}

}  // namespace

int main(int argc, char** argv) {
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
