// Writes a Level as the canonical text of a level file; reading that text back
// gives the same Level. Throws std::invalid_argument for a title it cannot hold.
#pragma once

#include <string>

#include "levels/Level.h"

namespace levels {

class LevelWriter {
public:
    static std::string write(const Level& level);
};

}  // namespace levels
