#include "levels/LevelReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "levels/LevelError.h"
#include "levels/LevelParser.h"

namespace levels {

Level LevelReader::parse(std::string_view text, std::string fileName) {
    return LevelParser(std::move(fileName)).parse(text);
}

Level LevelReader::readFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw LevelError(path, "cannot read: it is a directory");
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) throw LevelError(path, std::string("cannot read: ") + std::strerror(errno));
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) throw LevelError(path, "cannot read: input error");
    return parse(text.str(), path);
}

}  // namespace levels
