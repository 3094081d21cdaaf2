#include "engine/core/ProgramFolder.h"

namespace engine {

// A WASI program is not told where its file lies.
std::filesystem::path ProgramFolder::path() {
    return {};
}

std::filesystem::path ProgramFolder::resolve(const std::filesystem::path&) {
    return {};
}

}  // namespace engine
