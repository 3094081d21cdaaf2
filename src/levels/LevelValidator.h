// The rules of a level file that need the whole file: holes under listed cells,
// the exit on the board's edge, snakes clear of the exit cells.
#pragma once

#include <string>
#include <vector>

#include "levels/Level.h"
#include "levels/SourceMap.h"

namespace levels {

class LevelValidator {
public:
    LevelValidator(const Level& level, const SourceMap& where, const std::string& file);

    // Throws a LevelError for the problem that comes first in the file, if any.
    void check();

private:
    struct Problem {
        SourceMap::Where where;
        std::string text;
    };

    void checkNotHole(Cell cell, SourceMap::Where at, const std::string& context);
    void checkExit();
    void checkExitLeft();
    void checkSnakes();
    void checkExtras();

    const Level& level;
    const SourceMap& where;
    const std::string& file;
    std::vector<Problem> problems;
};

}  // namespace levels
