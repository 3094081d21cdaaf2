/*
 * Turns the program's arguments into an Options value in one pass from left to right. parseAll
 * hands each argument to parseArgument, which looks up its rule in a table and calls that rule's
 * function; the function converts the text with one of the readers and stores the result in
 * Options. The cursor `next` is shared with takeValue, so a value given as a separate argument is
 * consumed and not read again as an option. Bad input throws CommandLineError at the point where
 * it is found, so a caller gets finished Options or none.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/core/PrintableText.h"
#include "levels/LevelPack.h"

namespace app {
namespace {

// Inclusive limit for each side on its own, so 16384x16384 is the largest size --screen accepts.
constexpr int maxScreenSide = 16384;

// Built by appending: g++ 12 misreports `"\"" + std::string(...)` as an overlapping copy.
// Bytes that could not be printed are shown escaped.
std::string quoted(std::string_view text) {
    // The parentheses matter: with braces this would be a list of two characters, the byte 1 and
    // the quote.
    std::string result(1, '"');
    result.append(engine::printableText(text));
    result += '"';
    return result;
}

// Throws on every call. Being [[noreturn]], it lets a reader end on it without returning a value.
[[noreturn]] void fail(std::string_view option, std::string_view message) {
    throw CommandLineError("snakegrid: " + std::string(option) + ": " + std::string(message));
}

// The whole of text as a decimal integer of type Number, or nothing.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
    Number value{};
    const char* const end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign, and it stops at the first character that
    // does not fit. Comparing stop with end therefore refuses "12abc", which would otherwise read
    // as 12. Empty text comes back as an error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Digits with an optional minus sign: a number, even if too large for its type.
bool looksNumeric(std::string_view text) {
    // A lone "-" is empty after this and so does not count as a number.
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Tells two failures apart. "abc" is no number and gets the "expected" message. "99999999999" does
// not fit an int, so wholeNumber returns nothing, but it looks numeric and is reported as out of
// range. The same happens to "-1" for an unsigned Number, since from_chars takes no minus sign
// there.
template <typename Number>
Number numberIn(std::string_view option, std::string_view text, Number min, Number max,
                std::string_view expected) {
    const std::optional<Number> value = wholeNumber<Number>(text);
    if (!value && !looksNumeric(text)) {
        fail(option, "expected " + std::string(expected) + ", got " + quoted(text));
    }
    if (!value || *value < min || *value > max) {
        // The text can be shown without quoting or escaping because only digits and a leading
        // minus get this far.
        fail(option, std::string(text) + " is out of range (" + std::to_string(min) + " to " +
                         std::to_string(max) + ")");
    }
    return *value;
}

NetworkChoice readNetwork(std::string_view option, std::string_view text) {
    if (text == "auto") return NetworkChoice::Auto;
    if (text == "on") return NetworkChoice::On;
    if (text == "off") return NetworkChoice::Off;
    fail(option, "expected auto, on or off, got " + quoted(text));
}

// Only emptiness is checked, which "--dump=" would cause; whether the path exists is not looked at
// here.
std::string readPath(std::string_view option, std::string_view text) {
    if (text.empty()) fail(option, "expected a path, got an empty value");
    return std::string(text);
}

// The name is compared first because numberIn would refuse it as a non-number. The field not named
// in each initializer keeps its default.
StartScene readScene(std::string_view option, std::string_view text) {
    if (text == StartScene::loadingName) return StartScene{.loadingScreen = true};
    const int index =
        numberIn(option, text, 0, StartScene::lastBuildIndex, "a build index or \"Loading\"");
    return StartScene{.buildIndex = index};
}

ScreenSize readScreen(std::string_view option, std::string_view text) {
    const std::size_t cross = text.find('x');
    // Checks for the missing 'x' as well as the side, so every malformed size gets one message
    // quoting the whole text. For "1080x1920" cross is 4 and the parts are "1080" and "1920". A
    // second 'x' stays in the height part and makes it fail.
    const auto side = [&](std::string_view part) {
        const std::optional<int> value = wholeNumber<int>(part);
        if (cross == std::string_view::npos || !value || *value < 1 || *value > maxScreenSide) {
            fail(option, "expected WxH with sides from 1 to " + std::to_string(maxScreenSide) +
                             ", got " + quoted(text));
        }
        return *value;
    };
    // Without an 'x' this call throws, so the line below never computes cross + 1 from npos.
    const int width = side(text.substr(0, cross));
    return ScreenSize{width, side(text.substr(cross + 1))};
}

// Splits at the first dash. "-5-10" has nothing before it and is refused as malformed, while
// "5--3" parses as 5 and -3 and fails the level check instead. "7-7" is a valid range of one
// level.
LevelRange readLevelRange(std::string_view option, std::string_view text) {
    const std::size_t dash = text.find('-');
    const std::optional<int> first = wholeNumber<int>(text.substr(0, dash));
    // Without a dash, dash + 1 would wrap to 0 and take the whole text as the last level, so an
    // empty view is used.
    const std::string_view lastText =
        dash == std::string_view::npos ? std::string_view() : text.substr(dash + 1);
    const std::optional<int> last = wholeNumber<int>(lastText);
    if (dash == std::string_view::npos || !first || !last) {
        fail(option, "expected FIRST-LAST such as 1-20, got " + quoted(text));
    }
    const LevelRange range{*first, *last};
    const auto isLevel = [](int level) { return level >= 1 && level <= levels::LevelPack::size; };
    if (!isLevel(range.first) || !isLevel(range.last)) {
        fail(option, "levels are 1 to " + std::to_string(levels::LevelPack::size) + ", got " +
                         quoted(text));
    }
    if (range.first > range.last) {
        fail(option, "first level " + std::to_string(range.first) + " is after last level " +
                         std::to_string(range.last));
    }
    return range;
}

RendererChoice readRenderer(std::string_view option, std::string_view text) {
    if (text == "software") return RendererChoice::Software;
    if (text == "gpu") return RendererChoice::Gpu;
    fail(option, "expected software or gpu, got " + quoted(text));
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Only plain web addresses: http or https, a host, and no spaces or control characters.
std::string readWebAddress(std::string_view option, std::string_view text) {
    const std::size_t schemeEnd = text.find("://");
    // The scheme is compared in lower case, so "HTTP" passes too, but the address is returned as
    // it was typed.
    const std::string scheme = lowerCase(text.substr(0, schemeEnd));
    // Adding 3 to npos would give 2, past the end of a one-character text, and substr would throw
    // its own exception instead of the option error.
    const std::size_t hostStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    // The search starts after the scheme's own slashes. If no path, query or fragment follows, the
    // count becomes very large and substr cuts it at the end of the text.
    const std::string_view host =
        text.substr(hostStart, text.find_first_of("/?#", hostStart) - hostStart);
    const bool printable = std::none_of(text.begin(), text.end(),
                                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (schemeEnd == std::string_view::npos || (scheme != "http" && scheme != "https") ||
        host.empty() || !printable) {
        fail(option, "expected an http:// or https:// address, got " + quoted(text));
    }
    return std::string(text);
}

using Apply = void (*)(Options& options, std::string_view option, std::string_view value);

// takesValue tells parseArgument whether to fetch a value before calling apply; a rule without one
// is called with an empty view.
struct OptionRule {
    std::string_view name;
    bool takesValue = false;
    Apply apply = nullptr;
};

// The lambdas capture nothing, so they convert to the plain function pointer Apply. They pass the
// option's name on so that a reader's error can show it. The usage text is written separately, so
// a new entry here needs its own line there.
const OptionRule optionRules[] = {
    {"--headless", false,
     [](Options& o, std::string_view, std::string_view) { o.headless = true; }},
    {"--script", true,
     [](Options& o, std::string_view name, std::string_view v) {
         o.scriptPath = readPath(name, v);
     }},
    {"--frames", true,
     [](Options& o, std::string_view name, std::string_view v) {
         // The L is needed: a plain 0 would make Number both int and long, and the call would not
         // compile. Zero itself is accepted.
         o.frames = numberIn(name, v, 0L, std::numeric_limits<long>::max(), "a number of frames");
     }},
    {"--fps", true,
     [](Options& o, std::string_view name, std::string_view v) {
         o.fps = numberIn(name, v, 1, Options::maxFps, "a positive number");
     }},
    {"--scene", true,
     [](Options& o, std::string_view name, std::string_view v) { o.scene = readScene(name, v); }},
    {"--levels", true,
     [](Options& o, std::string_view name, std::string_view v) {
         o.levelsDir = readPath(name, v);
     }},
    {"--data-dir", true,
     [](Options& o, std::string_view name, std::string_view v) { o.dataDir = readPath(name, v); }},
    {"--seed", true,
     [](Options& o, std::string_view name, std::string_view v) {
         o.seed = numberIn<std::uint64_t>(name, v, 0, std::numeric_limits<std::uint64_t>::max(),
                                          "a whole number");
     }},
    {"--screen", true,
     [](Options& o, std::string_view name, std::string_view v) { o.screen = readScreen(name, v); }},
    {"--trace", false, [](Options& o, std::string_view, std::string_view) { o.trace = true; }},
    {"--verbose", false, [](Options& o, std::string_view, std::string_view) { o.verbose = true; }},
    {"--renderer", true,
     [](Options& o, std::string_view name, std::string_view v) {
         o.renderer = readRenderer(name, v);
     }},
    {"--dump", true,
     [](Options& o, std::string_view name, std::string_view v) { o.dumpPath = readPath(name, v); }},
    {"--screenshot", true,
     [](Options& o, std::string_view name, std::string_view v) {
         o.screenshotPath = readPath(name, v);
     }},
    {"--promo-base", true,
     [](Options& o, std::string_view name, std::string_view v) {
         o.promoBase = readWebAddress(name, v);
     }},
    {"--promo-load", false,
     [](Options& o, std::string_view, std::string_view) { o.promoLoad = true; }},
    {"--network", true,
     [](Options& o, std::string_view name, std::string_view v) {
         o.network = readNetwork(name, v);
     }},
    {"--autoplay", true,
     [](Options& o, std::string_view name, std::string_view v) {
         o.autoplay = readLevelRange(name, v);
     }},
    {"--autoplay-hints", false,
     [](Options& o, std::string_view, std::string_view) { o.autoplayByHints = true; }},
    {"--help", false, [](Options& o, std::string_view, std::string_view) { o.help = true; }},
    {"--version", false, [](Options& o, std::string_view, std::string_view) { o.version = true; }},
};

// Names must match in full, dashes included; an abbreviation finds nothing and gives nullptr.
const OptionRule* findRule(std::string_view name) {
    const auto found = std::find_if(std::begin(optionRules), std::end(optionRules),
                                    [&](const OptionRule& rule) { return rule.name == name; });
    return found == std::end(optionRules) ? nullptr : found;
}

}  // namespace

// With argc 0 there is no program name to skip, and min keeps the start of the range from passing
// its end.
Options CommandLine::parse(int argc, const char* const* argv) {
    return parse(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

// The parser holds only a reference to the arguments. It lives for this one expression, so even
// the temporary vector from the overload above outlasts it.
Options CommandLine::parse(const std::vector<std::string>& arguments) {
    return CommandLine(arguments).parseAll();
}

// The cursor moves past an argument before parseArgument runs, so takeValue finds the following
// one at `next`. The check that involves two options waits until all are read, so their order on
// the command line does not matter.
Options CommandLine::parseAll() {
    while (next < arguments.size()) parseArgument(arguments[next++]);
    if (options.autoplayByHints && !options.autoplay) {
        fail("--autoplay-hints", "needs --autoplay FIRST-LAST");
    }
    return options;
}

void CommandLine::parseArgument(const std::string& argument) {
    if (!argument.starts_with('-') || argument == "-") {
        throw CommandLineError("snakegrid: unexpected argument " + quoted(argument));
    }
    // Only the first '=' separates name and value, so a value may contain more of them. "--fps=30"
    // gives the name "--fps"; without an '=' the name is the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string_view name = std::string_view(argument).substr(0, equals);
    const OptionRule* const rule = findRule(name);
    if (rule == nullptr) throw CommandLineError("snakegrid: unknown option " + quoted(name));
    // The bare name is compared, so "--fps=30" followed by "--fps 60" is caught as a repeat before
    // the second value is read.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
        fail(name, "given more than once");
    }
    seen.emplace_back(name);
    if (rule->takesValue) {
        const bool joined = equals != std::string::npos;
        // The value is a temporary string that lasts until apply returns, so a rule must copy the
        // text it keeps. A joined value is used even when empty: "--dump=" does not take the next
        // argument.
        rule->apply(options, name, joined ? argument.substr(equals + 1) : takeValue(name));
    } else if (equals != std::string::npos) {
        fail(name, "takes no value, got " + quoted(argument.substr(equals + 1)));
    } else {
        rule->apply(options, name, {});
    }
}

// The next argument as the value of option name; a following option is not a value.
std::string CommandLine::takeValue(std::string_view name) {
    // Only a double dash marks an option, so "-" still works as a script path and "-5" reaches the
    // range check. A value that starts with "--" has to be joined with '='.
    if (next >= arguments.size() || arguments[next].starts_with("--")) {
        fail(name, "missing value");
    }
    return arguments[next++];
}

// '@' stands for the last level.
std::string CommandLine::usageText() {
    std::string text = R"(snakegrid [OPTIONS]
  --headless           no window and no audio device; fixed frame time 1/fps;
                       the run ends when the script ends (or after --frames)
  --script PATH        input script (README.md, Input scripts); '-' reads standard input
  --frames N           run at most N frames
  --fps N              frames per second of a headless run (default 60)
  --scene S            first scene: a build index (0 home, 1-@ levels) or "Loading";
                       default 0
  --levels DIR         folder of NNN.level files used for the level scenes
                       (default: the installed level pack)
  --data-dir DIR       the persistent data folder: preferences store and saved files
                       (default: the per-user data folder of the platform)
  --seed N             seed of the game's random numbers (default: from the clock)
  --screen WxH         screen size in pixels (default 1080x1920 headless; a window:
                       the largest portrait 9:16 one the screen holds)
  --trace              also log engine events (README.md, Command line)
  --verbose            windowed runs: also print info lines (headless runs always do)
  --renderer R         how the window draws: software or gpu (default: gpu when
                       the machine has one, software otherwise)
  --dump PATH          when the run ends, write the state dump to PATH
                       (README.md, State dump)
  --screenshot PATH    write the last frame as a PNG (window or offscreen)
  --promo-base URL     base address of every promotion channel (default: none)
  --promo-load         start the promotion feed load when the promotion reader is set up
  --network MODE       auto: the internet is reachable when a network interface other
                       than the loopback is up; on or off: say so regardless
  --autoplay FIRST-LAST
                       play levels FIRST to LAST (1-@) headless, through the
                       pointer and the buttons as a player would
  --autoplay-hints     with --autoplay: take each step from the game's Hint
                       button instead of solving the level beforehand
  --help, --version
)";
    const std::string lastLevel = std::to_string(levels::LevelPack::size);
    // Every '@' is replaced, so the text above cannot use that character for anything else. The
    // search resumes at the inserted digits, which contain no '@', so the loop ends.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at))
        text.replace(at, 1, lastLevel);
    return text;
}

}  // namespace app
