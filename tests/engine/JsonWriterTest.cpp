/*
 * Checks the text that JsonWriter produces in two ways: against exact strings where the layout or
 * the spelling of a number matters, and by parsing it with nlohmann::json where only the meaning
 * does. The tests drive the writer through chained calls, with key() ahead of each member's value
 * and each begin matched by its end, and take text() once the outermost value is closed. Tables of
 * single cases go through writeOne, which gives each case a fresh writer, so no open state passes
 * from one to the next. The last test makes calls in a wrong order, which must throw
 * std::logic_error.
 */
#include "engine/JsonWriter.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// The callback must write one whole document, because text() throws while anything is still open.
std::string writeOne(const std::function<void(JsonWriter&)>& write) {
    JsonWriter writer;
    write(writer);
    return writer.text();
}

// The state dump's shape, written with both layouts, reads back the same.
TEST(JsonWriter, NestedDocumentParsesBackInBothLayouts) {
    // Comparing parsed values ignores white space, member order and the difference between 1 and
    // 1.0, so one expectation serves both layouts.
    const json expected = json::parse(R"({
        "frame": 1234, "time": 20.55, "timeScale": 1.0,
        "scene": { "buildIndex": 3, "name": "Level 3" },
        "objects": [ { "path": "AllSnakes/Snake1", "activeSelf": true, "active": false,
                       "position": [1.0, -0.5, 0.0] }, {}, [] ],
        "prefs": { "Level": { "int": 4 }, "Effects": { "float": 1.0 } },
        "nothing": null })");
    for (const auto layout : {JsonWriter::Layout::Compact, JsonWriter::Layout::Pretty}) {
        JsonWriter writer(layout);
        writer.beginObject().key("frame").value(1234L).key("time").value(20.55);
        writer.key("timeScale").value(1.0f);
        writer.key("scene").beginObject().key("buildIndex").value(3).key("name").value("Level 3");
        writer.endObject();
        writer.key("objects").beginArray().beginObject();
        writer.key("path").value(std::string("AllSnakes/Snake1"));
        writer.key("activeSelf").value(true).key("active").value(false);
        writer.key("position").beginArray().value(1.0f).value(-0.5f).value(0.0f).endArray();
        // Closes the Snake1 object, adds {} and [] as the second and third elements, then closes
        // "objects".
        writer.endObject().beginObject().endObject().beginArray().endArray().endArray();
        writer.key("prefs").beginObject();
        writer.key("Level").beginObject().key("int").value(4).endObject();
        writer.key("Effects").beginObject().key("float").value(1.0f).endObject();
        writer.endObject().key("nothing").null().endObject();
        ASSERT_TRUE(writer.complete());
        EXPECT_EQ(json::parse(writer.text()), expected) << writer.text();
    }
}

TEST(JsonWriter, LayoutsPlaceSeparatorsAndIndentation) {
    const auto write = [](JsonWriter& writer) {
        writer.beginObject().key("a").beginArray().value(1).value(true).endArray();
        writer.key("b").beginObject().endObject().key("c").beginObject().key("d").value("e");
        writer.endObject().endObject();
    };
    JsonWriter compact(JsonWriter::Layout::Compact);
    write(compact);
    EXPECT_EQ(compact.text(), R"({"a":[1,true],"b":{},"c":{"d":"e"}})");
    JsonWriter pretty(JsonWriter::Layout::Pretty);
    write(pretty);
    // Two spaces per level: the 1 lies inside an array inside the root object, so it gets four. An
    // empty object stays {} on one line, and no newline follows the last brace.
    EXPECT_EQ(pretty.text(),
              "{\n  \"a\": [\n    1,\n    true\n  ],\n  \"b\": {},\n  \"c\": {\n    \"d\": "
              "\"e\"\n  }\n}");
}

TEST(JsonWriter, StringsAndKeysReadBackExactly) {
    std::string everyControl;
    // JSON forbids these 32 bytes unescaped inside a string. The first is NUL, which must not end
    // the text early.
    for (int byte = 0; byte < 0x20; ++byte) everyControl += static_cast<char>(byte);
    const std::vector<std::string> table = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        everyControl,
        "tab\tnew\nline\rcarriage",
        "\x7f",
        "进来了 下一关",
        "🐍 snake",
        "\xe2\x80\xa8 line separator",
        "\xf4\x8f\xbf\xbf",
    };
    for (const std::string& text : table) {
        // The text serves as key and as value, so both must be escaped alike; the empty string is
        // a legal key too.
        const std::string written = writeOne(
            [&](JsonWriter& writer) { writer.beginObject().key(text).value(text).endObject(); });
        for (const char byte : written) {
            // The cast matters where char is signed: bytes of multi-byte UTF-8 would be negative
            // and fail. As the whole output is checked, the default layout must add no newlines
            // either.
            EXPECT_GE(static_cast<unsigned char>(byte), 0x20) << "raw control byte in " << written;
        }
        const json parsed = json::parse(written);
        ASSERT_EQ(parsed.size(), 1u);
        EXPECT_EQ(parsed.begin().key(), text);
        EXPECT_EQ(parsed.begin().value(), text);
    }
}

// Output must stay valid UTF-8, so each byte that does not belong to a
// well-formed sequence becomes U+FFFD.
TEST(JsonWriter, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const std::string replacement = "\xef\xbf\xbd";
    // The first input is split in two literals because a hex escape takes in every hex digit after
    // it, and b is one. Replacement goes byte by byte: f4 90 80 80 would lie above U+10FFFF and
    // gives four marks, and the cut e4 b8 gives two, not one for the broken sequence.
    const std::vector<Case> table = {
        {"a\xff"
         "b",
         "a" + replacement + "b"},
        {"\xc0\xaf", replacement + replacement},                    // overlong '/'
        {"\xed\xa0\x80", replacement + replacement + replacement},  // surrogate
        {"\xf4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"cut \xe4\xb8", "cut " + replacement + replacement},
        {"\x80", replacement},
    };
    for (const Case& entry : table) {
        const std::string written = writeOne(
            [&](JsonWriter& writer) { writer.beginArray().value(entry.input).endArray(); });
        json parsed;
        // The parser itself throws on malformed UTF-8, so a bad byte that slipped through fails
        // here with the text shown.
        ASSERT_NO_THROW(parsed = json::parse(written)) << written;
        EXPECT_EQ(parsed[0], entry.expected) << written;
    }
}

TEST(JsonWriter, NumbersAreWrittenShortAndReadBack) {
    struct Case {
        // Holds the call and not a number, because the argument's type picks the overload, and
        // float and double are rounded differently.
        std::function<void(JsonWriter&)> write;
        std::string expected;
    };
    // Doubles keep nine significant digits, so 20.550000000000008 becomes 20.55 and a third
    // becomes 0.333333333. Whole floating-point values keep ".0" to stay distinct from integers,
    // and NaN and the infinities become null, as JSON has no number for them.
    const std::vector<Case> table = {
        {[](JsonWriter& w) { w.value(20.55f); }, "20.55"},
        {[](JsonWriter& w) { w.value(0.1f); }, "0.1"},
        {[](JsonWriter& w) { w.value(1.0f); }, "1.0"},
        {[](JsonWriter& w) { w.value(-0.0f); }, "-0.0"},
        {[](JsonWriter& w) { w.value(1e20f); }, "1e+20"},
        {[](JsonWriter& w) { w.value(20.550000000000008); }, "20.55"},
        {[](JsonWriter& w) { w.value(1.0 / 3.0); }, "0.333333333"},
        {[](JsonWriter& w) { w.value(120.0); }, "120.0"},
        {[](JsonWriter& w) { w.value(1e-7); }, "1e-07"},
        {[](JsonWriter& w) { w.value(std::nanf("")); }, "null"},
        {[](JsonWriter& w) { w.value(std::numeric_limits<double>::infinity()); }, "null"},
        {[](JsonWriter& w) { w.value(-std::numeric_limits<float>::infinity()); }, "null"},
        {[](JsonWriter& w) { w.value(std::numeric_limits<std::int64_t>::min()); },
         "-9223372036854775808"},
        {[](JsonWriter& w) { w.value(std::numeric_limits<std::uint64_t>::max()); },
         "18446744073709551615"},
        {[](JsonWriter& w) { w.value(-275); }, "-275"},
    };
    for (const Case& entry : table) {
        const std::string written = writeOne(entry.write);
        EXPECT_EQ(written, entry.expected);
        EXPECT_TRUE(json::accept(written)) << written;
    }
}

TEST(JsonWriter, EveryFiniteFloatReadsBackAsTheSameFloat) {
    // Includes the edges of float: 1e-45f is the smallest subnormal, 1.17549435e-38f the smallest
    // normal and 3.40282347e38f the largest finite value. 16777217 needs 25 bits, so that literal
    // is already rounded to 16777216.
    const std::vector<float> table = {
        20.55f,         0.1f,      1.0f / 3.0f, 16777217.0f, 1e-45f,       1.17549435e-38f,
        3.40282347e38f, -123.456f, 0.35f,       1e-7f,       123456789.0f, 0.0f,
    };
    for (const float number : table) {
        const std::string written = writeOne([&](JsonWriter& w) { w.value(number); });
        EXPECT_EQ(json::parse(written).get<float>(), number) << written;
        // Equality alone would accept a bare 0 for 0.0f; the text must also show a fraction or an
        // exponent.
        EXPECT_FALSE(json::parse(written).is_number_integer()) << written;
    }
}

TEST(JsonWriter, MisuseIsRefusedRatherThanWrittenBroken) {
    // In order: a member without a key, a key in an array, a key outside any object, two keys
    // running, a key left without its value, the wrong end, an end with nothing open, and a second
    // top-level value.
    const std::vector<std::function<void(JsonWriter&)>> table = {
        [](JsonWriter& w) { w.beginObject().value(1); },
        [](JsonWriter& w) { w.beginArray().key("a"); },
        [](JsonWriter& w) { w.key("a"); },
        [](JsonWriter& w) { w.beginObject().key("a").key("b"); },
        [](JsonWriter& w) { w.beginObject().key("a").endObject(); },
        [](JsonWriter& w) { w.beginObject().endArray(); },
        [](JsonWriter& w) { w.endObject(); },
        [](JsonWriter& w) { w.value(1).value(2); },
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        JsonWriter writer;
        EXPECT_THROW(table[i](writer), std::logic_error) << "case " << i;
    }
    JsonWriter unfinished;
    unfinished.beginObject().key("a").value(1);
    EXPECT_FALSE(unfinished.complete());
    // An open document throws here, so a caller cannot take a fragment for a finished text.
    EXPECT_THROW((void)unfinished.text(), std::logic_error);
}

}  // namespace
}  // namespace engine
