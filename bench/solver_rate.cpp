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
#include "support/CorridorLevel.h"

namespace {

using levels::State;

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

// Three rounds of `round` (which stores positions and says how many): the
// minimum, median and maximum rate.
void measureRounds(benchmark::State& state, const std::function<std::size_t()>& round) {
    for (auto _ : state) {
        std::vector<double> rates;
        for (int i = 0; i < 3; ++i) {
            std::size_t states = 0;
            const double seconds = secondsOf([&] { states = round(); });
            rates.push_back(static_cast<double>(states) / seconds);
        }
        std::sort(rates.begin(), rates.end());
        state.counters["min_Mps"] = rates.front() / 1e6;
        state.counters["median_Mps"] = rates[rates.size() / 2] / 1e6;
        state.counters["max_Mps"] = rates.back() / 1e6;
    }
}

// Table sizes from a quarter of a million to eight million positions.
void tableSizes(benchmark::internal::Benchmark* bench) {
    for (const long size : {250'000L, 1'000'000L, 2'000'000L, 4'000'000L, 8'000'000L}) {
        bench->Arg(size);
    }
    bench->Iterations(1)->Unit(benchmark::kSecond);
}

levels::Level corridor() {
    return levels::LevelReader::parse(support::corridorLevel, "corridor.level");
}

void SolverRate(benchmark::State& state) {
    const levels::Level level = corridor();
    const auto limit = static_cast<std::size_t>(state.range(0));
    measureRounds(state, [&] {
        const std::size_t states = levels::Solver(limit).solve(level).states;
        if (states != limit) state.SkipWithError("the search ended before its limit");
        return states;
    });
}
BENCHMARK(SolverRate)->Apply(tableSizes);

// The peer: the same positions, one insert each into a std::unordered_set.
void UnorderedSetRate(benchmark::State& state) {
    const levels::Level level = corridor();
    const levels::SearchSpace space(level);
    const auto limit = static_cast<std::size_t>(state.range(0));
    measureRounds(state, [&] {
        std::unordered_set<State, StateHash> seen{space.start()};
        std::vector<State> queue{space.start()};
        for (std::size_t head = 0; head < queue.size() && seen.size() < limit; ++head) {
            // A copy: pushing onto the queue may move the position being expanded.
            const State current = queue[head];
            space.forEachMove(current, [&](const State& next, int, levels::Side) {
                if (seen.size() < limit && seen.insert(next).second) queue.push_back(next);
            });
        }
        return seen.size();
    });
}
BENCHMARK(UnorderedSetRate)->Apply(tableSizes);

}  // namespace
