/*
 * Tests code points against fixed, inclusive ranges; a skin tone such as 0x1F3FB passes both
 * tests.
 */
#include "draw/EmojiCode.h"

namespace draw {

bool pictographic(char32_t code) {
    return code >= 0x1F000 || (code >= 0x2600 && code <= 0x27BF) ||
           (code >= 0x2B00 && code <= 0x2BFF);
}

bool joinsEmoji(char32_t code) {
    return code == 0x200D || (code >= 0xFE00 && code <= 0xFE0F) ||
           (code >= 0x1F3FB && code <= 0x1F3FF);
}

}  // namespace draw
