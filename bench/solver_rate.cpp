// The solver's rate (positions stored per second) as its table grows to 8
// million positions, beside a plain std::unordered_set filled with the same
// kind of positions by a breadth-first walk of the same level, on the same
// core. Three rounds each: the minimum, median and maximum rate, by the
// thread's processor time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "levels/LevelReader.h"
#include "levels/SearchSpace.h"
#include "levels/Solver.h"

namespace {

using levels::State;

// Two snakes face each other in a corridor and never pass; the three others
// roam a wide field, so the search stores positions up to any limit.
const char* endless = R"(snakegrid-level 1
size 8 11
exit 7,10 up
hole 1,1
hole 2,1
hole 3,1
hole 4,1
hole 5,1
hole 6,1
snake 1 3,0 2,0 1,0
snake 2 4,0 5,0 6,0
snake 3 0,3 0,4 0,5
snake 4 3,6 3,7 3,8
snake 5 6,3 6,4 6,5 6,6
)";

// A good mix of all the words, as the solver's own table uses.
struct StateHash {
    std::size_t operator()(const State& state) const {
        std::uint64_t hash = 0x9E3779B97F4A7C15ull;
        for (const std::uint64_t word : state) {
            hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
            hash ^= hash >> 31;
        }
        return hash;
    }
};

// The thread's own processor time: on a shared machine the time it waited for
// a core is not the work's.
double secondsOf(const std::function<void()>& work) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

void reportRounds(benchmark::State& state, std::vector<double> rates) {
    std::sort(rates.begin(), rates.end());
    state.counters["min_Mps"] = rates.front() / 1e6;
    state.counters["median_Mps"] = rates[rates.size() / 2] / 1e6;
    state.counters["max_Mps"] = rates.back() / 1e6;
}

void SolverRate(benchmark::State& state) {
    const levels::Level level = levels::LevelReader::parse(endless, "endless.level");
    const auto limit = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::vector<double> rates;
        for (int round = 0; round < 3; ++round) {
            std::size_t states = 0;
            const double seconds =
                secondsOf([&] { states = levels::Solver(limit).solve(level).states; });
            if (states != limit) state.SkipWithError("the search ended before its limit");
            rates.push_back(static_cast<double>(states) / seconds);
        }
        reportRounds(state, rates);
    }
}
BENCHMARK(SolverRate)
    ->Arg(250'000)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Arg(4'000'000)
    ->Arg(8'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The peer: the same positions, one insert each into a std::unordered_set.
void UnorderedSetRate(benchmark::State& state) {
    const levels::Level level = levels::LevelReader::parse(endless, "endless.level");
    const levels::SearchSpace space(level);
    const auto limit = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        std::vector<double> rates;
        for (int round = 0; round < 3; ++round) {
            std::unordered_set<State, StateHash> seen;
            std::vector<State> queue;
            const double seconds = secondsOf([&] {
                seen.insert(space.start());
                queue.push_back(space.start());
                for (std::size_t head = 0; head < queue.size() && seen.size() < limit; ++head) {
                    space.forEachMove(queue[head], [&](const State& next, int, levels::Side) {
                        if (seen.size() < limit && seen.insert(next).second) queue.push_back(next);
                    });
                }
            });
            rates.push_back(static_cast<double>(seen.size()) / seconds);
        }
        reportRounds(state, rates);
    }
}
BENCHMARK(UnorderedSetRate)
    ->Arg(250'000)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Arg(4'000'000)
    ->Arg(8'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
