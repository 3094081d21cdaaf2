/*
 * Serialises a Level as one keyword line per item, in a fixed order. The title is checked before
 * any text is produced, so a refused level yields no partial output. The size goes out ahead of
 * the cells because the parser checks cells against the size given earlier. Optional values that
 * equal their defaults get no text.
 */
#include "levels/LevelWriter.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace levels {

namespace {

std::ostream& operator<<(std::ostream& out, Cell cell) {
    return out << cell.x << ',' << cell.y;
}

std::string_view pieceKindName(LevelPiece::Kind kind) {
    // Indexed by the enum's value, so the order must match LevelPiece::Kind.
    static constexpr std::string_view names[] = {"touch", "unit",    "free",
                                                 "keys",  "pointer", "follow"};
    return names[static_cast<int>(kind)];
}

// Shortest text that reads back as the same float, without an exponent.
std::string distanceText(float value) {
    char buffer[64];
    // Fixed notation turns 12.5 into "12.5". The longest such float takes about fifty characters,
    // so the buffer suffices; to_chars adds no terminator, hence the explicit end pointer.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

// A title is read up to a comment and without its surrounding blanks, so a title
// that would not survive that is refused rather than written differently.
void checkTitle(const std::string& title) {
    const std::string_view blanks = " \t\r\v\f";
    // The empty test must come first, since front() and back() are undefined on an empty string.
    const bool trimmed = title.empty() || (blanks.find(title.front()) == std::string_view::npos &&
                                           blanks.find(title.back()) == std::string_view::npos);
    if (title.find_first_of("#\n") != std::string::npos || !trimmed) {
        throw std::invalid_argument("a level title cannot hold '#', a line break or outer blanks");
    }
}

void writeExtras(std::ostream& out, const Level& level) {
    for (const LevelPiece& piece : level.pieces) {
        out << "piece " << pieceKindName(piece.kind) << ' ' << piece.cell;
        // A length stored on another kind of piece is dropped here, as it has no meaning there.
        if (piece.kind == LevelPiece::Kind::Follow) out << ' ' << piece.length;
        out << '\n';
    }
    for (const Cell cell : level.placements) out << "placement " << cell << '\n';
    if (level.swipe) {
        out << "swipe";
        if (level.swipe->releaseOnly) out << " release-only";
        // A distance of 20, the default, is left out, while 35 gives "swipe 35". Changing the
        // default in LevelSwipe therefore changes what a bare "swipe" line stands for.
        if (level.swipe->minDistance != LevelSwipe{}.minDistance) {
            out << ' ' << distanceText(level.swipe->minDistance);
        }
        out << '\n';
    }
}

}  // namespace

std::string LevelWriter::write(const Level& level) {
    checkTitle(level.title);
    std::ostringstream out;
    out << "snakegrid-level 1\n";
    if (!level.title.empty()) out << "title " << level.title << '\n';
    out << "size " << level.width << ' ' << level.height << '\n';
    for (const Cell hole : level.holes) out << "hole " << hole << '\n';
    out << "exit " << level.exit << ' ' << sideName(level.exitSide) << '\n';
    for (const Cell cell : level.exitLeft) out << "exit-left " << cell << '\n';
    for (const LevelSnake& snake : level.snakes) {
        out << "snake " << snake.variant;
        for (const Cell cell : snake.cells) out << ' ' << cell;
        out << '\n';
    }
    writeExtras(out, level);
    if (level.hands != 0) out << "hands " << level.hands << '\n';
    return out.str();
}

}  // namespace levels
