/*
 * Builds the message text that what() returns and keeps the parts as fields. The message uses the
 * printable form of the file name, while `file` keeps the raw name.
 */
#include "levels/LevelError.h"

#include <utility>

#include "engine/core/PrintableText.h"

namespace levels {

LevelError::LevelError(std::string file, int line, int column, const std::string& text)
    : std::runtime_error(engine::printableText(file) + ":" + std::to_string(line) + ":" +
                         std::to_string(column) + ": " + text),
      file(std::move(file)),
      line(line),
      column(column) {}

LevelError::LevelError(std::string file, const std::string& text)
    : std::runtime_error(engine::printableText(file) + ": " + text), file(std::move(file)) {}

}  // namespace levels
