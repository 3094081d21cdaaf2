// Reads level files: from text already in memory or from a file on disk.
// Every broken rule is a LevelError naming the file, line and column.
#pragma once

#include <string>
#include <string_view>

#include "levels/Level.h"

namespace levels {

class LevelReader {
public:
    static Level parse(std::string_view text, std::string fileName);
    // A missing or unreadable file raises "PATH: cannot read: reason".
    static Level readFile(const std::string& path);
};

}  // namespace levels
