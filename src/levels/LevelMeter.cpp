/*
 * Solves a level first and stops there if that fails; a solved level then gets its detour, the
 * snakes that can leave at once and the figures of its position space. One Oracle tells whether a
 * position is lost for the random walks, the first moves and the moves along the solution, so
 * these figures rest on the same method. It reads the answer off a complete graph when the limit
 * allows one and falls back to bounded searches otherwise. Its count of undecided answers grows
 * through these steps and is read last.
 */
#include "levels/LevelMeter.h"

#include <memory>

#include "levels/LossProver.h"
#include "levels/PositionGraph.h"
#include "levels/Random.h"
#include "levels/Solver.h"

namespace levels {

namespace {

// The walks are seeded alike for every level, so the figure is the same on each run.
constexpr std::uint64_t walkSeed = 0x5EED;
// Searches from one position in a space too large to walk whole stop here.
constexpr std::size_t proofLimit = 20'000;

double shareOf(std::size_t part, std::size_t whole) {
    // An empty whole gives 0 instead of a division by zero; 30 of 200 gives 0.15.
    return whole == 0 ? 0 : static_cast<double>(part) / static_cast<double>(whole);
}

std::vector<State> nextOf(const SearchSpace& space, const State& state) {
    std::vector<State> next;
    // A won position has no next ones, so walks end there and no losing moves are counted from it.
    if (space.won(state)) return next;
    space.forEachMove(state, [&](const State& after, int, Side) { next.push_back(after); });
    return next;
}

// The position a solution step leads to from `state`.
State afterStep(const SearchSpace& space, const State& state, const SolveStep& step) {
    State result = state;
    space.forEachMove(state, [&](const State& next, int snake, Side side) {
        // A step names the snake and the cell its head enters, so a move matches when the head's
        // neighbour on the move's side is that cell. Without a match the state comes back
        // unchanged.
        if (snake == step.snake && neighbour(space.headOf(state, snake), side) == step.cell) {
            result = next;
        }
    });
    return result;
}

int snakesOutAtOnce(const SearchSpace& space) {
    int out = 0;
    // The first moves are gone through once per snake, so a snake with several ways out still
    // counts once.
    for (int snake = 0; snake < space.snakeCount(); ++snake) {
        bool leaves = false;
        space.forEachMove(space.start(), [&](const State& next, int mover, Side) {
            leaves = leaves ||
                     (mover == snake && SearchSpace::status(next[snake]) != SearchSpace::onBoard);
        });
        out += leaves ? 1 : 0;
    }
    return out;
}

// Whether positions are lost: read off the whole graph when it was walked,
// proved by searches from the position otherwise.
class Oracle {
public:
    Oracle(const Level& level, const SearchSpace& space, std::size_t positionLimit)
        : graph(std::make_unique<PositionGraph>(level, positionLimit)),
          prover(level, space, proofLimit) {
        // An unfinished graph is dropped, and the null pointer is what sends lost() to the prover
        // and makes complete() false.
        if (!graph->complete()) graph.reset();
    }

    bool complete() const { return graph != nullptr; }
    const PositionGraph* whole() const { return graph.get(); }

    // Undecided positions count as not lost, and are counted.
    bool lost(const State& state) {
        if (graph) return !graph->winnable(graph->indexOf(state));
        const std::optional<bool> answer = prover.lost(state);
        // This counts answers, not distinct positions: one that stays undecided adds to the count
        // each time it is asked about.
        undecided += answer ? 0 : 1;
        return answer.value_or(false);
    }

    int losingAmong(const std::vector<State>& next) {
        int losing = 0;
        for (const State& state : next) losing += lost(state) ? 1 : 0;
        return losing;
    }

    int undecided = 0;

private:
    std::unique_ptr<PositionGraph> graph;
    LossProver prover;
};

double randomLostShare(const SearchSpace& space, Oracle& oracle) {
    Random random(walkSeed);
    std::size_t lost = 0;
    for (int walk = 0; walk < LevelMeter::randomWalks; ++walk) {
        State at = space.start();
        for (int step = 0; step < LevelMeter::randomWalkSteps; ++step) {
            const std::vector<State> next = nextOf(space, at);
            // A walk may end before its last step, at a won position or one without moves; the
            // draw below needs a list that is not empty.
            if (next.empty()) break;
            at = next[static_cast<std::size_t>(random.below(static_cast<int>(next.size())))];
        }
        lost += oracle.lost(at) ? 1 : 0;
    }
    return shareOf(lost, LevelMeter::randomWalks);
}

}  // namespace

LevelMeter::LevelMeter(std::size_t positionLimit) : positionLimit(positionLimit) {}

LevelStats LevelMeter::measure(const Level& level) const {
    LevelStats stats;
    stats.snakes = static_cast<int>(level.snakes.size());
    const SolveResult solution = Solver().solve(level);
    // An unsolved level returns with only its snake count set; all other figures keep their
    // defaults.
    if (!solution.solved()) return stats;
    stats.solved = true;
    stats.par = solution.par;
    stats.detour = detourOf(level, solution.par);
    stats.snakesOutAtOnce = snakesOutAtOnce(SearchSpace(level));
    measureSpace(level, solution, stats);
    return stats;
}

void LevelMeter::measureSpace(const Level& level, const SolveResult& solution,
                              LevelStats& stats) const {
    const SearchSpace space(level);
    Oracle oracle(level, space, positionLimit);
    stats.complete = oracle.complete();
    stats.positions = stats.complete ? oracle.whole()->size() : positionLimit;
    if (const PositionGraph* graph = oracle.whole()) {
        std::size_t lost = 0;
        // The lost share needs each reachable position judged, so it is taken from a complete
        // graph only.
        for (std::uint32_t i = 0; i < graph->size(); ++i) lost += graph->winnable(i) ? 0 : 1;
        stats.lostShare = shareOf(lost, graph->size());
    }
    stats.randomLostShare = randomLostShare(space, oracle);
    stats.losingFirstMoves = oracle.losingAmong(nextOf(space, space.start()));
    State state = space.start();
    std::size_t forced = 0;
    for (const SolveStep& step : solution.steps) {
        const std::vector<State> next = nextOf(space, state);
        const int losing = oracle.losingAmong(next);
        stats.losingMovesOnSolution += losing;
        // With 4 moves of which 3 lose, 4 - 3 == 1 and the position is forced. An undecided move
        // counts as a way out, so it can keep a position from being forced.
        forced += static_cast<int>(next.size()) - losing == 1 ? 1 : 0;
        // The step is taken last, because the moves above are those of the position before it.
        state = afterStep(space, state, step);
    }
    stats.forcedShare = shareOf(forced, solution.steps.size());
    stats.undecided = oracle.undecided;
}

int LevelMeter::detourOf(const Level& level, int par) {
    int alone = 0;
    for (std::size_t snake = 0; snake < level.snakes.size(); ++snake) {
        const int steps = soloPar(level, snake);
        // Without a par for each snake there is no sum to compare with, so the detour is 0.
        // Otherwise a par of 12 with solo pars 3 and 4 gives 12 - 7 = 5.
        if (steps < 0) return 0;
        alone += steps;
    }
    return par - alone;
}

int LevelMeter::soloPar(const Level& level, std::size_t snake) {
    // The copy keeps the board, holes and exit, so only the other snakes are missing.
    Level alone = level;
    alone.snakes = {level.snakes.at(snake)};
    const SolveResult result = Solver().solve(alone);
    return result.solved() ? result.par : -1;
}

}  // namespace levels
