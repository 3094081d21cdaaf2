// Reads a number from text as std::from_chars does: integers always with
// std::from_chars; floats with it where the library has it, and in the wasm
// build (whose libc++ lacks floating-point from_chars) with readDecimal.
#pragma once

#include <charconv>
#include <type_traits>

namespace engine {

// std::from_chars's rules for a float in general format, on strtod/strtof: an
// optional '-' (no '+', no leading space), digits with an optional point and
// exponent, or inf, infinity, nan, nan(...) in any case; "0x" reads as 0.
// Out of range (overflow, or underflow to zero) leaves `value` as it was.
// Reads in the C locale's decimal point, the only one the game runs in.
std::from_chars_result readDecimal(const char* first, const char* last, double& value);
std::from_chars_result readDecimal(const char* first, const char* last, float& value);

template <typename Number>
std::from_chars_result readNumber(const char* first, const char* last, Number& value) {
#if defined(__wasi__)
    if constexpr (std::is_floating_point_v<Number>) {
        return readDecimal(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace engine
