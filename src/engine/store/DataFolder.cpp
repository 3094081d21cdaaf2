/*
 * Resolves names inside the data folder and replaces files there through a temporary file.
 * DataFolder::file gives the path for both the existence check and the write. The write then runs
 * create, write, fsync, close and rename in that order, and flushes the folder last.
 */
#include "engine/store/DataFolder.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Files.h"
#include "engine/store/PartFile.h"

namespace engine {

namespace {

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeWhole(int descriptor, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // The system may take fewer bytes than asked: if 4 of 10 are taken, the next call starts
        // at offset 4 with 6 to go.
        const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

}  // namespace

// Joining an absolute path would replace path_ altogether, so "/videoFile.mp4" loses its leading
// slash first.
std::filesystem::path DataFolder::file(std::string_view name) const {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return path_ / std::filesystem::path(name);
}

bool DataFolder::exists(std::string_view name) const {
    return Files::isRegularFile(file(name).string());
}

bool DataFolder::writeAll(std::string_view name, std::span<const std::uint8_t> bytes,
                          std::string& error) const {
    const std::filesystem::path target = file(name);
    Files::makeFolders(target.parent_path().string());
    std::string temporary;
    const int descriptor = PartFile::create(target.string(), temporary);
    if (descriptor < 0) {
        error = systemError("cannot create a file beside " + target.string());
        return false;
    }
    const bool whole = writeWhole(descriptor, bytes) && ::fsync(descriptor) == 0;
    if (!whole) error = systemError("cannot write " + temporary);
    // Runs after a failed write too, so the descriptor is released on both outcomes.
    const bool closed = ::close(descriptor) == 0;
    if (whole && !closed) error = systemError("cannot write " + temporary);
    if (!whole || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        // Set before the unlink below, which could overwrite errno.
        if (whole && closed) error = systemError("cannot rename " + temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    PartFile::flushFolder(target.parent_path().string());
    return true;
}

}  // namespace engine
