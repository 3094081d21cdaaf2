/*
 * Pins down how the command line becomes an Options value, and the exact text of each refusal
 * tested here. The accepted options live in one table, optionCases, which drives both the parsing
 * test and the check that the usage text lists them. Expected results are mostly built by changing
 * a default Options and comparing whole objects, so an option that disturbs another field fails
 * too. Refusals go through errorOf(), which turns the thrown CommandLineError into a string to
 * compare.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {
namespace {

// Gives a failing case a readable label for SCOPED_TRACE. The separator is left out while the text
// is still empty, so {"--fps", "30"} reads as "--fps 30" with no leading space.
std::string joinedArguments(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
    return text;
}

// Arguments that parse cleanly give "no error", which matches none of the expected messages, so a
// wrongly accepted case fails as an ordinary mismatch. An exception of another type is not caught
// here and fails the test itself.
std::string errorOf(const std::vector<std::string>& arguments) {
    try {
        CommandLine::parse(arguments);
    } catch (const CommandLineError& error) {
        return error.what();
    }
    return "no error";
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    const Options options = CommandLine::parse(std::vector<std::string>{});
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.scriptPath);
    EXPECT_FALSE(options.frames);
    EXPECT_EQ(options.fps, 60);
    EXPECT_FALSE(options.scene.loadingScreen);
    EXPECT_EQ(options.scene.buildIndex, 0);
    EXPECT_FALSE(options.levelsDir);
    EXPECT_FALSE(options.dataDir);
    EXPECT_FALSE(options.seed);
    // Stays unset even though screenSize() has an answer: the fallback size is worked out on
    // request and not stored.
    EXPECT_FALSE(options.screen);
    EXPECT_FALSE(options.trace);
    EXPECT_FALSE(options.dumpPath);
    EXPECT_FALSE(options.screenshotPath);
    EXPECT_FALSE(options.promoBase);
    EXPECT_FALSE(options.promoLoad);
    EXPECT_FALSE(options.autoplay);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);
}

// With no --screen the size follows the kind of run, 540x960 in a window and 1080x1920 headless;
// an explicit size wins over either.
TEST(CommandLine, ScreenDefaultsDependOnTheKindOfRun) {
    EXPECT_EQ(CommandLine::parse({}).screenSize(), (ScreenSize{540, 960}));
    EXPECT_EQ(CommandLine::parse({"--headless"}).screenSize(), (ScreenSize{1080, 1920}));
    EXPECT_EQ(CommandLine::parse({"--headless", "--screen", "720x1280"}).screenSize(),
              (ScreenSize{720, 1280}));
}

// One option with one value (or none for a flag) and the field it sets.
struct OptionCase {
    std::string option;
    std::optional<std::string> value;
    // Applied to a default Options to make the expected result, so it must set everything the
    // option changes and nothing else.
    std::function<void(Options&)> expect;
};

// A new row is also looked up in the usage text by UsageListsEveryOption, so the two must grow
// together. Numeric rows sit on the limits where they can: --fps takes 1 and 1000, --seed goes up
// to the largest 64-bit value. --autoplay-hints has no row because it is refused without
// --autoplay, and each row is parsed alone.
const std::vector<OptionCase> optionCases = {
    {"--headless", std::nullopt, [](Options& o) { o.headless = true; }},
    {"--trace", std::nullopt, [](Options& o) { o.trace = true; }},
    {"--verbose", std::nullopt, [](Options& o) { o.verbose = true; }},
    {"--renderer", "software", [](Options& o) { o.renderer = RendererChoice::Software; }},
    {"--renderer", "gpu", [](Options& o) { o.renderer = RendererChoice::Gpu; }},
    {"--promo-load", std::nullopt, [](Options& o) { o.promoLoad = true; }},
    {"--help", std::nullopt, [](Options& o) { o.help = true; }},
    {"--version", std::nullopt, [](Options& o) { o.version = true; }},
    {"--script", "tests/tap.script", [](Options& o) { o.scriptPath = "tests/tap.script"; }},
    {"--script", "-", [](Options& o) { o.scriptPath = "-"; }},
    {"--frames", "0", [](Options& o) { o.frames = 0; }},
    {"--frames", "5400", [](Options& o) { o.frames = 5400; }},
    {"--fps", "1", [](Options& o) { o.fps = 1; }},
    {"--fps", "1000", [](Options& o) { o.fps = 1000; }},
    {"--scene", "0", [](Options& o) { o.scene = StartScene{}; }},
    {"--scene", "275", [](Options& o) { o.scene.buildIndex = 275; }},
    {"--scene", "Loading", [](Options& o) { o.scene.loadingScreen = true; }},
    {"--levels", "my levels", [](Options& o) { o.levelsDir = "my levels"; }},
    {"--data-dir", "/tmp/sg data", [](Options& o) { o.dataDir = "/tmp/sg data"; }},
    {"--seed", "0", [](Options& o) { o.seed = 0; }},
    {"--seed", "18446744073709551615", [](Options& o) { o.seed = 18446744073709551615ULL; }},
    {"--screen", "1x1",
     [](Options& o) {
         o.screen = ScreenSize{1, 1};
     }},
    {"--screen", "1080x16384",
     [](Options& o) {
         // 16384 is the longest side allowed; 16385 is among the refused sizes below.
         o.screen = ScreenSize{1080, 16384};
     }},
    {"--dump", "out/state.json", [](Options& o) { o.dumpPath = "out/state.json"; }},
    {"--screenshot", "shot.png", [](Options& o) { o.screenshotPath = "shot.png"; }},
    {"--promo-base", "https://promo.example.com/v1",
     [](Options& o) { o.promoBase = "https://promo.example.com/v1"; }},
    {"--autoplay", "1-275",
     [](Options& o) {
         o.autoplay = LevelRange{1, 275};
     }},
    {"--autoplay", "7-7",
     [](Options& o) {
         // First may equal last, which makes a range of one level; only a first level after the
         // last is refused.
         o.autoplay = LevelRange{7, 7};
     }},
};

// An option with a value is parsed twice, as two arguments and joined by an equals sign: "--fps"
// "1" and "--fps=1" must give equal Options.
TEST(CommandLine, EachOptionSetsItsFieldInBothForms) {
    for (const OptionCase& c : optionCases) {
        Options expected;
        c.expect(expected);
        std::vector<std::vector<std::string>> forms = {{c.option}};
        // A flag keeps its single form, since a flag with an equals sign is an error even when
        // nothing follows the sign.
        if (c.value) forms = {{c.option, *c.value}, {c.option + "=" + *c.value}};
        for (const std::vector<std::string>& arguments : forms) {
            SCOPED_TRACE(joinedArguments(arguments));
            EXPECT_EQ(CommandLine::parse(arguments), expected);
        }
    }
}

// Only the first equals sign separates option from value, so "--dump=a=b.json" yields "a=b.json".
// A lone "-" is accepted as the value of --script, whereas "--headless" in that place means the
// value is missing.
TEST(CommandLine, ValuesMayContainEqualsSignsAndStartWithADash) {
    const Options options = CommandLine::parse(
        {"--dump=a=b.json", "--script", "-", "--promo-base=https://x.example/?a=1&b=2"});
    EXPECT_EQ(options.dumpPath, "a=b.json");
    EXPECT_EQ(options.scriptPath, "-");
    EXPECT_EQ(options.promoBase, "https://x.example/?a=1&b=2");
}

// The count includes the program name, which is skipped rather than parsed as an unexpected
// argument.
TEST(CommandLine, ReadsArgvAfterTheProgramName) {
    const char* const argv[] = {"snakegrid", "--headless", "--fps", "30", "--scene=Loading"};
    const Options options = CommandLine::parse(5, argv);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.fps, 30);
    EXPECT_TRUE(options.scene.loadingScreen);
    // With a count of 1 the remaining entries of argv must not be read, although they are there,
    // so the result is the defaults.
    EXPECT_EQ(CommandLine::parse(1, argv), Options{});
}

// The messages separate a value that is absent from one that is empty: "--fps" alone is missing
// its value, while "--fps=" has one that is not a number. They also separate malformed from out of
// range: "+30" and " 30" are not accepted as numbers, but "-5" is read as a number below 1.
TEST(CommandLine, BadOptionsAreOneLineErrors) {
    const struct {
        std::vector<std::string> arguments;
        // Compared in full, prefix and quoting included, so rewording a message in the parser
        // means changing it here. A number too large for 64 bits still has to be reported as out
        // of range with its digits as typed, as 99999999999999999999 is for --fps, and --seed must
        // refuse -1 instead of wrapping it round.
        std::string message;
    } cases[] = {
        {{"--bogus"}, "snakegrid: unknown option \"--bogus\""},
        {{"--fps2=3"}, "snakegrid: unknown option \"--fps2\""},
        {{"-h"}, "snakegrid: unknown option \"-h\""},
        {{"--"}, "snakegrid: unknown option \"--\""},
        {{"level3"}, "snakegrid: unexpected argument \"level3\""},
        {{"-"}, "snakegrid: unexpected argument \"-\""},
        {{"--fps"}, "snakegrid: --fps: missing value"},
        {{"--headless", "--script"}, "snakegrid: --script: missing value"},
        {{"--script", "--headless"}, "snakegrid: --script: missing value"},
        {{"--headless=yes"}, "snakegrid: --headless: takes no value, got \"yes\""},
        {{"--trace="}, "snakegrid: --trace: takes no value, got \"\""},
        {{"--fps", "30", "--fps=60"}, "snakegrid: --fps: given more than once"},
        {{"--trace", "--trace"}, "snakegrid: --trace: given more than once"},
        {{"--fps", "abc"}, "snakegrid: --fps: expected a positive number, got \"abc\""},
        {{"--fps", "30.5"}, "snakegrid: --fps: expected a positive number, got \"30.5\""},
        {{"--fps", " 30"}, "snakegrid: --fps: expected a positive number, got \" 30\""},
        {{"--fps", "+30"}, "snakegrid: --fps: expected a positive number, got \"+30\""},
        {{"--fps="}, "snakegrid: --fps: expected a positive number, got \"\""},
        {{"--fps", "0"}, "snakegrid: --fps: 0 is out of range (1 to 1000)"},
        {{"--fps", "-5"}, "snakegrid: --fps: -5 is out of range (1 to 1000)"},
        {{"--fps", "1001"}, "snakegrid: --fps: 1001 is out of range (1 to 1000)"},
        {{"--fps", "99999999999999999999"},
         "snakegrid: --fps: 99999999999999999999 is out of range (1 to 1000)"},
        {{"--frames", "-1"}, "snakegrid: --frames: -1 is out of range (0 to 9223372036854775807)"},
        {{"--frames", "ten"}, "snakegrid: --frames: expected a number of frames, got \"ten\""},
        {{"--scene", "276"}, "snakegrid: --scene: 276 is out of range (0 to 275)"},
        {{"--scene", "-1"}, "snakegrid: --scene: -1 is out of range (0 to 275)"},
        {{"--scene", "loading"},
         "snakegrid: --scene: expected a build index or \"Loading\", got \"loading\""},
        {{"--renderer", "GPU"}, "snakegrid: --renderer: expected software or gpu, got \"GPU\""},
        {{"--renderer="}, "snakegrid: --renderer: expected software or gpu, got \"\""},
        {{"--seed", "-1"}, "snakegrid: --seed: -1 is out of range (0 to 18446744073709551615)"},
        {{"--seed", "18446744073709551616"},
         "snakegrid: --seed: 18446744073709551616 is out of range (0 to 18446744073709551615)"},
        {{"--seed", "0x10"}, "snakegrid: --seed: expected a whole number, got \"0x10\""},
        {{"--screen", "1080"},
         "snakegrid: --screen: expected WxH with sides from 1 to 16384, got \"1080\""},
        {{"--screen", "0x1920"},
         "snakegrid: --screen: expected WxH with sides from 1 to 16384, got \"0x1920\""},
        {{"--screen", "1080x"},
         "snakegrid: --screen: expected WxH with sides from 1 to 16384, got \"1080x\""},
        {{"--screen", "16385x100"},
         "snakegrid: --screen: expected WxH with sides from 1 to 16384, got \"16385x100\""},
        {{"--screen", "1080x1920x3"},
         "snakegrid: --screen: expected WxH with sides from 1 to 16384, got \"1080x1920x3\""},
        {{"--autoplay", "5"}, "snakegrid: --autoplay: expected FIRST-LAST such as 1-20, got \"5\""},
        {{"--autoplay", "a-b"},
         "snakegrid: --autoplay: expected FIRST-LAST such as 1-20, got \"a-b\""},
        {{"--autoplay", "0-3"}, "snakegrid: --autoplay: levels are 1 to 275, got \"0-3\""},
        {{"--autoplay", "1-276"}, "snakegrid: --autoplay: levels are 1 to 275, got \"1-276\""},
        {{"--autoplay", "9-3"}, "snakegrid: --autoplay: first level 9 is after last level 3"},
        {{"--autoplay-hints"}, "snakegrid: --autoplay-hints: needs --autoplay FIRST-LAST"},
        {{"--script="}, "snakegrid: --script: expected a path, got an empty value"},
        {{"--levels", ""}, "snakegrid: --levels: expected a path, got an empty value"},
        {{"--dump="}, "snakegrid: --dump: expected a path, got an empty value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joinedArguments(c.arguments));
        EXPECT_EQ(errorOf(c.arguments), c.message);
    }
}

// The scheme is matched without regard to case, unlike the values of --renderer and --scene, where
// "GPU" and "loading" are refused.
TEST(CommandLine, PromoBaseTakesOnlyWebAddresses) {
    const std::vector<std::string> accepted = {
        "https://promo.example.com", "http://localhost:8080/feeds/", "HTTPS://Promo.Example.com",
        "http://127.0.0.1:9000?channel=2"};
    for (const std::string& address : accepted) {
        SCOPED_TRACE(address);
        EXPECT_EQ(CommandLine::parse({"--promo-base", address}).promoBase, address);
    }
    // These fail for different reasons: another scheme or none, no host after the slashes, missing
    // slashes, a space in the host, and a line break at the end.
    const std::vector<std::string> refused = {
        "ftp://promo.example.com", "file:///etc/passwd", "javascript:alert(1)",
        "promo.example.com",       "https://",           "https:///feeds",
        "https:promo.example.com", "https://a b.com",    "https://promo.example.com/\n"};
    for (const std::string& address : refused) {
        SCOPED_TRACE(address);
        // The message stays one line: a line break is shown as %0A.
        const std::string shown =
            address.back() == '\n' ? address.substr(0, address.size() - 1) + "%0A" : address;
        EXPECT_EQ(errorOf({"--promo-base", address}),
                  "snakegrid: --promo-base: expected an http:// or https:// address, got \"" +
                      shown + "\"");
    }
}

// The hints flag comes first on purpose: whether --autoplay is present can be judged only after
// all arguments are read, so the order must not matter.
TEST(CommandLine, AutoplayByHintsGoesWithAutoplay) {
    Options expected;
    expected.autoplay = LevelRange{3, 9};
    expected.autoplayByHints = true;
    EXPECT_EQ(CommandLine::parse({"--autoplay-hints", "--autoplay", "3-9"}), expected);
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = CommandLine::usageText();
    EXPECT_TRUE(usage.starts_with("snakegrid [OPTIONS]\n"));
    for (const OptionCase& c : optionCases) {
        SCOPED_TRACE(c.option);
        // An option may open a line followed by a space, open it followed by a comma, or close a
        // line after a comma, as --version does. The character after the name matters: without it
        // "--screen" would be found inside "--screenshot", and "--autoplay" inside
        // "--autoplay-hints".
        const bool listed = usage.find("\n  " + c.option + " ") != std::string::npos ||
                            usage.find("\n  " + c.option + ",") != std::string::npos ||
                            usage.find(", " + c.option + "\n") != std::string::npos;
        EXPECT_TRUE(listed);
    }
    // Descriptions start 23 characters into the line, so "--fps N" is padded with 14 spaces after
    // its indent of two.
    EXPECT_NE(usage.find("\n  --fps N              frames per second of a headless run "
                         "(default 60)\n"),
              std::string::npos);
    // A description that runs on continues on the next line, indented by the same 23 spaces.
    EXPECT_NE(usage.find("\n  --scene S            first scene: a build index (0 home, 1-275 "
                         "levels) or \"Loading\";\n                       default 0\n"),
              std::string::npos);
    // With its indent this name fills all 23 characters, leaving no gap before a description, so
    // it stands on a line of its own.
    EXPECT_NE(usage.find("\n  --autoplay FIRST-LAST\n"), std::string::npos);
    EXPECT_NE(usage.find("\n  --autoplay-hints "), std::string::npos);
    EXPECT_TRUE(usage.ends_with("\n  --help, --version\n"));
}

}  // namespace
}  // namespace app
