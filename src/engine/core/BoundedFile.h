// Reads a whole input file into memory with a cap on its size, so that a device, a
// pipe that never ends or a huge file is refused instead of filling the memory.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace engine {

// Why a file could not be read; what() is the reason alone, without the path:
// "too large (more than 1 MiB)", "not a regular file", "No such file or directory".
class FileReadError : public std::runtime_error {
public:
    enum class Kind { Unreadable, NotRegular, TooLarge };

    FileReadError(Kind kind, const std::string& reason);

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class BoundedFile {
public:
    static constexpr std::size_t mebibyte = std::size_t{1} << 20;

    // The bytes of the regular file at path, at most `limit` of them.
    static std::string read(const std::string& path, std::size_t limit);
    // The bytes of a stream (standard input) up to its end, at most `limit` of them.
    static std::string readStream(std::istream& stream, std::size_t limit);

    // "1 MiB", "64 MiB", "512 bytes".
    static std::string sizeText(std::size_t bytes);
};

}  // namespace engine
