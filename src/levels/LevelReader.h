// Reads level files: from text already in memory or from a file on disk.
// Every broken rule is a LevelError naming the file, line and column.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "levels/Level.h"

namespace levels {

class LevelReader {
public:
    // A level is a few hundred bytes; anything past this is not a level.
    static constexpr std::size_t maxFileSize = std::size_t{1} << 20;

    static Level parse(std::string_view text, std::string fileName);
    // A missing or unreadable file, or one that is not a regular file, raises
    // "PATH: cannot read: reason"; one over maxFileSize "PATH: too large (...)".
    static Level readFile(const std::string& path);
};

}  // namespace levels
