// One step of a solution: which snake moves (its index in the level and its
// variant) and the cell its head enters.
#pragma once

#include "levels/Cell.h"

namespace levels {

struct SolveStep {
    int snake = 0;
    int variant = 1;
    Cell cell;

    friend bool operator==(const SolveStep&, const SolveStep&) = default;
};

}  // namespace levels
