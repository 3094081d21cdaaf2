// Level tooling speed: solving the whole pack (total, positions per second and the
// five slowest levels in the label) and generating one mid-curve level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "levels/DifficultyCurve.h"
#include "levels/Generator.h"
#include "levels/LevelPack.h"
#include "levels/LevelReader.h"
#include "levels/Solver.h"

namespace {

using levels::Level;

// Element i holds level i + 1, because the files are read in number order from 001; slowestFive
// depends on this when it turns an index back into a level number.
std::vector<Level> loadPack() {
    std::vector<Level> pack;
    for (int number = 1; number <= levels::LevelPack::size; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "/levels/%03d.level", number);
        pack.push_back(levels::LevelReader::readFile(SNAKEGRID_SOURCE_DIR + std::string(name)));
    }
    return pack;
}

// Sorts indices instead of the times themselves, so the level number survives the sort. The times
// are sums over the whole run and are divided by iterations, which must not be zero: 0.012 s at
// index 117 over 4 iterations prints " 118=3.00ms".
std::string slowestFive(const std::vector<double>& seconds, double iterations) {
    std::vector<std::size_t> order(seconds.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return seconds[a] > seconds[b]; });
    std::string label = "slowest:";
    for (std::size_t i = 0; i < 5 && i < order.size(); ++i) {
        char entry[48];
        std::snprintf(entry, sizeof entry, " %03zu=%.2fms", order[i] + 1,
                      1000 * seconds[order[i]] / iterations);
        label += entry;
    }
    return label;
}

void SolvePack(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count; the pack is then read from disk once, outside the timed loop.
    static const std::vector<Level> pack = loadPack();
    std::vector<double> seconds(pack.size(), 0);
    double positions = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < pack.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const levels::SolveResult result = levels::Solver().solve(pack[i]);
            seconds[i] +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!result.solved()) state.SkipWithError("a pack level is not solved");
            positions += static_cast<double>(result.states);
        }
    }
    // kIsRate divides the sum by the elapsed time, which turns the count into positions per
    // second.
    state.counters["states"] = benchmark::Counter(positions, benchmark::Counter::kIsRate);
    state.counters["levels"] = static_cast<double>(pack.size());
    state.SetLabel(slowestFive(seconds, static_cast<double>(state.iterations())));
}
BENCHMARK(SolvePack)->Unit(benchmark::kMillisecond);

void GenerateMidCurveLevel(benchmark::State& state) {
    const levels::Generator generator(levels::DifficultyCurve::forDifficulty(5));
    // The seed grows with each iteration, so the time is an average over different levels, and it
    // restarts at 1 on each call, so runs cover the same sequence.
    std::uint64_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(generator.generate(seed++));
}
BENCHMARK(GenerateMidCurveLevel)->Unit(benchmark::kMillisecond);

}  // namespace
