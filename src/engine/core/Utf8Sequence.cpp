/*
 * Decodes one sequence: the lead byte gives the length and the top bits, each continuation byte
 * adds six more, and the finished value is range-checked.
 */
#include "engine/core/Utf8Sequence.h"

namespace engine {

std::size_t utf8Sequence(std::string_view text, std::size_t at, char32_t& point) {
    // Read without a bounds check, so `at` must be less than text.size().
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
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
        if ((next & 0xC0) != 0x80) return 0;
        point = (point << 6) | (next & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    // C0 80 decodes to 0, below the two-byte minimum 0x80, so that overlong form answers 0.
    return point < minimum || point > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace engine
