// Input-script reader: any text parses or fails with a ScriptError; every touch
// group has each finger once, and every wait converts to frames at any frame rate.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <variant>

#include "app/InputScript.h"
#include "app/Options.h"
#include "app/ScriptReader.h"
#include "fuzz/FuzzCheck.h"

// Parses the input bytes as a whole script and ends there on a ScriptError. An accepted script has
// its own text read again, one command at a time, and each move, wait and touch group is checked
// on the way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<app::InputScript> script;
    try {
        script = app::InputScript::parse(text);
    } catch (const app::ScriptError& error) {
        fuzz::require(error.line() > 0, "a parse error names no line");
        return 0;
    }
    app::ScriptReader reader(script->text());
    while (const std::optional<app::ScriptCommand> command = reader.next()) {
        if (const auto* move = std::get_if<app::MoveCommand>(&command->action)) {
            fuzz::require(!move->positions.empty() &&
                              move->positions.size() <= app::ScriptReader::maxMovePositions,
                          "a move of no positions or too many");
        }
        if (const auto* wait = std::get_if<app::WaitCommand>(&command->action)) {
            // At the highest frame rate a wait has its most frames, so this is where a conversion
            // that overflows below zero would show.
            fuzz::require(wait->framesFor(app::Options::maxFps) >= 0, "a wait of negative frames");
        }
        if (const auto* touch = std::get_if<app::TouchCommand>(&command->action)) {
            // A fresh set for each group: finger 0 may come back in a later group, but a second 0
            // in this one makes insert report false.
            std::set<int> fingers;
            for (const app::TouchSample& sample : touch->samples) {
                fuzz::require(fingers.insert(sample.fingerId).second, "a finger twice in a group");
            }
        }
    }
    return 0;
}
