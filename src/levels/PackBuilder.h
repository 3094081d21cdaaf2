// Builds the level pack: three hand-made tutorial levels, then generated levels
// along the difficulty curve, each unlike every level before it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "levels/GeneratedLevel.h"
#include "levels/GeneratorOptions.h"
#include "levels/LevelPack.h"

namespace levels {

class PackBuilder {
public:
    static constexpr int tutorialLevels = 3;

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
    struct Made {
        GeneratedLevel level;
        int round = 0;
    };

    // The first seed round from `round` on that gives level `number` a level.
    static Made make(int number, int round);
    static GeneratedLevel tutorial(int number);
};

}  // namespace levels
