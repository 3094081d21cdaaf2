/*
 * Reads a file or a stream into a string and throws FileReadError once the input proves larger
 * than the limit. A file is opened, checked for its type and size, and only then read in chunks; a
 * stream has no size to ask for, so it is checked by the chunk alone.
 */
#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

namespace engine {

namespace {

// Closes the descriptor on each way out of read, including the throws. The error text is built
// from errno before this close can change it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileReadError unreadable(int error) {
    return FileReadError(FileReadError::Kind::Unreadable, std::strerror(error));
}

FileReadError tooLarge(std::size_t limit) {
    return FileReadError(FileReadError::Kind::TooLarge,
                         "too large (more than " + BoundedFile::sizeText(limit) + ")");
}

// Reads until the end of the input; one byte past the limit is enough to refuse it.
std::string readAll(int fd, std::size_t limit, std::size_t expected) {
    std::string text;
    // The size from fstat only saves reallocations; the file may still grow while it is read, so
    // the loop checks the limit again.
    text.reserve(expected);
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0) return text;
        if (count < 0) {
            if (errno == EINTR) continue;
            throw unreadable(errno);
        }
        // Checked before the append, so the text never exceeds the limit. With a limit of 1048576
        // bytes, sixteen full chunks of 65536 pass and one more byte throws.
        if (text.size() + static_cast<std::size_t>(count) > limit) throw tooLarge(limit);
        text.append(chunk, static_cast<std::size_t>(count));
    }
}

}  // namespace

FileReadError::FileReadError(Kind kind, const std::string& reason)
    : std::runtime_error(reason), kind_(kind) {}

// Opened without blocking, so that a FIFO with no writer is refused at once
// rather than waited on; the type is checked on the opened file itself.
std::string BoundedFile::read(const std::string& path, std::size_t limit) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) throw unreadable(errno);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) throw unreadable(errno);
    if (S_ISDIR(status.st_mode)) {
        throw FileReadError(FileReadError::Kind::NotRegular, std::strerror(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileReadError(FileReadError::Kind::NotRegular, "not a regular file");
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > limit) throw tooLarge(limit);
    return readAll(file.get(), limit, size);
}

std::string BoundedFile::readStream(std::istream& stream, std::size_t limit) {
    std::string text;
    char chunk[65536];
    // The last, short read sets the stream's fail state but still leaves bytes in gcount; without
    // the second condition that tail would be lost.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        const auto count = static_cast<std::size_t>(stream.gcount());
        if (text.size() + count > limit) throw tooLarge(limit);
        text.append(chunk, count);
    }
    if (stream.bad()) throw FileReadError(FileReadError::Kind::Unreadable, "input error");
    return text;
}

std::string BoundedFile::sizeText(std::size_t bytes) {
    // Whole mebibytes only: 67108864 gives "64 MiB", while 1572864 stays "1572864 bytes" rather
    // than being rounded.
    if (bytes >= mebibyte && bytes % mebibyte == 0)
        return std::to_string(bytes / mebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace engine
