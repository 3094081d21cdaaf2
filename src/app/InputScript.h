// The input script of a headless run, parsed into commands that remember their line.
// The runner plays them frame by frame; this file only reads and checks the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

// A bad script; what() reads `script:LINE: message`, or `script: message` when the
// script could not be read at all.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, std::string_view message);
    explicit ScriptError(std::string_view message);

    int line() const { return errorLine; }  // 0 when no line is at fault

private:
    int errorLine = 0;
};

// The screen point where the centre of a board cell is drawn.
struct CellPosition {
    int x = 0;
    int y = 0;
    bool operator==(const CellPosition&) const = default;
};

// A screen pixel, x to the right and y up from the bottom-left corner.
struct PixelPosition {
    double x = 0;
    double y = 0;
    bool operator==(const PixelPosition&) const = default;
};

using ScriptPosition = std::variant<CellPosition, PixelPosition>;

struct WaitCommand {
    std::int64_t nanoseconds = 0;

    double seconds() const { return static_cast<double>(nanoseconds) / 1e9; }
    // round(seconds x fps), a half rounding up.
    std::int64_t framesFor(int fps) const;
    bool operator==(const WaitCommand&) const = default;
};

struct FramesCommand {
    long count = 0;
    bool operator==(const FramesCommand&) const = default;
};

struct PressCommand {
    ScriptPosition position;
    bool operator==(const PressCommand&) const = default;
};

struct MoveCommand {
    std::vector<ScriptPosition> positions;  // at least one
    bool operator==(const MoveCommand&) const = default;
};

struct ReleaseCommand {
    bool operator==(const ReleaseCommand&) const = default;
};

struct ClickCommand {
    std::string buttonName;
    bool operator==(const ClickCommand&) const = default;
};

// key is one of A-Z, Space, Escape, Left, Right, Up, Down, spelled so.
struct KeyCommand {
    std::string key;
    bool down = false;
    bool operator==(const KeyCommand&) const = default;
};

// axis is one of "Horizontal", "Mouse X", "Mouse Y".
struct AxisCommand {
    std::string axis;
    double value = 0;
    bool operator==(const AxisCommand&) const = default;
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchSample {
    TouchPhase phase = TouchPhase::Began;
    ScriptPosition position;
    int fingerId = 0;
    bool operator==(const TouchSample&) const = default;
};

// Touch lines in a row: all their samples go into one frame.
struct TouchCommand {
    std::vector<TouchSample> samples;
    bool operator==(const TouchCommand&) const = default;
};

struct QuitCommand {
    bool operator==(const QuitCommand&) const = default;
};

using ScriptAction =
    std::variant<WaitCommand, FramesCommand, PressCommand, MoveCommand, ReleaseCommand,
                 ClickCommand, KeyCommand, AxisCommand, TouchCommand, QuitCommand>;

struct ScriptCommand {
    int line = 0;  // 1-based; a touch group has the line of its first touch
    ScriptAction action;
    bool operator==(const ScriptCommand&) const = default;
};

// A script's text, checked whole when it is read; ScriptReader gives its
// commands in order. Rules beyond one command per line:
// - words are separated by spaces or tabs; `#` starts a comment to the end of the line;
//   comment and blank lines are skipped and do not end a group of touch lines;
// - `axis NAME VALUE`: VALUE is the last word and NAME the words before it joined by
//   one space, so `axis Mouse X 0.5` and `axis "Mouse X" 0.5` both name "Mouse X";
// - `click NAME`: NAME is every word after `click` joined by one space (quotes allowed);
// - `wait SECONDS` takes a plain decimal (at most 9 decimals) and is kept exactly, so
//   that round(SECONDS x fps) does not suffer from binary fractions; halves round up;
// - cells `X,Y` are whole numbers from 0; pixels `@X,Y` may be fractional or negative;
// - a finger may appear only once in a touch group; `frames 0` separates two groups.
// Only the text is kept, so a script costs its size and little more.
class InputScript {
public:
    // The most a script may hold: far beyond any journey, short of filling the memory.
    static constexpr std::size_t maxFileSize = std::size_t{64} << 20;

    // Both throw ScriptError at the first bad line.
    static InputScript parse(std::string_view text);
    // Reads and parses the file at path; "-" reads standard input.
    static InputScript load(const std::string& path);

    // The text the commands are read from (by a ScriptReader).
    std::string_view text() const { return text_; }
    // Every command at once (a long move line in parts), for small scripts.
    std::vector<ScriptCommand> commands() const;

    // The error a runner reports when a click names a button that is not active.
    static std::string noActiveButtonMessage(int line, std::string_view name);

private:
    explicit InputScript(std::string text);

    std::string text_;
};

}  // namespace app
