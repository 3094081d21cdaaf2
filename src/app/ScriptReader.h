// Reads the commands of an input script's text one at a time, so that a long
// script is never held as commands: only its text and the command at hand.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "app/InputScript.h"

namespace app {

class ScriptReader {
public:
    // A longer move line comes as several moves of its line, in order.
    static constexpr std::size_t maxMovePositions = 1024;

    // `text` must outlive the reader.
    explicit ScriptReader(std::string_view text);

    // The next command, or nothing at the end of the script; throws
    // ScriptError (`script:LINE: message`) at a bad line.
    std::optional<ScriptCommand> next();

private:
    struct Line {
        int number = 0;
        std::string_view text;  // without its comment
    };

    std::optional<Line> nextLine();
    ScriptCommand touchGroup(const Line& first);
    ScriptCommand movePart();

    std::string_view text_;
    std::size_t offset_ = 0;
    int lineNumber_ = 0;
    // The positions of a move line not read yet.
    std::string_view moveRest_;
    int moveLine_ = 0;
    std::unordered_set<int> groupFingers_;
};

}  // namespace app
