/*
 * Encodes an image as PNG in memory, then writes the bytes to a path. Because encoding comes
 * first, an image that cannot be encoded leaves an existing file at that path untouched. Opening
 * truncates the file, so after that a failed write or close costs the old contents, and a regular
 * file is removed.
 */
#include "frontend/files/PngFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace frontend {

namespace {

void appendBytes(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(context);
    const auto* begin = static_cast<const unsigned char*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

// Every write, the flush to the disk and the close are checked: a full disk
// shows up in any of them. False with errno set on failure.
bool writeAll(int fd, const std::vector<unsigned char>& bytes, bool regular) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            // A write() that returns 0 sets no errno, and the caller needs a reason to report.
            if (count == 0) errno = EIO;
            return false;
        }
        // A write may take only part of the bytes: after 4096 of 10000, the next one starts at
        // offset 4096.
        done += static_cast<std::size_t>(count);
    }
    // Pipes and many devices refuse fsync(), which would turn a finished write into a failure.
    return !regular || ::fsync(fd) == 0;
}

bool isRegular(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

bool PngFile::write(const std::string& path, const Image& image, std::string& error) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) *
                                                 static_cast<std::size_t>(image.height) * 4) {
        error = "there is no frame to write";
        return false;
    }
    std::vector<unsigned char> bytes;
    if (stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        error = "the PNG could not be encoded";
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const bool regular = isRegular(fd);
    const bool written = writeAll(fd, bytes, regular);
    // close() may overwrite errno, so the reason for a failed write is saved first; when only the
    // close failed, errno is still its own.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    error = std::strerror(written ? errno : writeError);
    // A truncated picture is worse than none; devices and pipes are left alone.
    if (regular) ::unlink(path.c_str());
    return false;
}

}  // namespace frontend
