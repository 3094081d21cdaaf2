// Reads one UTF-8 sequence of a text: its length and code point, or that the
// bytes there are no valid UTF-8 (overlong, a surrogate, past U+10FFFF, cut
// short).
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// The length of the valid sequence at `at` (1 to 4) with its code point in
// `point`, or 0.
std::size_t utf8Sequence(std::string_view text, std::size_t at, char32_t& point);

}  // namespace engine
