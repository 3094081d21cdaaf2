// Which code points a front end draws from the emoji font rather than the
// letters' font: both front ends cut a text into runs of letters and of emoji
// by these, so that only letters take the text's colour.
#pragma once

namespace draw {

// A pictograph (emoji, symbols, dingbats).
bool pictographic(char32_t code);
// Zero-width joiner, variation selectors and skin tones belong to the emoji before them.
bool joinsEmoji(char32_t code);

}  // namespace draw
