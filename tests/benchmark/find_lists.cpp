// The lists of find_whole_command.py, written to standard output one password
// a line, made by the engine's own composer on all cores: a list of a
// hundred million takes seconds, where the reference model took hours.
//
//   quorvel_find_lists KIND COUNT
//
// Every list but `nofit` holds passwords that are each the first of its
// generation, from the ticks of find_benchmark.cpp's passwordsOf (1000, then
// tick * 2654435761 + 12345), so the same list every time:
//   simple, advanced     12 digits and letters of both cases, Simple or Advanced, Lcg
//   advanced-digits      12 digits, Advanced, Lcg
//   simple-lengths       digits and letters of both cases, Simple, of 8, 10, 12, 14 and 16
//                        characters in turn; every 16th made with BitShift, so that the
//                        search with Lcg finds most of them and not those
//   nofit                a double quote and a number: no combination makes them

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/composer_variants.h"
#include "engine/random_source.h"
#include "search/search.h"

namespace {

using namespace quorvel;

struct Kind {
    const char* name;
    engine::GenerationMode mode;
    engine::KeySet keys;
    bool severalLengths;
};

constexpr Kind Kinds[] = {
    {"simple", engine::GenerationMode::Simple, engine::KeySet::NumbersAndLetters, false},
    {"advanced", engine::GenerationMode::Advanced, engine::KeySet::NumbersAndLetters, false},
    {"advanced-digits", engine::GenerationMode::Advanced, engine::KeySet::NumbersOnly, false},
    {"simple-lengths", engine::GenerationMode::Simple, engine::KeySet::NumbersAndLetters, true},
};

constexpr std::int32_t SeveralLengths[] = {8, 10, 12, 14, 16};
constexpr std::uint64_t OtherMethodEvery = 16;

std::uint32_t tickAt(std::uint64_t at) {
    // tick(at + 1) = tick(at) * a + c, so tick(at) = 1000 * a^at + c * (a^at - 1) / (a - 1), by squaring.
    std::uint32_t multiplier = 2654435761u;
    std::uint32_t addend = 12345u;
    std::uint32_t tick = 1000u;
    for (std::uint64_t steps = at; steps > 0; steps >>= 1) {
        if ((steps & 1u) != 0) {
            tick = tick * multiplier + addend;
        }
        addend = addend * multiplier + addend;
        multiplier *= multiplier;
    }
    return tick;
}

std::string lineOf(const Kind* kind, std::uint64_t at) {
    if (kind == nullptr) {
        std::string line(1, '"');
        return line.append(std::to_string(1000000000u + at)).append(1, '\n');
    }
    const bool otherMethod = kind->severalLengths && at % OtherMethodEvery == OtherMethodEvery - 1;
    const std::int32_t length = kind->severalLengths ? SeveralLengths[at % std::size(SeveralLengths)] : 12;
    const engine::GeneratorSettings settings{kind->mode, kind->keys, length, engine::CaseOption::CaseSensitive, 1,
                                             otherMethod ? engine::RandomMethod::BitShift : engine::RandomMethod::Lcg};
    const search::SearchCombination combination{settings.method, engine::selectComposer(settings), length};
    return search::passwordFrom(combination, engine::seedFromTickCount(tickAt(at))) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const Kind* kind = nullptr;
    bool known = argc == 3 && std::strcmp(argv[1], "nofit") == 0;
    for (const Kind& each : Kinds) {
        if (argc == 3 && std::strcmp(argv[1], each.name) == 0) {
            kind = &each;
            known = true;
        }
    }
    if (!known) {
        std::fprintf(stderr, "usage: quorvel_find_lists simple|advanced|advanced-digits|simple-lengths|nofit COUNT\n");
        return 2;
    }
    const std::uint64_t count = std::strtoull(argv[2], nullptr, 10);
    constexpr std::uint64_t PerBlock = std::uint64_t{1} << 16;
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    // A round of blocks, one a thread, made side by side and written in order.
    std::vector<std::string> blocks(threads);
    for (std::uint64_t first = 0; first < count; first += PerBlock * threads) {
        std::vector<std::thread> workers;
        for (unsigned thread = 0; thread < threads; ++thread) {
            workers.emplace_back([&, thread] {
                blocks[thread].clear();
                const std::uint64_t begin = first + thread * PerBlock;
                for (std::uint64_t at = begin; at < std::min(count, begin + PerBlock); ++at) {
                    blocks[thread] += lineOf(kind, at);
                }
            });
        }
        for (std::thread& worker : workers) {
            worker.join();
        }
        for (const std::string& block : blocks) {
            if (std::fwrite(block.data(), 1, block.size(), stdout) != block.size()) {
                std::perror("quorvel_find_lists");
                return 1;
            }
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
