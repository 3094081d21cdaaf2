#include "app/InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/BoundedFile.h"
#include "engine/Input.h"
#include "engine/PrintableText.h"

namespace app {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::int64_t maxWaitSeconds = 1'000'000;
constexpr std::size_t maxWaitDecimals = 9;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Built by appending: g++ 12 misreports `"\"" + std::string(...)` as an overlapping copy.
// Bytes that could not be printed are shown escaped.
std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result.append(engine::printableText(text));
    result += '"';
    return result;
}

// One script line cut into words; words[0] is the command.
struct ScriptLine {
    int number = 0;
    std::vector<std::string_view> words;

    std::size_t argumentCount() const { return words.size() - 1; }
    std::string_view argument(std::size_t index) const { return words[index + 1]; }
    std::vector<std::string_view> arguments() const { return {words.begin() + 1, words.end()}; }
};

[[noreturn]] void fail(const ScriptLine& line, std::string_view message) {
    throw ScriptError(line.number, message);
}

std::string joined(const std::vector<std::string_view>& words) {
    std::string text;
    for (const std::string_view word : words) {
        if (!text.empty()) text += ' ';
        text.append(word);
    }
    return text;
}

void expectArguments(const ScriptLine& line, std::size_t min, std::size_t max,
                     std::string_view usage) {
    if (line.argumentCount() < min || line.argumentCount() > max) {
        fail(line, "expected " + quoted(usage) + ", got " + quoted(joined(line.words)));
    }
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    text = text.substr(0, text.find('#'));
    std::vector<std::string_view> words;
    constexpr std::string_view blanks = " \t\r\v\f";
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;
         start = text.find_first_not_of(blanks, start)) {
        const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

template <typename Number>
std::optional<Number> numberOf(std::string_view text) {
    Number value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> digitsOf(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(),
                                     [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    return numberOf<std::int64_t>(text);
}

// A plain decimal such as "1", "0.25" or ".5", read exactly.
std::optional<std::int64_t> nanosecondsOf(std::string_view text) {
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view whole = text.substr(0, point);
    std::string decimals(text.substr(std::min(point + 1, text.size())));
    if ((whole.empty() && decimals.empty()) || decimals.size() > maxWaitDecimals) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> seconds = whole.empty() ? 0 : digitsOf(whole);
    decimals.resize(maxWaitDecimals, '0');
    const std::optional<std::int64_t> fraction = digitsOf(decimals);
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
std::string nameOf(const std::vector<std::string_view>& words) {
    std::string name = joined(words);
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

ScriptAction readMove(const ScriptLine& line) {
    expectArguments(line, 1, line.argumentCount(), "move POS [POS ...]");
    MoveCommand move;
    for (const std::string_view word : line.arguments()) {
        move.positions.push_back(positionOf(line, word));
    }
    return move;
}

ScriptAction readRelease(const ScriptLine& line) {
    expectArguments(line, 0, 0, "release");
    return ReleaseCommand{};
}

ScriptAction readClick(const ScriptLine& line) {
    expectArguments(line, 1, line.argumentCount(), "click NAME");
    const std::string name = nameOf(line.arguments());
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

ScriptAction readAxis(const ScriptLine& line) {
    expectArguments(line, 2, line.argumentCount(), "axis NAME VALUE");
    std::vector<std::string_view> nameWords = line.arguments();
    const std::string_view valueText = nameWords.back();
    nameWords.pop_back();
    const std::string axis = nameOf(nameWords);
    if (!isAxisName(axis)) {
        fail(line, "unknown axis " + quoted(axis) + " (Horizontal, Mouse X, Mouse Y)");
    }
    const std::optional<double> value = numberOf<double>(valueText);
    if (!value) fail(line, "bad axis value " + quoted(valueText));
    return AxisCommand{axis, *value};
}

ScriptAction readTouch(const ScriptLine& line) {
    expectArguments(line, 2, 3, "touch PHASE POS [ID]");
    const std::optional<TouchPhase> phase = touchPhaseOf(line.argument(0));
    if (!phase) {
        fail(line, "unknown touch phase " + quoted(line.argument(0)) +
                       " (began, moved, stationary, ended, canceled)");
    }
    const ScriptPosition position = positionOf(line, line.argument(1));
    const std::optional<int> finger =
        line.argumentCount() == 3 ? numberOf<int>(line.argument(2)) : 0;
    if (!finger || *finger < 0) fail(line, "bad finger id " + quoted(line.argument(2)));
    return TouchCommand{{TouchSample{*phase, position, *finger}}};
}

ScriptAction readQuit(const ScriptLine& line) {
    expectArguments(line, 0, 0, "quit");
    return QuitCommand{};
}

ScriptAction actionOf(const ScriptLine& line) {
    using Reader = ScriptAction (*)(const ScriptLine&);
    static constexpr std::pair<std::string_view, Reader> readers[] = {
        {"wait", readWait},       {"frames", readFrames}, {"press", readPress}, {"move", readMove},
        {"release", readRelease}, {"click", readClick},   {"key", readKey},     {"axis", readAxis},
        {"touch", readTouch},     {"quit", readQuit}};
    for (const auto& [command, reader] : readers) {
        if (command == line.words[0]) return reader(line);
    }
    fail(line, "unknown command " + quoted(line.words[0]));
}

// The text of the script at path ("-": standard input), refused past the size cap.
std::string readScript(const std::string& path) {
    const bool standardInput = path == "-";
    try {
        return standardInput ? engine::BoundedFile::readStream(std::cin, InputScript::maxFileSize)
                             : engine::BoundedFile::read(path, InputScript::maxFileSize);
    } catch (const engine::FileReadError& error) {
        const std::string name = standardInput ? "standard input" : engine::printableText(path);
        if (error.kind() == engine::FileReadError::Kind::TooLarge) {
            throw ScriptError(name + ": " + error.what());
        }
        throw ScriptError("cannot read " + name + ": " + error.what());
    }
}

}  // namespace

ScriptError::ScriptError(int line, std::string_view message)
    : std::runtime_error("script:" + std::to_string(line) + ": " + std::string(message)),
      errorLine(line) {}

ScriptError::ScriptError(std::string_view message)
    : std::runtime_error("script: " + std::string(message)) {}

std::int64_t WaitCommand::framesFor(int fps) const {
    const std::int64_t wholeSeconds = nanoseconds / nanosecondsPerSecond;
    const std::int64_t rest = nanoseconds % nanosecondsPerSecond;
    return wholeSeconds * fps + (rest * fps + nanosecondsPerSecond / 2) / nanosecondsPerSecond;
}

InputScript InputScript::parse(std::string_view text) {
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    InputScript script;
    std::unordered_set<int> groupFingers;
    int number = 0;
    for (std::size_t start = 0; start <= text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const ScriptLine line{number + 1, wordsOf(text.substr(start, end - start))};
        if (!line.words.empty()) script.add(line.number, actionOf(line), groupFingers);
        start = end + 1;
    }
    return script;
}

InputScript InputScript::load(const std::string& path) {
    return parse(readScript(path));
}

std::string InputScript::noActiveButtonMessage(int line, std::string_view name) {
    return ScriptError(line, "no active button named " + quoted(name)).what();
}

// A touch right after a touch joins its frame, each finger once; `groupFingers`
// holds the fingers of the group being built, so the check is one look-up.
void InputScript::add(int line, ScriptAction action, std::unordered_set<int>& groupFingers) {
    auto* const touch = std::get_if<TouchCommand>(&action);
    auto* const group =
        scriptCommands.empty() ? nullptr : std::get_if<TouchCommand>(&scriptCommands.back().action);
    if (touch == nullptr || group == nullptr) {
        groupFingers.clear();
        if (touch != nullptr) groupFingers.insert(touch->samples.front().fingerId);
        scriptCommands.push_back(ScriptCommand{line, std::move(action)});
        return;
    }
    const TouchSample& sample = touch->samples.front();
    if (!groupFingers.insert(sample.fingerId).second) {
        throw ScriptError(line, "finger " + std::to_string(sample.fingerId) +
                                    " is already touching in this frame");
    }
    group->samples.push_back(sample);
}

}  // namespace app
