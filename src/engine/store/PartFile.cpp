#include "engine/store/PartFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

// A name no other writer can take, even another game on the same folder.
int PartFile::create(const std::string& target, std::string& path) {
    path = target + ".part-XXXXXX";
    return ::mkostemp(path.data(), O_CLOEXEC);
}

// The rename is on disk only once the folder itself is flushed.
void PartFile::flushFolder(const std::string& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace engine
