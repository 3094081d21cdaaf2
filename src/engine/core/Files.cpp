/*
 * Answers simple questions about paths and makes or removes folders through POSIX calls. The
 * questions give false when stat fails for whatever reason, and the changes report no errors.
 */
#include "engine/core/Files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {

bool Files::exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

bool Files::isDirectory(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Files::isRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void Files::makeFolders(const std::string& path) {
    // Starts after a leading slash and works from the top down, as mkdir needs the parent:
    // "/a/b/c" makes "/a", "/a/b" and then "/a/b/c". For a folder already there, mkdir just fails.
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        ::mkdir(path.substr(0, at).c_str(), 0777);
    }
    if (!path.empty()) ::mkdir(path.c_str(), 0777);
}

std::string Files::temporaryFolder() {
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        if (const char* value = std::getenv(name); value && *value) return value;
    }
    return "/tmp";
}

void Files::removeAll(const std::string& path) {
    struct stat status {};
    // With lstat a link to a folder counts as a link and is unlinked, so its target is not walked.
    if (::lstat(path.c_str(), &status) != 0) return;
    if (S_ISDIR(status.st_mode)) {
        const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path.c_str()), ::closedir);
        if (folder) {
            while (const dirent* entry = ::readdir(folder.get())) {
                const std::string name = entry->d_name;
                // Following "." or ".." would lead the recursion back into this folder or up into
                // its parent.
                if (name != "." && name != "..") removeAll(join(path, name));
            }
        }
        ::rmdir(path.c_str());
        return;
    }
    ::unlink(path.c_str());
}

std::string Files::join(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace engine
