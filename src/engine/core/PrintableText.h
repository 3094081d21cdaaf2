// Text from outside the game (feed values, addresses, server answers, file
// contents) made safe for one log or error line: nothing in it can end the
// line, forge another or reach the terminal as a control sequence.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with every control character (C0, DEL, C1), every byte that is not
// part of valid UTF-8, and the Unicode line separators and direction controls
// written as %XX per byte; everything else as it is.
std::string printableText(std::string_view text);

}  // namespace engine
