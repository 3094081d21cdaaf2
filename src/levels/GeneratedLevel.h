// A level the generator accepted, with what was measured on it: its solution,
// its detour, its position space and the attempt that produced it.
#pragma once

#include "levels/Level.h"
#include "levels/SolveResult.h"
#include "levels/SpaceSummary.h"

namespace levels {

struct GeneratedLevel {
    Level level;
    SolveResult solution;
    SpaceSummary space;
    int detour = 0;
    int attempt = 0;
};

}  // namespace levels
