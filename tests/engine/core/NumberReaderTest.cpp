// readDecimal (strtod/strtof, the wasm build's float reader) against the
// library's std::from_chars on a table of texts: the same value, the same end
// and the same error for each, as double and as float.
#include "engine/core/NumberReader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr std::string_view texts[] = {
    "0",
    "-0",
    "1",
    "42",
    "-17",
    "3.25",
    "-0.5",
    ".5",
    "-.5",
    "5.",
    "007",
    "1e3",
    "1E3",
    "1e+3",
    "1e-3",
    "2.5e-2x",
    "1e",
    "1e+",
    "1e-x",
    "1.5.5",
    "12abc",
    "  1",
    "\t1",
    "+1",
    "-+1",
    "--1",
    "+",
    "-",
    ".",
    "-.",
    "",
    "e5",
    "x",
    "0x1A",
    "-0x1A",
    "0X10",
    "0x",
    "inf",
    "-inf",
    "INF",
    "Infinity",
    "-infinity",
    "infinit",
    "infx",
    "nan",
    "-nan",
    "NaN",
    "nan(123)",
    "nan(",
    "nan(x y)",
    "1e400",
    "-1e400",
    "1e-400",
    "4.9e-324",
    "2.2250738585072014e-308",
    "1e39",
    "1e-46",
    "1e-40",
    "3.4028235e38",
    "3.4028236e38",
    "0.1",
    "0.30000000000000004",
    "123456789012345678901234567890",
    "1,5",
    "1_000",
    "٣",
};

template <typename Number>
std::uint64_t bitsOf(Number value) {
    if constexpr (sizeof(Number) == 4) {
        return std::bit_cast<std::uint32_t>(value);
    } else {
        return std::bit_cast<std::uint64_t>(value);
    }
}

template <typename Number>
void expectSameAsFromChars(std::string_view text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // A value neither reader gives: an untouched value must stay untouched.
    Number ours = static_cast<Number>(-1234.5);
    Number library = ours;
    const auto [ourEnd, ourError] = readDecimal(first, last, ours);
    const auto [libraryEnd, libraryError] = std::from_chars(first, last, library);
    SCOPED_TRACE("text \"" + std::string(text) + "\" as a " +
                 (sizeof(Number) == 4 ? "float" : "double"));
    EXPECT_EQ(ourEnd - first, libraryEnd - first);
    EXPECT_EQ(ourError, libraryError);
    if (std::isnan(library)) {
        EXPECT_TRUE(std::isnan(ours));
        EXPECT_EQ(std::signbit(ours), std::signbit(library));
    } else {
        EXPECT_EQ(bitsOf(ours), bitsOf(library)) << ours << " vs " << library;
    }
}

TEST(NumberReaderTest, ReadsEveryTextAsFromCharsDoes) {
    for (const std::string_view text : texts) {
        expectSameAsFromChars<double>(text);
        expectSameAsFromChars<float>(text);
    }
}

// The text need not end where the number does, nor be followed by a zero.
TEST(NumberReaderTest, ReadsOnlyTheGivenRange) {
    const std::string_view text = "2.5e3";
    double value = 0.0;
    const auto [end, error] = readDecimal(text.data(), text.data() + 3, value);
    EXPECT_EQ(error, std::errc());
    EXPECT_EQ(end, text.data() + 3);
    EXPECT_EQ(value, 2.5);
}

TEST(NumberReaderTest, ReadNumberTakesIntegersAndFloats) {
    const std::string_view text = "-12";
    int whole = 0;
    float fraction = 0.0f;
    EXPECT_EQ(readNumber(text.data(), text.data() + text.size(), whole).ec, std::errc());
    EXPECT_EQ(readNumber(text.data(), text.data() + text.size(), fraction).ec, std::errc());
    EXPECT_EQ(whole, -12);
    EXPECT_EQ(fraction, -12.0f);
}

}  // namespace
}  // namespace engine
