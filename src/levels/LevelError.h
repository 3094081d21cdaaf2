// The error a level file raises: "FILE:LINE:COL: text", or "FILE: text" for a
// file that cannot be read (line and column are 0 then).
#pragma once

#include <stdexcept>
#include <string>

namespace levels {

class LevelError : public std::runtime_error {
public:
    LevelError(std::string file, int line, int column, const std::string& text);
    LevelError(std::string file, const std::string& text);

    std::string file;
    int line = 0;
    int column = 0;
};

}  // namespace levels
