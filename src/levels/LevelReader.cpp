/*
 * Hands text to a fresh LevelParser, whether it is given in memory or read from a file first.
 * Failures to read become LevelErrors like those of the parser, so callers have one type to catch.
 */
#include "levels/LevelReader.h"

#include <utility>

#include "engine/core/BoundedFile.h"
#include "engine/core/ThrowHandler.h"
#include "levels/LevelError.h"
#include "levels/LevelParser.h"

namespace levels {

Level LevelReader::parse(std::string_view text, std::string fileName) {
    return LevelParser(std::move(fileName)).parse(text);
}

Level LevelReader::readFile(const std::string& path) {
    std::string text;
    const auto unreadable = [&](const engine::FileReadError& error) -> int {
        // A file over the limit could be read, so its message goes without the prefix.
        const bool tooLarge = error.kind() == engine::FileReadError::Kind::TooLarge;
        throw LevelError(path, (tooLarge ? "" : "cannot read: ") + std::string(error.what()));
    };
    try {
        const auto uncaught = engine::ThrowHandler::on<engine::FileReadError>(unreadable);
        text = engine::BoundedFile::read(path, maxFileSize);
    } catch (const engine::FileReadError& error) {
        unreadable(error);
    }
    return parse(text, path);
}

}  // namespace levels
