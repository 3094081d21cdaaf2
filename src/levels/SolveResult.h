// What the solver found: a shortest solution (or, where said, just a winning
// one), proof that there is none, or that it stopped at its state limit; with
// the number of positions it stored.
#pragma once

#include <cstddef>
#include <vector>

#include "levels/SolveStep.h"

namespace levels {

struct SolveResult {
    enum class Outcome { Solved, Unsolvable, GaveUp };

    Outcome outcome = Outcome::Unsolvable;
    int par = 0;
    std::vector<SolveStep> steps;
    std::size_t states = 0;
    // False for a win found by a search that did not look for the fewest steps.
    bool shortest = true;

    bool solved() const { return outcome == Outcome::Solved; }
};

}  // namespace levels
