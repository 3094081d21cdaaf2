/*
 * Reads the text one line at a time: the header comes first, then each line goes to the reader its
 * keyword selects, which checks it and stores it in the level. Next to the level it fills a
 * SourceMap with the place of each cell, so that rules needing the whole file can still point at a
 * line and column. Those rules run after the last line, first for missing lines and then in
 * LevelValidator. The size line must come before any line that names a cell. Reading stops at the
 * first failure, and the readers rely on a failing call not returning.
 */
#include "levels/LevelParser.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "engine/core/PrintableText.h"
#include "levels/LevelError.h"
#include "levels/LevelValidator.h"

namespace levels {

namespace {

std::string cellText(Cell cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

bool adjacent(Cell a, Cell b) {
    // The distance is counted along rows and columns: 2,3 and 2,4 give 1, the diagonal 2,3 and 3,4
    // gives 2, and a cell with itself gives 0.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

constexpr std::array<std::pair<std::string_view, LevelPiece::Kind>, 6> pieceKinds{{
    {"touch", LevelPiece::Kind::Touch},
    {"unit", LevelPiece::Kind::Unit},
    {"free", LevelPiece::Kind::Free},
    {"keys", LevelPiece::Kind::Keys},
    {"pointer", LevelPiece::Kind::Pointer},
    {"follow", LevelPiece::Kind::Follow},
}};

}  // namespace

// A parser serves one text: the header flag, the lines seen and the level are not reset, so a
// second text would have its header refused as repeated.
LevelParser::LevelParser(std::string file) : file(std::move(file)) {}

Level LevelParser::parse(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // The mark would otherwise stick to the first word and the header would not be recognised.
    if (text.starts_with(byteOrderMark)) text.remove_prefix(byteOrderMark.size());
    int line = 0;
    while (!text.empty()) {
        // Blank lines are counted too, so the numbers in messages match the file.
        ++line;
        const std::size_t lineEnd = text.find('\n');
        const WordLine words(text.substr(0, lineEnd), line, file);
        if (!words.empty()) readLine(words);
        // The last line may lack a line break; then lineEnd is npos and the whole rest is taken
        // off, which ends the loop.
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    }
    where.end = {line + 1, 1};
    // Missing lines are reported before the validator runs, so it gets a level with a size, an
    // exit and at least one snake or piece.
    checkComplete();
    LevelValidator(level, where, file).check();
    // The level is a member, so it would be copied without the move. The parser is left without
    // it.
    return std::move(level);
}

void LevelParser::readLine(const WordLine& words) {
    // Until the header has been read, whatever line comes first is taken as the header, so no
    // other keyword can precede it.
    if (!headerSeen) return readHeader(words);
    using Reader = void (LevelParser::*)(const WordLine&);
    static constexpr std::array<std::pair<std::string_view, Reader>, 10> readers{{
        {"size", &LevelParser::readSize},
        {"hole", &LevelParser::readHole},
        {"exit", &LevelParser::readExit},
        {"exit-left", &LevelParser::readExitLeft},
        {"snake", &LevelParser::readSnake},
        {"hands", &LevelParser::readHands},
        {"title", &LevelParser::readTitle},
        {"piece", &LevelParser::readPiece},
        {"placement", &LevelParser::readPlacement},
        {"swipe", &LevelParser::readSwipe},
    }};
    // Each keyword appears once in the table, so its order does not matter. Returning here keeps a
    // line that was read from reaching the failures below.
    for (const auto& [keyword, reader] : readers) {
        if (words[0].text == keyword) return (this->*reader)(words);
    }
    // The header has no entry in the table, so a second one lands here and gets a clearer message
    // than an unknown keyword.
    if (words[0].text == "snakegrid-level") words.fail(0, "the 'snakegrid-level' line is repeated");
    words.fail(0, "unknown keyword '" + engine::printableText(words[0].text) + "'");
}

void LevelParser::readHeader(const WordLine& words) {
    // The word is checked before the word count, so a file of another kind is told what its first
    // line must be.
    if (words[0].text != "snakegrid-level") {
        words.fail(0, "the first line must be 'snakegrid-level 1'");
    }
    words.expectWords(2, 2, "snakegrid-level", "the format version");
    if (words.number(1, "snakegrid-level") != 1) {
        words.fail(1,
                   "format version " + std::string(words[1].text) + " is not supported (only 1)");
    }
    headerSeen = true;
}

void LevelParser::once(const WordLine& words, int& seenOn) {
    // Lines are numbered from 1, so 0 can stand for a keyword not seen yet. checkComplete() reads
    // the same fields to find missing lines.
    if (seenOn != 0) {
        words.fail(0, std::string(words[0].text) + ": given twice (first on line " +
                          std::to_string(seenOn) + ")");
    }
    seenOn = words.line();
}

Cell LevelParser::boardCell(const WordLine& words, std::size_t index,
                            const std::string& context) const {
    // Before the size line the board is 0 by 0 and would reject every cell as outside, so this
    // case gets its own message.
    if (sizeLine == 0) words.fail(index, context + ": a cell before the 'size' line");
    const Cell cell = words.cell(index, context);
    if (!level.inside(cell)) {
        words.fail(index, context + ": cell " + cellText(cell) + " is outside the " +
                              std::to_string(level.width) + "x" + std::to_string(level.height) +
                              " board");
    }
    return cell;
}

void LevelParser::readSize(const WordLine& words) {
    once(words, sizeLine);
    words.expectWords(3, 3, "size", "the number of columns and rows");
    const auto dimension = [&](std::size_t index, std::string_view name) {
        const int value = words.number(index, "size");
        // Both bounds are allowed: 1 and 64 pass, 0 and 65 fail.
        if (value < 1 || value > Level::maxBoardSize) {
            words.fail(index, "size: " + std::string(name) + " " + std::to_string(value) +
                                  " is not in 1.." + std::to_string(Level::maxBoardSize));
        }
        return value;
    };
    level.width = dimension(1, "columns");
    level.height = dimension(2, "rows");
}

// A line of one board cell that no earlier line of its keyword listed;
// `already` says what a repeated cell is.
void LevelParser::readListedCell(const WordLine& words, const std::string& keyword,
                                 std::string_view already, std::vector<Cell>& cells,
                                 std::vector<SourceMap::Where>& places) {
    words.expectWords(2, 2, keyword, "the cell X,Y");
    const Cell cell = boardCell(words, 1, keyword);
    const auto seen = std::find(cells.begin(), cells.end(), cell);
    if (seen != cells.end()) {
        // `cells` and `places` grow together, so the index of the earlier cell in one finds its
        // line in the other. A caller must pass two lists that belong together.
        words.fail(1, keyword + ": cell " + cellText(cell) + " is already " + std::string(already) +
                          " (line " + std::to_string(places[seen - cells.begin()].line) + ")");
    }
    cells.push_back(cell);
    places.push_back({words.line(), words[1].column});
}

void LevelParser::readHole(const WordLine& words) {
    readListedCell(words, "hole", "a hole", level.holes, where.holes);
}

void LevelParser::readExit(const WordLine& words) {
    once(words, exitLine);
    words.expectWords(3, 3, "exit", "the cell X,Y and the side");
    // Only the board's size is checked here, since hole lines may still follow; the rules that
    // need the whole file are left to the validator.
    level.exit = boardCell(words, 1, "exit");
    const auto side = sideFromName(words[2].text);
    if (!side) {
        words.fail(
            2, "exit: side '" + std::string(words[2].text) + "' is not left, right, up or down");
    }
    level.exitSide = *side;
    where.exitCell = {words.line(), words[1].column};
}

void LevelParser::readExitLeft(const WordLine& words) {
    readListedCell(words, "exit-left", "listed", level.exitLeft, where.exitLeft);
}

void LevelParser::readSnake(const WordLine& words) {
    // The upper limit is the line's own length, so only a missing variant fails here; the number
    // of cells is checked once the variant is known and can be named in the message.
    words.expectWords(2, words.size(), "snake", "the variant");
    LevelSnake snake;
    snake.line = words.line();
    snake.variant = words.number(1, "snake");
    if (snake.variant < 1 || snake.variant > Level::maxSnakes) {
        words.fail(1, "snake: variant " + std::to_string(snake.variant) + " is not 1 to 5");
    }
    const std::string context = "snake " + std::to_string(snake.variant);
    // Snakes may come in any order of variants, but each variant may be used once.
    for (const LevelSnake& other : level.snakes) {
        if (other.variant == snake.variant) {
            words.fail(1, context + ": variant " + std::to_string(snake.variant) +
                              " is already used on line " + std::to_string(other.line));
        }
    }
    // Two words precede the cells, so 32 words are the most allowed. A 33rd word has index 32 and
    // is the 31st cell, which is where the message points.
    if (words.size() > 2 + Level::maxSnakeCells) {
        words.fail(2 + Level::maxSnakeCells,
                   context + ": more than " + std::to_string(Level::maxSnakeCells) + " cells");
    }
    words.expectWords(2 + Level::minSnakeCells, 2 + Level::maxSnakeCells, context,
                      "cells: a snake has at least " + std::to_string(Level::minSnakeCells));
    where.snakeCells.emplace_back();
    for (std::size_t index = 2; index < words.size(); ++index) {
        readSnakeCell(words, index, context, snake);
    }
    // The snake joins the level only after its cells are read, so while they are checked
    // `level.snakes` holds just the earlier snakes.
    level.snakes.push_back(std::move(snake));
}

// Adds one cell after checking it against this snake's earlier cells and against the snakes read
// before. It stores the place in the last list of `where.snakeCells`, so readSnake must have added
// that list first.
void LevelParser::readSnakeCell(const WordLine& words, std::size_t index,
                                const std::string& context, LevelSnake& snake) {
    const Cell cell = boardCell(words, index, context);
    const std::string name = "cell " + cellText(cell);
    if (std::find(snake.cells.begin(), snake.cells.end(), cell) != snake.cells.end()) {
        words.fail(index, context + ": " + name + " is listed twice");
    }
    // The first cell is the head and has no neighbour to check; each later one must touch the cell
    // before it, which makes the body one unbroken line.
    if (!snake.cells.empty() && !adjacent(snake.cells.back(), cell)) {
        words.fail(index,
                   context + ": " + name + " is not next to " + cellText(snake.cells.back()));
    }
    for (const LevelSnake& other : level.snakes) {
        if (std::find(other.cells.begin(), other.cells.end(), cell) != other.cells.end()) {
            words.fail(index, context + ": " + name + " is taken by snake " +
                                  std::to_string(other.variant) + " (line " +
                                  std::to_string(other.line) + ")");
        }
    }
    snake.cells.push_back(cell);
    where.snakeCells.back().push_back({words.line(), words[index].column});
}

void LevelParser::readHands(const WordLine& words) {
    // The line is optional: without it `hands` stays 0, a value the line itself cannot give.
    once(words, handsLine);
    words.expectWords(2, 2, "hands", "the number of hands");
    level.hands = words.number(1, "hands");
    if (level.hands != 1 && level.hands != 2) {
        words.fail(1, "hands: " + std::to_string(level.hands) + " is not 1 or 2");
    }
}

void LevelParser::readTitle(const WordLine& words) {
    once(words, titleLine);
    words.expectWords(2, words.size(), "title", "the text");
    // The title is the rest of the line, not just one word, so it may contain spaces.
    level.title = std::string(words.restFrom(1));
}

void LevelParser::readPiece(const WordLine& words) {
    // Checked before adding: with 64 pieces stored, the next piece line fails.
    if (level.pieces.size() == static_cast<std::size_t>(Level::maxPieces)) {
        words.fail(0, "piece: more than " + std::to_string(Level::maxPieces) +
                          " pieces (a level holds at most " + std::to_string(Level::maxPieces) +
                          ")");
    }
    // This first count only makes sure that the kind and the cell are there; the exact count
    // depends on the kind and is checked below.
    words.expectWords(3, 4, "piece", "the kind and the cell X,Y");
    const auto kind = std::find_if(pieceKinds.begin(), pieceKinds.end(),
                                   [&](const auto& entry) { return entry.first == words[1].text; });
    if (kind == pieceKinds.end()) {
        words.fail(1, "piece: kind '" + std::string(words[1].text) +
                          "' is not touch, unit, free, keys, pointer or follow");
    }
    const std::string context = "piece " + std::string(kind->first);
    LevelPiece piece;
    piece.kind = kind->second;
    piece.line = words.line();
    const bool follow = piece.kind == LevelPiece::Kind::Follow;
    // A follow piece takes four words, as in `piece follow 3,4 10`, and the other kinds take
    // three, as in `piece touch 3,4`. Their length stays 0.
    words.expectWords(follow ? 4 : 3, follow ? 4 : 3, context, "the LENGTH");
    piece.cell = boardCell(words, 2, context);
    if (follow) {
        piece.length = words.number(3, context);
        if (piece.length < 1 || piece.length > Level::maxFollowLength) {
            words.fail(3, context + ": length " + std::to_string(piece.length) + " is not in 1.." +
                              std::to_string(Level::maxFollowLength));
        }
    }
    level.pieces.push_back(piece);
    where.pieces.push_back({words.line(), words[2].column});
}

void LevelParser::readPlacement(const WordLine& words) {
    if (level.placements.size() == static_cast<std::size_t>(Level::maxPlacements)) {
        words.fail(0, "placement: more than " + std::to_string(Level::maxPlacements) +
                          " placements (a level holds at most " +
                          std::to_string(Level::maxPlacements) + ")");
    }
    words.expectWords(2, 2, "placement", "the cell X,Y");
    level.placements.push_back(boardCell(words, 1, "placement"));
    where.placements.push_back({words.line(), words[1].column});
}

void LevelParser::readSwipe(const WordLine& words) {
    once(words, swipeLine);
    // Both words are optional, but their order is fixed. `swipe release-only 30` sets both, while
    // in `swipe 30 release-only` the 30 is read as the distance and the last word is left over and
    // fails.
    words.expectWords(1, 3, "swipe", "");
    LevelSwipe swipe;
    std::size_t next = 1;
    if (next < words.size() && words[next].text == "release-only") {
        swipe.releaseOnly = true;
        ++next;
    }
    if (next < words.size()) {
        swipe.minDistance = words.distance(next, "swipe");
        ++next;
    }
    if (next < words.size()) {
        words.fail(next,
                   "swipe: unexpected word '" + engine::printableText(words[next].text) + "'");
    }
    // A bare `swipe` still sets the optional, with the defaults of LevelSwipe, so it differs from
    // a level without the line.
    level.swipe = swipe;
}

// Reports what no single line could show, placed at the start of the line after the last one read.
void LevelParser::checkComplete() const {
    const auto missing = [&](const std::string& text) {
        throw LevelError(file, where.end.line, where.end.column, text);
    };
    // Reached without a header when the text has no lines with words, as with an empty file, which
    // is reported at 1:1.
    if (!headerSeen) missing("the first line must be 'snakegrid-level 1'");
    if (sizeLine == 0) missing("missing the 'size' line");
    if (exitLine == 0) missing("missing the 'exit' line");
    // Either snakes or pieces are enough, so a level may have pieces and no snake.
    if (level.snakes.empty() && level.pieces.empty()) {
        missing("missing a 'snake' line (a level needs at least one snake or piece)");
    }
}

}  // namespace levels
