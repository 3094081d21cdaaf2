// The game's persistent data folder (preferences and saved files). A file is
// written whole or not at all: into a temporary file beside it, flushed to
// disk, then renamed over the target, so a crash never leaves half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path path = {}) : path_(std::move(path)) {}

    const std::filesystem::path& path() const { return path_; }
    // The folder followed by `name` ("/videoFile.mp4" or "videoFile.mp4").
    std::filesystem::path file(std::string_view name) const;
    bool exists(std::string_view name) const;
    // Replaces the file; on failure the old file (if any) is left as it was
    // and `error` says why.
    bool writeAll(std::string_view name, std::span<const std::uint8_t> bytes,
                  std::string& error) const;

private:
    std::filesystem::path path_;
};

}  // namespace engine
