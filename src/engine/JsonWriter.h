// A small streaming JSON writer (objects, arrays, strings, numbers, booleans) used
// by the state dump; compact or indented by two spaces.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonWriter {
public:
    enum class Layout { Compact, Pretty };

    explicit JsonWriter(Layout layout = Layout::Compact) : layout_(layout) {}

    // Misuse (a value without its key, unbalanced ends, a second document)
    // throws std::logic_error.
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    // Strings are written as UTF-8; bytes that are not valid UTF-8 become U+FFFD.
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) JsonWriter& value(Integer number) {
        if constexpr (std::signed_integral<Integer>) return signedValue(number);
        return unsignedValue(number);
    }
    // The shortest text that reads back as the same float.
    JsonWriter& value(float number);
    // Up to 9 significant digits, so that summed-up noise does not show.
    JsonWriter& value(double number);
    JsonWriter& null();

    // True once one whole value (usually the top object) has been written.
    bool complete() const { return topLevelDone_ && open_.empty(); }
    // The document; throws std::logic_error while it is not complete.
    const std::string& text() const;

private:
    struct Container {
        bool isObject = false;
        int count = 0;
        bool keyWritten = false;
    };

    JsonWriter& signedValue(std::int64_t number);
    JsonWriter& unsignedValue(std::uint64_t number);
    JsonWriter& rawValue(std::string_view text);
    JsonWriter& finiteNumber(std::string text);
    void beforeValue();
    JsonWriter& begin(bool isObject, char opening);
    JsonWriter& end(bool isObject, char closing);
    void newLine(std::size_t depth);
    void writeString(std::string_view text);

    Layout layout_;
    std::string out_;
    std::vector<Container> open_;
    bool topLevelDone_ = false;
};

}  // namespace engine
