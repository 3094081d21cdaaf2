// One line of a level file split into whitespace-separated words, each with its
// 1-based column; reads numbers and cells from the words and raises positioned errors.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "levels/Cell.h"

namespace levels {

class WordLine {
public:
    struct Word {
        std::string_view text;
        int column = 0;
        std::size_t offset = 0;
    };

    // `content` is the line without its line break; `#` starts a comment.
    WordLine(std::string_view content, int line, const std::string& file);

    bool empty() const { return words.empty(); }
    std::size_t size() const { return words.size(); }
    const Word& operator[](std::size_t index) const { return words[index]; }
    int line() const { return lineNumber; }

    // The text from word `index` to the end of the line, comment and trailing blanks removed.
    std::string_view restFrom(std::size_t index) const;

    [[noreturn]] void fail(std::size_t index, const std::string& text) const;
    [[noreturn]] void failAt(int column, const std::string& text) const;
    // Fails unless the line has between `least` and `most` words, naming what is missing.
    void expectWords(std::size_t least, std::size_t most, std::string_view context,
                     std::string_view missing) const;

    int number(std::size_t index, std::string_view context) const;
    Cell cell(std::size_t index, std::string_view context) const;
    float distance(std::size_t index, std::string_view context) const;

private:
    int columnOf(std::size_t offset) const;
    void checkEncoding() const;

    std::string_view content;
    std::string_view code;
    int lineNumber;
    const std::string& file;
    std::vector<Word> words;
};

}  // namespace levels
