/*
 * Makes text fit for a terminal or a log by replacing invalid UTF-8 bytes and layout-changing
 * characters with percent escapes. The input is decoded one sequence at a time: good characters
 * are copied through as they stand, the rest go byte by byte to the escaper.
 */
#include "engine/PrintableText.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at `at` and its code point; 0 when the
// bytes there are no valid sequence (overlong, surrogate, cut short).
std::size_t sequenceAt(std::string_view text, std::size_t at, char32_t& point) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    // The lead byte gives the sequence length, the first payload bits and the smallest code point
    // that needs that length. For C3 A9 point starts as 3 and ends as (3 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(next)) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    // C0 80 decodes to 0, below the two-byte minimum of 0x80, so this overlong form is refused.
    return point < minimum || point > 0x10FFFF || surrogate ? 0 : length;
}

// Characters a terminal or a log reader takes as layout rather than text.
bool isUnprintable(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029 ||
           (point >= 0x200E && point <= 0x200F) || (point >= 0x202A && point <= 0x202E) ||
           (point >= 0x2066 && point <= 0x2069);
}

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
        const std::size_t length = sequenceAt(text, at, point);
        if (length == 0) {
            // Only one byte is given up, so decoding picks up again at the next one: E2 41 becomes
            // %E2A.
            appendEscaped(out, text.substr(at, 1));
            ++at;
            continue;
        }
        const std::string_view sequence = text.substr(at, length);
        if (isUnprintable(point)) {
            // U+2028 comes out as %E2%80%A8.
            appendEscaped(out, sequence);
        } else {
            out += sequence;
        }
        at += length;
    }
    return out;
}

}  // namespace engine
