/*
 * Reads the script text piece by piece and gives one checked command per call of next. nextLine
 * finds the next line that has words, ScriptLine splits off its command word, and actionOf picks a
 * reader for it from a table. Touch and move go their own way: touchGroup gathers several lines
 * into one command, while movePart may spread one line over several. Between calls the reader
 * keeps its offset, the line number and the unread rest of a move line. A bad line stops the
 * reading with a ScriptError that carries its number.
 */
#include "app/ScriptReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/NumberReader.h"
#include "engine/core/PrintableText.h"
#include "engine/input/Input.h"

namespace app {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
// The cap keeps the arithmetic in range: 1,000,000 s times 1,000,000,000 is 10^15 ns, well inside
// 64 bits.
constexpr std::int64_t maxWaitSeconds = 1'000'000;
constexpr std::size_t maxWaitDecimals = 9;
// The carriage return counts as a blank, so scripts with Windows line endings read the same as
// others.
constexpr std::string_view blanks = " \t\r\v\f";

// Built by appending: g++ 12 misreports `"\"" + std::string(...)` as an overlapping copy.
// Bytes that could not be printed are shown escaped.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result.append(engine::printableText(text));
    result += '"';
    return result;
}

// The first word of `rest`; `rest` keeps what follows it.
std::string_view takeWord(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(blanks);
    if (start == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(start);
    // When no blank follows, find_first_of gives npos, and min turns that into the length of the
    // rest, so the last word is taken whole.
    const std::size_t end = std::min(rest.find_first_of(blanks), rest.size());
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

// The words of `text` joined by one space.
std::string joined(std::string_view text) {
    std::string result;
    for (std::string_view word = takeWord(text); !word.empty(); word = takeWord(text)) {
        if (!result.empty()) result += ' ';
        result.append(word);
    }
    return result;
}

// One script line: its command word and the text of its arguments, cut into
// words only as they are read, so that a line of millions of words costs no
// more than its text.
struct ScriptLine {
    int number = 0;
    std::string_view text;
    std::string_view command;
    std::string_view arguments;

    ScriptLine(int lineNumber, std::string_view lineText)
        : number(lineNumber), text(lineText), arguments(lineText) {
        command = takeWord(arguments);
    }

    std::size_t argumentCount() const {
        std::size_t count = 0;
        for (std::string_view rest = arguments; !takeWord(rest).empty();) ++count;
        return count;
    }
    // Scans from the first argument on each call and gives an empty view past the last one.
    std::string_view argument(std::size_t index) const {
        std::string_view rest = arguments;
        std::string_view word = takeWord(rest);
        for (; index > 0; --index) word = takeWord(rest);
        return word;
    }
};

[[noreturn]] void fail(const ScriptLine& line, std::string_view message) {
    throw ScriptError(line.number, message);
}

// Readers call this first, so that they can then take the arguments up to min without testing for
// a missing one.
void expectArguments(const ScriptLine& line, std::size_t min, std::size_t max,
                     std::string_view usage) {
    const std::size_t count = line.argumentCount();
    if (count < min || count > max) {
        fail(line, "expected " + quoted(usage) + ", got " + quoted(joined(line.text)));
    }
}

// The whole text must be the number: in "12x" the x is left over, so nothing is returned.
// Infinities and NaN are refused as well, which keeps them out of positions and axis values.
template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = engine::readNumber(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> digitsOf(std::string_view text) {
    // Checking for digits first refuses a sign, so "-1" cannot pass as a number of seconds. The
    // unsigned char parameter keeps isdigit defined for bytes above 127.
    if (text.empty() || !std::all_of(text.begin(), text.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    return numberOf<std::int64_t>(text);
}

// A plain decimal such as "1", "0.25" or ".5", read exactly.
std::optional<std::int64_t> nanosecondsOf(std::string_view text) {
    // For "1.25" whole is "1" and decimals is "25", padded on the right to "250000000", which
    // makes 1,250,000,000 ns. Both ".5" and "1." are accepted, a lone "." is not. A second point
    // lands in decimals, where digitsOf refuses it.
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, point);
    std::string decimals(text.substr(std::min(point + 1, text.size())));
    // Too many decimals must be refused before the resize below, which would cut them off
    // unnoticed.
    if ((whole.empty() && decimals.empty()) || decimals.size() > maxWaitDecimals) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> seconds = whole.empty() ? 0 : digitsOf(whole);
    decimals.resize(maxWaitDecimals, '0');
    const std::optional<std::int64_t> fraction = digitsOf(decimals);
    // Bounding the seconds first keeps the product below from overflowing. The test after it
    // catches a fraction on top of the maximum, as in "1000000.5".
    if (!seconds || !fraction || *seconds > maxWaitSeconds) return std::nullopt;
    const std::int64_t nanoseconds = *seconds * nanosecondsPerSecond + *fraction;
    if (nanoseconds > maxWaitSeconds * nanosecondsPerSecond) return std::nullopt;
    return nanoseconds;
}

ScriptPosition positionOf(const ScriptLine& line, std::string_view text) {
    const bool pixel = text.starts_with('@');
    const std::string_view pair = text.substr(pixel ? 1 : 0);
    const std::size_t comma = pair.find(',');
    const std::string_view first = pair.substr(0, comma);
    // npos + 1 wraps round to 0, so without this test "5" would be read as the pair 5,5.
    const std::string_view second =
        comma == std::string_view::npos ? std::string_view() : pair.substr(comma + 1);
    if (pixel) {
        const auto x = numberOf<double>(first);
        const auto y = numberOf<double>(second);
        if (!x || !y) fail(line, "bad position " + quoted(text));
        return PixelPosition{*x, *y};
    }
    const auto x = numberOf<int>(first);
    const auto y = numberOf<int>(second);
    if (!x || !y) fail(line, "bad position " + quoted(text));
    if (*x < 0 || *y < 0) fail(line, "bad position " + quoted(text) + " (cells are 0 or more)");
    return CellPosition{*x, *y};
}

// A name that may be written in double quotes.
std::string nameOf(std::string_view words) {
    std::string name = joined(words);
    // The size test keeps a single quote mark from serving as both the opening and the closing
    // one. The words are joined before this, so a run of blanks inside the quotes has become one
    // space too.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
        name = name.substr(1, name.size() - 2);
    }
    return name;
}

bool isKeyName(std::string_view key) {
    return engine::keyFromName(key).has_value();
}

bool isAxisName(std::string_view axis) {
    return axis == "Horizontal" || axis == "Mouse X" || axis == "Mouse Y";
}

std::optional<TouchPhase> touchPhaseOf(std::string_view text) {
    static constexpr std::pair<std::string_view, TouchPhase> phases[] = {
        {"began", TouchPhase::Began},
        {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended},
        {"canceled", TouchPhase::Canceled}};
    for (const auto& [name, phase] : phases) {
        if (name == text) return phase;
    }
    return std::nullopt;
}

ScriptAction readWait(const ScriptLine& line) {
    expectArguments(line, 1, 1, "wait SECONDS");
    const std::optional<std::int64_t> nanoseconds = nanosecondsOf(line.argument(0));
    if (!nanoseconds) {
        fail(line, "bad duration " + quoted(line.argument(0)) + " (seconds from 0 to " +
                       std::to_string(maxWaitSeconds) + ", at most 9 decimals)");
    }
    return WaitCommand{*nanoseconds};
}

ScriptAction readFrames(const ScriptLine& line) {
    expectArguments(line, 1, 1, "frames N");
    const std::optional<long> count = numberOf<long>(line.argument(0));
    if (!count || *count < 0) fail(line, "bad frame count " + quoted(line.argument(0)));
    return FramesCommand{*count};
}

ScriptAction readPress(const ScriptLine& line) {
    expectArguments(line, 1, 1, "press POS");
    return PressCommand{positionOf(line, line.argument(0))};
}

ScriptAction readRelease(const ScriptLine& line) {
    expectArguments(line, 0, 0, "release");
    return ReleaseCommand{};
}

ScriptAction readClick(const ScriptLine& line) {
    expectArguments(line, 1, std::string_view::npos, "click NAME");
    const std::string name = nameOf(line.arguments);
    // A pair of quotes with nothing between them passes the word count but leaves an empty name.
    if (name.empty()) fail(line, "empty button name");
    return ClickCommand{name};
}

ScriptAction readKey(const ScriptLine& line) {
    expectArguments(line, 2, 2, "key K down|up");
    const std::string_view key = line.argument(0);
    const std::string_view state = line.argument(1);
    if (!isKeyName(key)) {
        fail(line, "unknown key " + quoted(key) +
                       " (A-Z, 0-9, Space, Escape, Left, Right, Up, Down, Tab, Enter, Backspace, "
                       "Shift, Ctrl)");
    }
    if (state != "down" && state != "up") {
        fail(line, "expected down or up, got " + quoted(state));
    }
    return KeyCommand{std::string(key), state == "down"};
}

// VALUE is the last word, NAME the words before it.
ScriptAction readAxis(const ScriptLine& line) {
    expectArguments(line, 2, std::string_view::npos, "axis NAME VALUE");
    // Trailing blanks are cut first, so that the last blank found is the one before VALUE. For "
    // Mouse X 0.5" lastStart is 9, VALUE is "0.5", and nameOf turns " Mouse X " into "Mouse X".
    const std::string_view words =
        line.arguments.substr(0, line.arguments.find_last_not_of(blanks) + 1);
    const std::size_t lastStart = words.find_last_of(blanks) + 1;
    const std::string_view valueText = words.substr(lastStart);
    const std::string axis = nameOf(words.substr(0, lastStart));
    if (!isAxisName(axis)) {
        fail(line, "unknown axis " + quoted(axis) + " (Horizontal, Mouse X, Mouse Y)");
    }
    const std::optional<double> value = numberOf<double>(valueText);
    if (!value) fail(line, "bad axis value " + quoted(valueText));
    return AxisCommand{axis, *value};
}

TouchSample readTouch(const ScriptLine& line) {
    expectArguments(line, 2, 3, "touch PHASE POS [ID]");
    const std::optional<TouchPhase> phase = touchPhaseOf(line.argument(0));
    if (!phase) {
        fail(line, "unknown touch phase " + quoted(line.argument(0)) +
                       " (began, moved, stationary, ended, canceled)");
    }
    const ScriptPosition position = positionOf(line, line.argument(1));
    // Without an ID the finger is 0. The error below can arise only when a third word was given,
    // so there is one to quote.
    const std::optional<int> finger =
        line.argumentCount() == 3 ? numberOf<int>(line.argument(2)) : 0;
    if (!finger || *finger < 0) fail(line, "bad finger id " + quoted(line.argument(2)));
    return TouchSample{*phase, position, *finger};
}

ScriptAction readQuit(const ScriptLine& line) {
    expectArguments(line, 0, 0, "quit");
    return QuitCommand{};
}

ScriptAction actionOf(const ScriptLine& line) {
    using Reader = ScriptAction (*)(const ScriptLine&);
    // Touch and move are not in this table because next takes them before it calls actionOf. Since
    // fail does not return, falling out of the loop needs no value.
    static constexpr std::pair<std::string_view, Reader> readers[] = {
        {"wait", readWait},       {"frames", readFrames}, {"press", readPress},
        {"release", readRelease}, {"click", readClick},   {"key", readKey},
        {"axis", readAxis},       {"quit", readQuit}};
    for (const auto& [command, reader] : readers) {
        if (command == line.command) return reader(line);
    }
    fail(line, "unknown command " + quoted(line.command));
}

}  // namespace

ScriptReader::ScriptReader(std::string_view text) : text_(text) {}

std::optional<ScriptReader::Line> ScriptReader::nextLine() {
    // The offset may equal the size, which gives one last pass over an empty or unterminated line.
    // It then becomes size + 1, and this call and later ones find nothing more.
    while (offset_ <= text_.size()) {
        const std::size_t end = std::min(text_.find('\n', offset_), text_.size());
        std::string_view text = text_.substr(offset_, end - offset_);
        // Cut before the words are split, so a # inside quotes starts a comment too.
        text = text.substr(0, text.find('#'));
        offset_ = end + 1;
        ++lineNumber_;
        if (text.find_first_not_of(blanks) != std::string_view::npos) {
            return Line{lineNumber_, text};
        }
    }
    return std::nullopt;
}

std::optional<ScriptCommand> ScriptReader::next() {
    if (!moveRest_.empty()) return movePart();
    const std::optional<Line> line = nextLine();
    if (!line) return std::nullopt;
    const ScriptLine words(line->number, line->text);
    if (words.command == "touch") return touchGroup(*line);
    if (words.command == "move") {
        expectArguments(words, 1, std::string_view::npos, "move POS [POS ...]");
        moveRest_ = words.arguments;
        moveLine_ = line->number;
        return movePart();
    }
    return ScriptCommand{line->number, actionOf(words)};
}

// Touch lines in a row share a frame, each finger once; comment and blank
// lines between them do not end the group.
ScriptCommand ScriptReader::touchGroup(const Line& first) {
    TouchCommand group{{readTouch(ScriptLine(first.number, first.text))}};
    // Starts afresh with each group, so a finger may come back in the next one.
    groupFingers_ = {group.samples.front().fingerId};
    for (;;) {
        // The end of a group shows only after reading one line too far, so the place before that
        // line is kept. Putting back both the offset and the line number lets next read it again
        // under its right number.
        const std::size_t offset = offset_;
        const int lineNumber = lineNumber_;
        const std::optional<Line> line = nextLine();
        const std::optional<ScriptLine> words =
            line ? std::optional<ScriptLine>(std::in_place, line->number, line->text)
                 : std::nullopt;
        if (!words || words->command != "touch") {
            offset_ = offset;
            lineNumber_ = lineNumber;
            return ScriptCommand{first.number, std::move(group)};
        }
        const TouchSample sample = readTouch(*words);
        // insert answers false for a finger already in the group; the error names the repeating
        // line, not the group's first.
        if (!groupFingers_.insert(sample.fingerId).second) {
            throw ScriptError(words->number, "finger " + std::to_string(sample.fingerId) +
                                                 " is already touching in this frame");
        }
        group.samples.push_back(sample);
    }
}

ScriptCommand ScriptReader::movePart() {
    const ScriptLine line(moveLine_, {});
    MoveCommand move;
    // Limits the positions in one command, so a huge line is held in memory a part at a time. Each
    // part carries the number of the same line.
    while (move.positions.size() < maxMovePositions) {
        const std::string_view word = takeWord(moveRest_);
        if (word.empty()) break;
        move.positions.push_back(positionOf(line, word));
    }
    // If only blanks are left they are dropped; otherwise next would come back here and give out a
    // move without positions.
    if (moveRest_.find_first_not_of(blanks) == std::string_view::npos) moveRest_ = {};
    return ScriptCommand{moveLine_, std::move(move)};
}

}  // namespace app
