// Where each part of a level was read (line and column), so that the checks that
// need the whole file can still point at the word they are about.
#pragma once

#include <vector>

namespace levels {

struct SourceMap {
    struct Where {
        int line = 0;
        int column = 0;
    };

    std::vector<Where> holes;
    Where exitCell;
    std::vector<Where> exitLeft;
    std::vector<std::vector<Where>> snakeCells;
    std::vector<Where> pieces;
    std::vector<Where> placements;
    Where end;
};

}  // namespace levels
