// Turns the text of a level file into a Level, line by line, raising a LevelError
// with file, line and column for the first rule the text breaks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "levels/Level.h"
#include "levels/SourceMap.h"
#include "levels/WordLine.h"

namespace levels {

class LevelParser {
public:
    explicit LevelParser(std::string file);

    Level parse(std::string_view text);

private:
    void readLine(const WordLine& words);
    void readHeader(const WordLine& words);
    void readSize(const WordLine& words);
    void readListedCell(const WordLine& words, const std::string& keyword, std::string_view already,
                        std::vector<Cell>& cells, std::vector<SourceMap::Where>& places);
    void readHole(const WordLine& words);
    void readExit(const WordLine& words);
    void readExitLeft(const WordLine& words);
    void readSnake(const WordLine& words);
    void readSnakeCell(const WordLine& words, std::size_t index, const std::string& context,
                       LevelSnake& snake);
    void readHands(const WordLine& words);
    void readTitle(const WordLine& words);
    void readPiece(const WordLine& words);
    void readPlacement(const WordLine& words);
    void readSwipe(const WordLine& words);
    void checkComplete() const;

    // Reads a cell that must lie inside the size given earlier.
    Cell boardCell(const WordLine& words, std::size_t index, const std::string& context) const;
    // Fails when a keyword allowed once was already seen; remembers its line otherwise.
    static void once(const WordLine& words, int& seenOn);

    std::string file;
    Level level;
    SourceMap where;
    bool headerSeen = false;
    int sizeLine = 0;
    int exitLine = 0;
    int handsLine = 0;
    int titleLine = 0;
    int swipeLine = 0;
};

}  // namespace levels
