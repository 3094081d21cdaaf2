/*
 * Maps a regular, non-empty file and hands it to an object that unmaps it when destroyed.
 */
#include "frontend/files/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace frontend {

namespace {

// The reason a file that opened cannot be mapped, or "" when it can.
std::string unmappable(int descriptor, std::size_t& size) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) return std::strerror(errno);
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    // mmap() refuses a length of zero, so an empty file gets a reason of its own.
    if (status.st_size == 0) return "an empty file";
    size = static_cast<std::size_t>(status.st_size);
    return {};
}

}  // namespace

void MappedFile::Unmap::operator()(const unsigned char* data) const {
    munmap(const_cast<unsigned char*>(data), size);
}

std::optional<MappedFile> MappedFile::open(const std::string& path, std::string& error) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::size_t size = 0;
    error = unmappable(descriptor, size);
    void* data =
        error.empty() ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0) : MAP_FAILED;
    // Taken before close(), which may change errno. The mapping itself needs no descriptor once it
    // is made.
    if (error.empty() && data == MAP_FAILED) error = std::strerror(errno);
    ::close(descriptor);
    if (data == MAP_FAILED) return std::nullopt;
    // The deleter carries the size because munmap() needs it, and size() reads it from there.
    return MappedFile(Bytes(static_cast<const unsigned char*>(data), Unmap{size}));
}

}  // namespace frontend
