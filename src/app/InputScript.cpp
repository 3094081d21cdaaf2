/*
 * Gets a script from a file, standard input or a string and reads it through once on construction,
 * so a malformed command throws before anything plays. Only the text is kept; commands() parses it
 * again on each call.
 */
#include "app/InputScript.h"

#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ScriptReader.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/PrintableText.h"
#include "engine/core/ThrowHandler.h"

namespace app {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The text of the script at path ("-": standard input), refused past the size cap.
std::string readScript(const std::string& path) {
    const bool standardInput = path == "-";
    // Turns a read error into a ScriptError, for both the installed handler and the catch below.
    // It throws on both branches, so it never returns its int.
    const auto unreadable = [&](const engine::FileReadError& error) -> int {
        const std::string name = standardInput ? "standard input" : engine::printableText(path);
        if (error.kind() == engine::FileReadError::Kind::TooLarge) {
            throw ScriptError(name + ": " + error.what());
        }
        throw ScriptError("cannot read " + name + ": " + error.what());
    };
    try {
        const auto uncaught = engine::ThrowHandler::on<engine::FileReadError>(unreadable);
        return standardInput ? engine::BoundedFile::readStream(std::cin, InputScript::maxFileSize)
                             : engine::BoundedFile::read(path, InputScript::maxFileSize);
    } catch (const engine::FileReadError& error) {
        unreadable(error);
    }
    return {};
}

}  // namespace

ScriptError::ScriptError(int line, std::string_view message)
    : std::runtime_error("script:" + std::to_string(line) + ": " + std::string(message)),
      errorLine(line) {}

ScriptError::ScriptError(std::string_view message)
    : std::runtime_error("script: " + std::string(message)) {}

// Rounds to the nearest frame, halves up: 1.5 seconds at 60 fps is 60 + 30 = 90. Whole seconds are
// multiplied separately because all the nanoseconds times fps could overflow for a long wait.
std::int64_t WaitCommand::framesFor(int fps) const {
    const std::int64_t wholeSeconds = nanoseconds / nanosecondsPerSecond;
    const std::int64_t rest = nanoseconds % nanosecondsPerSecond;
    return wholeSeconds * fps + (rest * fps + nanosecondsPerSecond / 2) / nanosecondsPerSecond;
}

InputScript InputScript::parse(std::string_view text) {
    return InputScript(std::string(text));
}

InputScript InputScript::load(const std::string& path) {
    return InputScript(readScript(path));
}

// The whole script is checked before a frame of it runs.
InputScript::InputScript(std::string text) : text_(std::move(text)) {
    // The mark is removed from the stored text itself, so later readers do not meet it either.
    if (std::string_view(text_).starts_with(byteOrderMark)) text_.erase(0, byteOrderMark.size());
    ScriptReader reader(text_);
    while (reader.next()) {
    }
}

std::vector<ScriptCommand> InputScript::commands() const {
    std::vector<ScriptCommand> all;
    ScriptReader reader(text_);
    while (std::optional<ScriptCommand> command = reader.next()) all.push_back(std::move(*command));
    return all;
}

// Builds the text through ScriptError so that it carries the same "script:LINE: " prefix as the
// error HeadlessRunner::click throws.
std::string InputScript::noActiveButtonMessage(int line, std::string_view name) {
    std::string message = "no active button named \"";
    message.append(name);
    message += '"';
    return ScriptError(line, message).what();
}

}  // namespace app
