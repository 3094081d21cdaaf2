// The hint's cost from the positions a player asks in: each position of the
// shortest solution of every pack level, and a fixed sample of positions
// reached by random steps from each start (ten per level), each searched
// afresh as the game searches (within the frame's budget, then off the frame
// loop), without the steps kept from earlier hints. Reports the median, the
// 99th and 99.9th percentile and the worst time, the positions over 16 and
// 100 ms, the searches that ran out, the hints past the search for a shortest
// win (any win found by the search that looks on) and the positions found lost; each
// position over 100 ms is named on the error stream.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "levels/HintSolver.h"
#include "levels/LevelPack.h"
#include "levels/LevelReader.h"
#include "levels/SearchSpace.h"
#include "levels/Solver.h"
#include "play/HintGiver.h"

namespace {

using levels::Level;
using levels::SearchSpace;
using levels::State;

Level packLevel(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "/levels/%03d.level", number);
    return levels::LevelReader::readFile(SNAKEGRID_SOURCE_DIR + std::string(name));
}

struct Position {
    int level = 0;
    Level board;
};

// Every position before a step of the solver's shortest solution.
void addSolutionPositions(int number, std::vector<Position>& out) {
    const Level level = packLevel(number);
    const SearchSpace space(level);
    const levels::SolveResult result = levels::Solver().solve(level);
    State state = space.start();
    for (const levels::SolveStep& step : result.steps) {
        out.push_back({number, space.levelAt(level, state)});
        State next = state;
        space.forEachMove(state, [&](const State& candidate, int snake, levels::Side side) {
            if (snake == step.snake && neighbour(space.headOf(state, snake), side) == step.cell) {
                next = candidate;
            }
        });
        state = next;
    }
}

// Positions after 1 to 40 random steps from the start, ten per level.
void addRandomPositions(int number, std::vector<Position>& out) {
    const Level level = packLevel(number);
    const SearchSpace space(level);
    std::mt19937_64 random(static_cast<std::uint64_t>(number));
    for (int sample = 0; sample < 10; ++sample) {
        State state = space.start();
        const int steps = std::uniform_int_distribution<int>(1, 40)(random);
        for (int step = 0; step < steps && !space.won(state); ++step) {
            std::vector<State> moves;
            space.forEachMove(state,
                              [&](const State& next, int, levels::Side) { moves.push_back(next); });
            if (moves.empty()) break;
            state = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
        }
        if (!space.won(state)) out.push_back({number, space.levelAt(level, state)});
    }
}

struct Figures {
    std::vector<double> seconds;
    double worst = 0;
    int worstLevel = 0;
    int gaveUp = 0;
    int notShortest = 0;
    int lost = 0;
    int over16 = 0;
    int over100 = 0;
};

// As the game asks: within the frame's budget, then off the frame loop.
levels::SolveResult hintFor(const Level& board) {
    levels::SolveResult result = levels::HintSolver(HintGiver::frameStateBudget).solve(board);
    if (result.outcome != levels::SolveResult::Outcome::GaveUp) return result;
    return levels::HintSolver(HintGiver::searchStateLimit,
                              levels::HintSolver::OutOfRoom::FindAnyWin,
                              levels::HintSolver::Estimate::Pairs)
        .solve(board);
}

const char* outcomeName(const levels::SolveResult& result) {
    switch (result.outcome) {
        case levels::SolveResult::Outcome::Solved:
            return "solved";
        case levels::SolveResult::Outcome::GaveUp:
            return "gave up";
        case levels::SolveResult::Outcome::Unsolvable:
            break;
    }
    return "lost";
}

Figures sweep(const std::vector<Position>& positions) {
    Figures figures;
    for (const Position& position : positions) {
        const auto start = std::chrono::steady_clock::now();
        const levels::SolveResult result = hintFor(position.board);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        figures.seconds.push_back(seconds);
        if (seconds > figures.worst) {
            figures.worst = seconds;
            figures.worstLevel = position.level;
        }
        figures.gaveUp += result.outcome == levels::SolveResult::Outcome::GaveUp ? 1 : 0;
        figures.notShortest += result.solved() && !result.shortest ? 1 : 0;
        figures.lost += result.outcome == levels::SolveResult::Outcome::Unsolvable ? 1 : 0;
        figures.over16 += seconds > 0.016 ? 1 : 0;
        figures.over100 += seconds > 0.1 ? 1 : 0;
        if (seconds > 0.1) {
            std::fprintf(stderr, "over 100 ms: level %d, %.0f ms, %zu positions, %s%s\n",
                         position.level, 1000 * seconds, result.states, outcomeName(result),
                         result.solved() && !result.shortest ? " (not shortest)" : "");
        }
    }
    std::sort(figures.seconds.begin(), figures.seconds.end());
    return figures;
}

void report(benchmark::State& state, const Figures& figures) {
    const std::size_t n = figures.seconds.size();
    const auto percentile = [&](double p) {
        return figures
            .seconds[std::min(n - 1, static_cast<std::size_t>(p * static_cast<double>(n)))];
    };
    state.counters["positions"] = static_cast<double>(n);
    state.counters["p50_ms"] = 1000 * percentile(0.5);
    state.counters["p99_ms"] = 1000 * percentile(0.99);
    state.counters["p999_ms"] = 1000 * percentile(0.999);
    state.counters["worst_ms"] = 1000 * figures.worst;
    state.counters["over16ms"] = figures.over16;
    state.counters["over100ms"] = figures.over100;
    state.counters["gave_up"] = figures.gaveUp;
    state.counters["not_shortest"] = figures.notShortest;
    state.counters["lost"] = figures.lost;
    state.SetLabel("worst on level " + std::to_string(figures.worstLevel));
}

void HintOnShortestSolutions(benchmark::State& state) {
    std::vector<Position> positions;
    for (int number = 1; number <= levels::LevelPack::size; ++number) {
        addSolutionPositions(number, positions);
    }
    for (auto _ : state) report(state, sweep(positions));
}
BENCHMARK(HintOnShortestSolutions)->Iterations(1)->Unit(benchmark::kSecond);

void HintOnRandomPositions(benchmark::State& state) {
    std::vector<Position> positions;
    for (int number = 1; number <= levels::LevelPack::size; ++number) {
        addRandomPositions(number, positions);
    }
    for (auto _ : state) report(state, sweep(positions));
}
BENCHMARK(HintOnRandomPositions)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
