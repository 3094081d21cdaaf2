#include "engine/store/PartFile.h"

#include <fcntl.h>

namespace engine {

// WASI has no mkostemp; one program owns the folder, so the name is fixed.
int PartFile::create(const std::string& target, std::string& path) {
    path = target + ".part";
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

// WASI cannot flush a folder.
void PartFile::flushFolder(const std::string&) {}

}  // namespace engine
