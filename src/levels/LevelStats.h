// What makes a level hard, measured: its par and detour, how much of its position
// space is lost, and the traps along and around its shortest solution.
#pragma once

#include <cstddef>

namespace levels {

struct LevelStats {
    bool solved = false;
    int par = 0;
    // Par minus the sum of each snake's par alone on the board (the other snakes
    // taken off): the steps spent waiting, making room and going round.
    int detour = 0;
    int snakes = 0;
    // Whether the whole position space was walked; when it was larger than the
    // limit, `positions` is the limit and `lostShare` stays 0, and the figures
    // below count a position lost only where a search from it proved it.
    bool complete = false;
    std::size_t positions = 0;
    // Share of the reachable positions from which the level can no longer be won.
    double lostShare = 0;
    // Positions the figures below looked at that were neither proved lost nor won.
    int undecided = 0;
    // Share of lost positions among those reached by random walks of ten steps.
    double randomLostShare = 0;
    // Steps that lose, summed over the positions of the shortest solution.
    int losingMovesOnSolution = 0;
    // Share of the solution's positions where only one step keeps the level winnable.
    double forcedShare = 0;
    int losingFirstMoves = 0;
    // Snakes whose first step can take them off the board.
    int snakesOutAtOnce = 0;

    // One figure to order levels by: par, detour, traps and lost shares together.
    double difficulty() const {
        const int traps = losingMovesOnSolution < 20 ? losingMovesOnSolution : 20;
        return par + 2.0 * detour + 0.5 * traps + 10 * lostShare + 10 * randomLostShare;
    }
};

}  // namespace levels
