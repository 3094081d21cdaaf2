/*
 * Resolves names below path_, tests for regular files and replaces files whole. writeAll fills a
 * part file beside the target, flushes and closes it, and only then renames it over the target, so
 * a failed write leaves the earlier content in place.
 */
#include "engine/store/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

// The desktop's way, on what WASI has: no mkostemp (one program owns the
// folder, so the part file has a fixed name) and no folder flush.
namespace {

std::string systemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool writeWhole(int descriptor, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (step < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, since repeating it could loop forever.
        if (step <= 0) return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

}  // namespace

// Joining an absolute path would discard path_, so leading slashes go first: "/a/b" and "a/b" both
// give path_/a/b.
std::filesystem::path DataFolder::file(std::string_view name) const {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return path_ / std::filesystem::path(name);
}

bool DataFolder::exists(std::string_view name) const {
    struct stat status {};
    return ::stat(file(name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool DataFolder::writeAll(std::string_view name, std::span<const std::uint8_t> bytes,
                          std::string& error) const {
    const std::filesystem::path target = file(name);
    ::mkdir(target.parent_path().c_str(), 0755);
    const std::string temporary = target.string() + ".part";
    // O_TRUNC clears what an interrupted write may have left under the fixed name.
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0) {
        error = systemError("cannot create a file beside " + target.string());
        return false;
    }
    const bool whole = writeWhole(descriptor, bytes) && ::fsync(descriptor) == 0;
    // Runs even after a failed write, so the descriptor is released on both paths.
    const bool closed = ::close(descriptor) == 0;
    if (!whole || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = systemError((whole && closed ? "cannot rename " : "cannot write ") + temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
