/*
 * Reads the link /proc/self/exe on every call and answers an empty path, not an exception, when it
 * cannot.
 */
#include "engine/core/ProgramFolder.h"

#include <system_error>

namespace engine {

std::filesystem::path ProgramFolder::path() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path();
}

std::filesystem::path ProgramFolder::resolve(const std::filesystem::path& relative) {
    const std::filesystem::path folder = path();
    if (folder.empty()) return {};
    // Folds ".." as text: /opt/game/bin with ../lib gives /opt/game/lib.
    return (folder / relative).lexically_normal();
}

}  // namespace engine
