// The hint search's cost in the frame that asks: a shortest solution from the
// hardest starts of the pack, a search that runs into the frame's state
// budget and is handed off the frame loop (the most a frame ever spends), and
// a position that once needed the worker.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "levels/LevelReader.h"
#include "levels/Solver.h"
#include "play/HintGiver.h"
#include "support/CorridorLevel.h"

namespace {

levels::Level packLevel(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/levels/%03d.level", number);
    return levels::LevelReader::readFile(SNAKEGRID_SOURCE_DIR + std::string(name));
}

void HintFromHardestStart(benchmark::State& state) {
    const levels::Level level = packLevel(static_cast<int>(state.range(0)));
    const levels::Solver solver(HintGiver::frameStateBudget);
    for (auto _ : state) {
        const levels::SolveResult result = solver.solve(level);
        if (!result.solved()) state.SkipWithError("not solved within the frame budget");
        benchmark::DoNotOptimize(result.steps.data());
    }
}
BENCHMARK(HintFromHardestStart)->Arg(118)->Arg(184)->Arg(177)->Unit(benchmark::kMillisecond);

// The corridor level: the plain search stores positions up to any budget.
// This is the most the frame spends on a search before it hands it off.

void HintGivingUpAtTheFrameBudget(benchmark::State& state) {
    const levels::Level level =
        levels::LevelReader::parse(support::corridorLevel, "corridor.level");
    const levels::Solver solver(HintGiver::frameStateBudget);
    for (auto _ : state) {
        const levels::SolveResult result = solver.solve(level);
        if (result.outcome != levels::SolveResult::Outcome::GaveUp) {
            state.SkipWithError("expected the search to need more than the budget");
        }
    }
}
BENCHMARK(HintGivingUpAtTheFrameBudget)->Unit(benchmark::kMillisecond);

// The old level 181 after its first hinted step (about 220 000 positions with
// the plain head-distance estimate, a few thousand with the own-body one), kept
// as a test fixture so that a rebuilt pack does not change what is measured.
void HintOffTheFrameLoop(benchmark::State& state) {
    const levels::Level level = levels::LevelReader::readFile(
        SNAKEGRID_SOURCE_DIR + std::string("/tests/data/long-par-level.level"));
    for (auto _ : state) benchmark::DoNotOptimize(levels::Solver().solve(level).par);
}
BENCHMARK(HintOffTheFrameLoop)->Unit(benchmark::kMillisecond);

}  // namespace
