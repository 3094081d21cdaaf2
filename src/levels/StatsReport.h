// Prints measured levels for `snakegrid-levels stats`: one line per level, then
// optionally one line per band of consecutive levels with their means.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "levels/LevelStats.h"

namespace levels {

class StatsReport {
public:
    struct Entry {
        std::string label;
        LevelStats stats;
    };

    static void writeLevel(std::ostream& out, const Entry& entry);
    // Means over each run of `size` levels; the last band may be shorter.
    static void writeBands(std::ostream& out, const std::vector<Entry>& entries, int size);
};

}  // namespace levels
