// The few file-system questions and changes the game's own code asks for, on
// POSIX calls that WASI has too (stat, mkdir, rename, opendir, unlink), so the
// same code runs natively and in the wasm build, which has no std::filesystem.
#pragma once

#include <string>

namespace engine {

class Files {
public:
    // Whether something is at `path`, following symbolic links.
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);
    // A regular file (following symbolic links) is at `path`.
    static bool isRegularFile(const std::string& path);
    // Makes `path` and every folder above it that is missing; best effort,
    // as a later open of a file there says what went wrong.
    static void makeFolders(const std::string& path);
    // The folder for temporary files: $TMPDIR, $TMP, $TEMP or $TEMPDIR, else /tmp.
    static std::string temporaryFolder();
    // Removes `path` and, when it is a folder, everything in it; symbolic links
    // are removed, never followed. Best effort: what cannot go stays.
    static void removeAll(const std::string& path);
    // `folder` + "/" + `name`, with no second slash when `folder` ends in one.
    static std::string join(const std::string& folder, const std::string& name);
};

}  // namespace engine
