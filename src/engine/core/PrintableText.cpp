/*
 * Walks the text one UTF-8 sequence at a time, copying what can be printed and writing the rest as
 * %XX. A '%' already in the text is copied as it is, so the result cannot be decoded back for
 * certain.
 */
#include "engine/core/PrintableText.h"

#include "engine/core/Utf8Sequence.h"

namespace engine {

namespace {

// Characters a terminal or a log reader takes as layout rather than text.
bool isUnprintable(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029 ||
           (point >= 0x200E && point <= 0x200F) || (point >= 0x202A && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069);
}

// U+2028, the bytes E2 80 A8, becomes %E2%80%A8.
void appendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 15];
    }
}

}  // namespace

std::string printableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = 0;
        const std::size_t length = utf8Sequence(text, at, point);
        if (length == 0) {
            // Only one byte is consumed, so a valid character straight after a broken one is still
            // read.
            appendEscaped(out, text.substr(at, 1));
            ++at;
            continue;
        }
        const std::string_view sequence = text.substr(at, length);
        if (isUnprintable(point)) {
            appendEscaped(out, sequence);
        } else {
            out += sequence;
        }
        at += length;
    }
    return out;
}

}  // namespace engine
