#include "engine/core/NumberReader.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

double parse(const char* text, char** stop, double) {
    return std::strtod(text, stop);
}

float parse(const char* text, char** stop, float) {
    return std::strtof(text, stop);
}

// What from_chars looks at: strtod's extra forms (leading space, '+', hex)
// are cut off before the text reaches it.
const char* readableEnd(const char* first, const char* last) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    if (at == last) return first;
    const auto lead = static_cast<unsigned char>(*at);
    if (!std::isdigit(lead) && lead != '.' && !std::isalpha(lead)) return first;
    if (lead == '0' && at + 1 != last && (at[1] == 'x' || at[1] == 'X')) return at + 1;
    return last;
}

template <typename Number>
std::from_chars_result read(const char* first, const char* last, Number& value) {
    const std::string text(first, readableEnd(first, last));
    char* stop = nullptr;
    errno = 0;
    const Number number = parse(text.c_str(), &stop, Number{});
    const auto used = stop - text.c_str();
    if (used == 0) return {first, std::errc::invalid_argument};
    // A subnormal result is in range for from_chars; strtod may flag it.
    const bool outOfRange = errno == ERANGE && (number == 0 || std::isinf(number));
    if (outOfRange) return {first + used, std::errc::result_out_of_range};
    value = number;
    return {first + used, std::errc()};
}

}  // namespace

std::from_chars_result readDecimal(const char* first, const char* last, double& value) {
    return read(first, last, value);
}

std::from_chars_result readDecimal(const char* first, const char* last, float& value) {
    return read(first, last, value);
}

}  // namespace engine
