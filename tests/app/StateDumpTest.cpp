// The state dump's text: numbers keep the shortest float text (which reads
// back as the same float) and nine significant digits for doubles, and every
// string reads back as valid UTF-8.
#include "app/StateDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/TextLabel.h"

namespace app {
namespace {

// Sets up a runtime with its preferences in a folder of its own, named by process id. A test
// registers its values first, then calls start, and then takes the dump.
class StateDumpTest : public ::testing::Test {
protected:
    StateDumpTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("snakegrid-dump-" + std::to_string(getpid()))) {
        runtime_.openPreferences(folder_.string());
    }
    ~StateDumpTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Builds a scene of one object per label text and runs its first frame.
    void start(const std::vector<std::string>& labels = {}) {
        // The labels are captured by value, so the builder owns its copy whenever it runs. Objects
        // are named L0, L1 and so on, which lets a test find the label's row again from the
        // object's name.
        runtime_.buildList().add(1, "Test", [labels](engine::Scene& scene) {
            for (std::size_t i = 0; i < labels.size(); ++i) {
                scene.createObject("L" + std::to_string(i)).addComponent<engine::TextLabel>().text =
                    labels[i];
            }
        });
        runtime_.loadScene(1);
        runtime_.frame(1.0 / 60.0);
    }

    // The text of the first value after `"key": ` (past an opening brace).
    static std::string valueText(const std::string& dump, const std::string& key) {
        // Works on the raw text, because parsing would lose the spelling that is being tested.
        // Both {"float": 20.55} and a bare 20.55 give "20.55". The key is matched with its quotes,
        // so f1 does not find f10, and the first match wins.
        std::smatch match;
        const std::regex pattern("\"" + key + "\": \\{?\\s*(?:\"float\": )?([^,\\s}]+)");
        return std::regex_search(dump, match, pattern) ? match[1].str() : "(missing)";
    }

    std::filesystem::path folder_;
    engine::Runtime runtime_;
};

// Floats go in through the preferences and doubles through the statics. NaN and infinity become
// null, since JSON has no number for them. The literal 16777217 is 2^24 + 1, which a float cannot
// hold, so 16777216.0 is expected. As a double, 20.550000000000008 loses its tail at nine digits.
TEST_F(StateDumpTest, FloatsGetTheirShortestTextAndDoublesNineDigits) {
    const struct {
        float value;
        const char* text;
    } floats[] = {{20.55f, "20.55"},
                  {0.1f, "0.1"},
                  {1.0f, "1.0"},
                  {-0.0f, "-0.0"},
                  {1e20f, "1e+20"},
                  {0.35f, "0.35"},
                  {-80.0f, "-80.0"},
                  {1e-7f, "1e-07"},
                  {std::nanf(""), "null"},
                  {16777217.0f, "16777216.0"},
                  {1.0f / 3.0f, "0.33333334"},
                  {-123.456f, "-123.456"},
                  {123456789.0f, "123456792.0"},
                  {0.0f, "0.0"},
                  {std::numeric_limits<float>::denorm_min(), "1e-45"},
                  {std::numeric_limits<float>::min(), "1.1754944e-38"},
                  {std::numeric_limits<float>::max(), "3.4028235e+38"},
                  {-std::numeric_limits<float>::infinity(), "null"}};
    const struct {
        double value;
        const char* text;
    } doubles[] = {{20.550000000000008, "20.55"},
                   {1.0 / 3.0, "0.333333333"},
                   {120.0, "120.0"},
                   {1e-7, "1e-07"},
                   {std::numeric_limits<double>::infinity(), "null"}};
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        runtime_.prefs().setFloat("f" + std::to_string(i), floats[i].value);
    }
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        const double value = doubles[i].value;
        // Captures a copy, since the loop variable is gone by the time the dump asks for the
        // value.
        runtime_.statics().add(
            "d" + std::to_string(i), [value] { return value; }, [] {});
    }
    runtime_.statics().add(
        "count", [] { return -275; }, [] {});
    runtime_.statics().add(
        "flag", [] { return true; }, [] {});
    start();
    const std::string dump = StateDump::text(runtime_);

    // Throws if the dump is not valid JSON, which the text search alone would not notice.
    const nlohmann::json parsed = nlohmann::json::parse(dump);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const std::string key = "f" + std::to_string(i);
        EXPECT_EQ(valueText(dump, key), floats[i].text) << floats[i].text;
        // Null cannot be read back as a float.
        if (!std::isfinite(floats[i].value)) continue;
        // Read back, each is the very float it was and still a real number.
        const nlohmann::json& read = parsed.at("prefs").at(key).at("float");
        // Negative zero compares equal to zero here, so its sign is checked only by the text
        // above.
        EXPECT_EQ(read.get<float>(), floats[i].value) << floats[i].text;
        // A whole value must keep its ".0", or a reader would take 1.0 for an integer.
        EXPECT_FALSE(read.is_number_integer()) << floats[i].text;
    }
    for (std::size_t i = 0; i < std::size(doubles); ++i) {
        EXPECT_EQ(valueText(dump, "d" + std::to_string(i)), doubles[i].text) << doubles[i].text;
    }
    EXPECT_EQ(valueText(dump, "count"), "-275");
    EXPECT_EQ(valueText(dump, "flag"), "true");
    EXPECT_EQ(valueText(dump, "time"), "0.0");
    EXPECT_EQ(valueText(dump, "timeScale"), "1.0");
    // One frame has run, in start, yet the time expected above is still 0.0.
    EXPECT_EQ(valueText(dump, "frame"), "1");
}

// Invalid bytes are replaced one by one, so a surrogate's three bytes give three replacements. A
// sequence that starts correctly but is cut short gives a single one for the whole piece, as with
// the two bytes after "cut ".
TEST_F(StateDumpTest, TextsReadBackAndBytesThatAreNotUtf8BecomeReplacements) {
    std::string everyControl;
    for (int byte = 1; byte < 0x20; ++byte) everyControl += static_cast<char>(byte);
    // U+FFFD, the replacement character, in UTF-8.
    const std::string replacement = "\xef\xbf\xbd";
    const struct {
        std::string text;
        std::string readBack;
    } cases[] = {
        {"", ""},
        {"quote \" backslash \\ slash /", "quote \" backslash \\ slash /"},
        {everyControl, everyControl},
        {"进来了 下一关 🐍", "进来了 下一关 🐍"},
        {"a\xff"
         "b",
         "a" + replacement + "b"},
        {"cut \xe4\xb8", "cut " + replacement},
        {"\xc0\xaf", replacement + replacement},                    // overlong '/'
        {"\xed\xa0\x80", replacement + replacement + replacement},  // a surrogate
        {"\xf4\x90\x80\x80",
         replacement + replacement + replacement + replacement},  // past U+10FFFF
        {"\x80", replacement},                                    // a lone continuation
        {"\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},                 // U+10FFFF itself
    };
    std::vector<std::string> labels;
    for (const auto& row : cases) labels.push_back(row.text);
    start(labels);
    const std::string dump = StateDump::text(runtime_);
    for (const char byte : dump) {
        // Control characters in a label must come out escaped, so the newline of the layout is the
        // only raw one allowed. The cast matters where char is signed: bytes from 0x80 up would
        // otherwise be negative and fail.
        ASSERT_TRUE(static_cast<unsigned char>(byte) >= 0x20 || byte == '\n') << "raw control byte";
    }
    const nlohmann::json parsed = nlohmann::json::parse(dump);
    std::size_t found = 0;
    for (const auto& object : parsed["objects"]) {
        const std::string path = object["path"];
        // Passes over objects that are not labels made by start.
        if (path.empty() || path[0] != 'L') continue;
        // Takes the row from the name, so the order of objects in the dump does not matter.
        const std::size_t index = std::stoul(path.substr(1));
        EXPECT_EQ(object["text"], cases[index].readBack) << path;
        ++found;
    }
    // Without this count, a dump that left out labels would pass the loop unnoticed.
    EXPECT_EQ(found, std::size(cases));
}

}  // namespace
}  // namespace app
