// Builds the level pack: three hand-made tutorial levels, then generated levels
// along the difficulty curve, each unlike every level before it, ordered by
// measured difficulty within each run on the same board.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "levels/GeneratedLevel.h"
#include "levels/GeneratorOptions.h"
#include "levels/LevelPack.h"
#include "levels/LevelStats.h"
#include "levels/RepeatFinder.h"

namespace levels {

class PackBuilder {
public:
    static constexpr int tutorialLevels = 3;
    // From these levels on: a detour of at least 1, a losing step along the
    // shortest solution, and at least 30 % of ten-step random walks lost.
    static constexpr int firstWithDetour = 15;
    static constexpr int firstWithTrap = 51;
    static constexpr int firstLosingAtRandom = 101;

    // Levels 1..last in order. Levels are generated on `threads` threads at once;
    // the result does not depend on how many. Throws std::runtime_error when a
    // level cannot be made.
    static std::vector<GeneratedLevel> build(int last, int threads);
    // Writes levels first..last of `pack` as FOLDER/NNN.level, one log line each.
    static void write(const std::vector<GeneratedLevel>& pack, const std::string& folder, int first,
                      int last, std::ostream& log);

    static GeneratorOptions optionsFor(int number);
    static std::string titleFor(int number);

private:
    friend class PackOrderTest;

    struct Made {
        GeneratedLevel level;
        // The curve position and seed round it was made for.
        int number = 0;
        int round = 0;
        LevelStats stats;
    };

    static std::vector<Made> makeAll(int end, int threads);
    static std::pair<int, int> runOf(int number);
    static void orderRun(std::vector<Made>& made, int first, int last, RepeatFinder& repeats);

    // The first seed round from `round` on that gives level `number` a level.
    static Made make(int number, int round);
    static GeneratedLevel tutorial(int number);
    static bool meetsPackGoals(int number, const LevelStats& stats);
};

}  // namespace levels
