/*
 * Builds JSON text in one string while a stack of open containers checks that the calls come in a
 * valid order. Each value passes through beforeValue(), which places the array separators and
 * marks a pending key as used; key() places the separators inside objects. Misuse such as a value
 * without a key throws std::logic_error, and text() hands out the result only once the document is
 * complete.
 */
#include "engine/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Already in escaped form, six ASCII characters, so it is appended directly; sent through
// writeString() its backslash would be doubled.
constexpr std::string_view replacementCharacter = "\\ufffd";

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 if the bytes
// there are not one (overlong forms, surrogates and values past U+10FFFF included).
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // Allowed range of the second byte. Some lead bytes narrow it below; later bytes use the full
    // 0x80 to 0xBF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        // ED A0 80 would encode the surrogate U+D800, so after ED the second byte stops at 0x9F.
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 8F BF BF is U+10FFFF, the last code point, hence the limit of 0x8F.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (next < min || next > max) return 0;
    }
    return length;
}

// Escape for an ASCII byte, or empty if it goes out as it is.
std::string asciiEscape(char byte) {
    switch (byte) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\b':
            return "\\b";
        case '\f':
            return "\\f";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            break;
    }
    if (static_cast<unsigned char>(byte) >= 0x20) return {};
    constexpr std::string_view hex = "0123456789abcdef";
    return std::string("\\u00") + hex[(byte >> 4) & 0xF] + hex[byte & 0xF];
}

// "1" would read back as an integer; a float keeps its point.
std::string withPoint(std::string text) {
    // "5" becomes "5.0", while "0.5" and "1e+20" stay as they are, since an exponent also marks a
    // float.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

JsonWriter& JsonWriter::beginObject() {
    return begin(true, '{');
}
JsonWriter& JsonWriter::endObject() {
    return end(true, '}');
}
JsonWriter& JsonWriter::beginArray() {
    return begin(false, '[');
}
JsonWriter& JsonWriter::endArray() {
    return end(false, ']');
}

JsonWriter& JsonWriter::key(std::string_view name) {
    if (open_.empty() || !open_.back().isObject) {
        throw std::logic_error("JsonWriter: a key outside an object");
    }
    Container& object = open_.back();
    if (object.keyWritten) throw std::logic_error("JsonWriter: two keys in a row");
    // The comma belongs to the key here, which is why beforeValue() writes none for a value inside
    // an object.
    if (object.count > 0) out_ += ',';
    if (layout_ == Layout::Pretty) newLine(open_.size());
    writeString(name);
    out_ += layout_ == Layout::Pretty ? ": " : ":";
    object.keyWritten = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text) {
    beforeValue();
    writeString(text);
    return *this;
}

JsonWriter& JsonWriter::value(bool flag) {
    return rawValue(flag ? "true" : "false");
}

JsonWriter& JsonWriter::value(float number) {
    // JSON has no notation for NaN or infinity, so both go out as null.
    if (!std::isfinite(number)) return null();
    std::array<char, 32> buffer{};
    // Without a precision, to_chars gives the shortest text that reads back as the same float:
    // 0.1f gives "0.1".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return finiteNumber(std::string(buffer.data(), result.ptr));
}

JsonWriter& JsonWriter::value(double number) {
    if (!std::isfinite(number)) return null();
    // Doubles are rounded to nine digits, so 0.1 + 0.2 goes out as 0.3 and 1234567890.0 as
    // 1.23456789e+09. They do not always read back exactly.
    constexpr int significantDigits = 9;
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                      std::chars_format::general, significantDigits);
    return finiteNumber(std::string(buffer.data(), result.ptr));
}

JsonWriter& JsonWriter::null() {
    return rawValue("null");
}

const std::string& JsonWriter::text() const {
    if (!complete()) throw std::logic_error("JsonWriter: the document is not finished");
    return out_;
}

JsonWriter& JsonWriter::signedValue(std::int64_t number) {
    return rawValue(std::to_string(number));
}

JsonWriter& JsonWriter::unsignedValue(std::uint64_t number) {
    return rawValue(std::to_string(number));
}

JsonWriter& JsonWriter::rawValue(std::string_view text) {
    beforeValue();
    out_ += text;
    return *this;
}

JsonWriter& JsonWriter::finiteNumber(std::string text) {
    return rawValue(withPoint(std::move(text)));
}

// Places the separator and indentation for the next value and checks that a
// value may go here.
void JsonWriter::beforeValue() {
    if (open_.empty()) {
        if (topLevelDone_) throw std::logic_error("JsonWriter: a second top-level value");
        // Set when the top-level value starts, so a second one is refused even after the first
        // container has closed.
        topLevelDone_ = true;
        return;
    }
    Container& container = open_.back();
    if (container.isObject) {
        if (!container.keyWritten) throw std::logic_error("JsonWriter: a value without a key");
        container.keyWritten = false;
    } else {
        if (container.count > 0) out_ += ',';
        if (layout_ == Layout::Pretty) newLine(open_.size());
    }
    // Counts values, not keys; the next key or array element writes a comma when this is above
    // zero.
    ++container.count;
}

JsonWriter& JsonWriter::begin(bool isObject, char opening) {
    // Runs while the parent is still on top of the stack, so the new container counts as one value
    // of the parent and uses up its key. Pushing first would make the container check itself.
    beforeValue();
    out_ += opening;
    open_.push_back({isObject, 0, false});
    return *this;
}

JsonWriter& JsonWriter::end(bool isObject, char closing) {
    if (open_.empty() || open_.back().isObject != isObject) {
        throw std::logic_error(isObject ? "JsonWriter: endObject without an open object"
                                        : "JsonWriter: endArray without an open array");
    }
    // A key still waiting for its value blocks the close; in an array the flag is never set,
    // because key() throws there.
    if (open_.back().keyWritten) throw std::logic_error("JsonWriter: a key without a value");
    const bool empty = open_.back().count == 0;
    open_.pop_back();
    // The container is already popped, so the depth is the parent's and the bracket lines up with
    // the line that opened it. Empty containers stay on one line as {} or [].
    if (layout_ == Layout::Pretty && !empty) newLine(open_.size());
    out_ += closing;
    return *this;
}

void JsonWriter::newLine(std::size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
}

void JsonWriter::writeString(std::string_view text) {
    out_ += '"';
    for (std::size_t at = 0; at < text.size();) {
        // Made unsigned because plain char may be signed, and bytes from 0x80 up would then
        // compare as negative.
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            const std::string escape = asciiEscape(text[at]);
            if (escape.empty()) {
                out_ += text[at];
            } else {
                out_ += escape;
            }
            ++at;
            continue;
        }
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            out_ += replacementCharacter;
            ++at;
            continue;
        }
        out_.append(text.substr(at, length));
        at += length;
    }
    out_ += '"';
}

}  // namespace engine
