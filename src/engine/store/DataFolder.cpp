#include "engine/store/DataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeWhole(int descriptor, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

// The rename is on disk only once the folder itself is flushed.
void flushFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

std::filesystem::path DataFolder::file(std::string_view name) const {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return path_ / std::filesystem::path(name);
}

bool DataFolder::exists(std::string_view name) const {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file(name), ignored);
}

bool DataFolder::writeAll(std::string_view name, std::span<const std::uint8_t> bytes,
                          std::string& error) const {
    const std::filesystem::path target = file(name);
    std::error_code made;
    std::filesystem::create_directories(target.parent_path(), made);
    std::string temporary = target.string() + ".part-XXXXXX";
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0) {
        error = systemError("cannot create a file beside " + target.string());
        return false;
    }
    const bool whole = writeWhole(descriptor, bytes) && ::fsync(descriptor) == 0;
    if (!whole) error = systemError("cannot write " + temporary);
    const bool closed = ::close(descriptor) == 0;
    if (whole && !closed) error = systemError("cannot write " + temporary);
    if (!whole || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        if (whole && closed) error = systemError("cannot rename " + temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    flushFolder(target.parent_path());
    return true;
}

}  // namespace engine
