// The temporary file a whole-file write goes into beside its target before the
// rename over it, and the flush that puts the rename on disk (DataFolder).
#pragma once

#include <string>

namespace engine {

class PartFile {
public:
    // A new file beside `target`, open for writing: its descriptor, with its
    // name in `path`; -1 (errno set) when it cannot be made.
    static int create(const std::string& target, std::string& path);
    // Flushes `folder` itself, where the platform can.
    static void flushFolder(const std::string& folder);
};

}  // namespace engine
