// The solved start of every level content met in this run: a level's par is
// worked out once, and a restart or a second visit finds it here at once.
#pragma once

#include <cstddef>

#include "levels/Level.h"
#include "levels/SolveResult.h"

class ParCache {
public:
    // Kept levels at most; a run that meets more starts afresh.
    static constexpr std::size_t capacity = 1024;

    static const levels::SolveResult* find(const levels::Level& level);
    static void keep(const levels::Level& level, const levels::SolveResult& result);
    static void clear();
};
