/*
 * Builds generator options in layers: read() starts from the difficulty curve and then overwrites
 * just the fields whose options were given. Each value is range-checked by itself here; whether
 * the values fit together, such as min-length against max-length, is checked by the Generator
 * constructor.
 */
#include "levels/GeneratorArguments.h"

#include <charconv>
#include <stdexcept>

#include "levels/DifficultyCurve.h"
#include "levels/Level.h"

namespace levels {

namespace {

// Splits at the first 'x', so "6x8x2" leaves "8x2" for the height and is refused.
void readSize(const std::string& text, GeneratorOptions& options) {
    const std::size_t cross = text.find('x');
    // from_chars stops at the first character that is not part of the number, so end must be
    // compared with the end of the part: "6a" parses as 6 but leaves the 'a' over.
    const auto whole = [&](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return !part.empty() && error == std::errc() && end == part.data() + part.size() &&
               value >= 1 && value <= Level::maxBoardSize;
    };
    const std::string_view view(text);
    // The order of the tests matters: without an 'x', cross is npos and cross + 1 would wrap to 0,
    // but the first test ends the condition before that.
    if (cross == std::string::npos || !whole(view.substr(0, cross), options.width) ||
        !whole(view.substr(cross + 1), options.height)) {
        throw std::invalid_argument("--size: '" + text + "' is not WxH with 1 to 64 each way");
    }
}

void readCounts(const Arguments& arguments, GeneratorOptions& options) {
    // An option that was not given leaves the field as it was, which keeps the value from the
    // curve.
    const auto set = [&](const char* name, int& field, int low, int high) {
        if (const auto value = arguments.number(name, low, high)) field = static_cast<int>(*value);
    };
    set("snakes", options.snakes, 1, Level::maxSnakes);
    set("holes", options.holes, 0, Level::maxBoardSize * Level::maxBoardSize);
    set("exit-left", options.exitLeftCells, 0, Level::maxBoardSize * 4);
    set("min-length", options.minLength, 3, 18);
    set("max-length", options.maxLength, 3, 18);
    set("min-par", options.minPar, 0, 100000);
    set("max-par", options.maxPar, 0, 100000);
    set("min-detour", options.minDetour, 0, 100000);
    set("hands", options.hands, 0, 2);
    set("attempts", options.attempts, 1, 1000000);
    set("climb-steps", options.climbSteps, 0, 1000000);
    // One option sets both limits, so the solver and the explorer cannot be given different ones
    // from the command line.
    if (const auto value = arguments.number("max-states", 1, 100'000'000)) {
        options.solverLimit = static_cast<std::size_t>(*value);
        options.explorerLimit = static_cast<std::size_t>(*value);
    }
}

}  // namespace

// The names are written without dashes, as in the lookups of read(), and an option added there
// belongs here too. The set is static, so the returned reference stays valid.
const std::set<std::string>& GeneratorArguments::names() {
    static const std::set<std::string> all{"seed",       "difficulty",  "size",      "snakes",
                                           "holes",      "exit-left",   "exit-side", "min-length",
                                           "max-length", "min-par",     "max-par",   "min-detour",
                                           "dead-ends",  "branching",   "hands",     "title",
                                           "attempts",   "climb-steps", "max-states"};
    return all;
}

GeneratorOptions GeneratorArguments::read(const Arguments& arguments) {
    const auto difficulty = arguments.number("difficulty", 1, 10);
    // Without a difficulty, level 3 of the curve is the base, not the defaults in
    // GeneratorOptions.
    GeneratorOptions options = DifficultyCurve::forDifficulty(difficulty ? *difficulty : 3);
    if (const auto size = arguments.text("size")) readSize(*size, options);
    readCounts(arguments, options);
    if (const auto side = arguments.text("exit-side")) {
        options.exitSide = sideFromName(*side);
        if (!options.exitSide) {
            throw std::invalid_argument("--exit-side: '" + *side +
                                        "' is not left, right, up or down");
        }
    }
    // Any share above 0, like any branching above 0 below, makes the generator explore each solved
    // candidate, which costs far more time.
    if (const auto share = arguments.fraction("dead-ends", 0, 1)) options.minDeadEndShare = *share;
    if (const auto mean = arguments.fraction("branching", 0, 20)) options.minBranching = *mean;
    if (const auto title = arguments.text("title")) options.title = *title;
    return options;
}

}  // namespace levels
