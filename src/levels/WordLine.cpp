/*
 * Splits one line of a level file into words and reads them as numbers, cells or distances,
 * reporting trouble with its file, line and column. The constructor checks the encoding first,
 * then records each word with its column and byte offset. The readers take a word's index and a
 * context that opens their message. Each failure ends in failAt(), which throws, so no reader
 * returns a half-read value.
 */
#include "levels/WordLine.h"

#include <charconv>
#include <system_error>

#include "engine/core/NumberReader.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Utf8Sequence.h"
#include "levels/LevelError.h"

namespace levels {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Continuation bytes have 10 as their top bits. Leaving them out makes a column count code points,
// not bytes.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the UTF-8 sequence starting at `at`, or 0 when it is malformed.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    char32_t point = 0;
    return engine::utf8Sequence(text, at, point);
}

// The whole text must be used up, so `12x` is refused, as are an empty text and a leading plus.
bool parseInt(std::string_view text, int& value) {
    if (text.empty() || text.front() == '+') return false;
    const auto [end, error] = engine::readNumber(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Built by appending: GCC 12 at -O3 misreads "'" + std::string as overlapping.
// The level's own bytes are shown escaped where they could not be printed.
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += engine::printableText(text);
    out += '\'';
    return out;
}

}  // namespace

// Words come only from the part before `#`, while the encoding check covers the comment as well.
// Without a `#`, find gives npos and substr keeps the whole line.
WordLine::WordLine(std::string_view content, int line, const std::string& file)
    : content(content), code(content.substr(0, content.find('#'))), lineNumber(line), file(file) {
    checkEncoding();
    // Columns are counted as the scan goes, so a long line costs its length once.
    std::size_t at = 0;
    int column = 1;
    const auto step = [&] {
        if (!isContinuation(static_cast<unsigned char>(code[at]))) ++column;
        ++at;
    };
    // In `é 5` the first letter takes two bytes, so the 5 has offset 3 but column 3 counted from
    // 1.
    while (at < code.size()) {
        while (at < code.size() && isBlank(code[at])) step();
        const std::size_t start = at;
        const int startColumn = column;
        while (at < code.size() && !isBlank(code[at])) step();
        // Trailing blanks leave `at` equal to `start`, and no empty word is stored.
        if (at > start) words.push_back({code.substr(start, at - start), startColumn, start});
    }
}

void WordLine::checkEncoding() const {
    for (std::size_t at = 0; at < content.size();) {
        const std::size_t length = sequenceLength(content, at);
        // The throw also keeps the loop from standing still on a length of 0.
        if (length == 0) failAt(columnOf(at), "the text is not valid UTF-8");
        at += length;
    }
}

int WordLine::columnOf(std::size_t offset) const {
    int column = 1;
    for (std::size_t i = 0; i < offset && i < content.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(content[i]))) ++column;
    }
    return column;
}

// Blanks between words are kept, and only those at the end are cut. The index must name an
// existing word, as it must in the other readers.
std::string_view WordLine::restFrom(std::size_t index) const {
    std::string_view rest = code.substr(words[index].offset);
    while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
    return rest;
}

void WordLine::fail(std::size_t index, const std::string& text) const {
    failAt(words[index].column, text);
}

void WordLine::failAt(int column, const std::string& text) const {
    throw LevelError(file, lineNumber, column, text);
}

void WordLine::expectWords(std::size_t least, std::size_t most, std::string_view context,
                           std::string_view missing) const {
    if (words.size() < least) {
        // The line must hold at least one word here, since the message is placed after the last
        // one.
        const Word& last = words.back();
        // Points where the missing word would start after one blank: for a lone `swipe`,
        // columnOf(5) is 6 and the error is put at 7.
        failAt(columnOf(last.offset + last.text.size()) + 1,
               std::string(context) + ": missing " + std::string(missing));
    }
    if (words.size() > most) {
        // Counting from 0, index `most` is the first word too many.
        fail(most, std::string(context) + ": unexpected word " + quoted(words[most].text));
    }
}

int WordLine::number(std::size_t index, std::string_view context) const {
    int value = 0;
    if (!parseInt(words[index].text, value)) {
        fail(index, std::string(context) + ": " + quoted(words[index].text) + " is not a number");
    }
    return value;
}

Cell WordLine::cell(std::size_t index, std::string_view context) const {
    const std::string_view text = words[index].text;
    const std::size_t comma = text.find(',');
    Cell cell;
    // The comma is tested first, because npos + 1 would wrap to 0. `3,4` gives x 3 and y 4, while
    // `3,` and `3,4,5` fail in the second parseInt.
    if (comma == std::string_view::npos || !parseInt(text.substr(0, comma), cell.x) ||
        !parseInt(text.substr(comma + 1), cell.y)) {
        fail(index, std::string(context) + ": " + quoted(text) + " is not a cell X,Y");
    }
    return cell;
}

float WordLine::distance(std::size_t index, std::string_view context) const {
    const std::string_view text = words[index].text;
    const std::size_t point = text.find('.');
    const auto digitsOnly = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // The shape is checked apart from the number reading: digits, then optionally a point with
    // more digits. So `12.5` passes, but `.5`, `5.`, `-3` and `1e3` do not, and a distance is
    // never negative.
    const bool wellFormed = digitsOnly(text.substr(0, point)) &&
                            (point == std::string_view::npos || digitsOnly(text.substr(point + 1)));
    float value = 0;
    const auto [end, error] = engine::readNumber(text.data(), text.data() + text.size(), value);
    if (!wellFormed || error != std::errc() || end != text.data() + text.size()) {
        fail(index, std::string(context) + ": " + quoted(text) + " is not a distance");
    }
    return value;
}

}  // namespace levels
