// Where the running program lies, and the folders an installed game keeps
// beside it (its modules, its level pack), given relative to that folder so
// that an installed tree works wherever it was put.
#pragma once

#include <filesystem>

namespace engine {

class ProgramFolder {
public:
    // The folder of the running executable; empty when it cannot be told.
    static std::filesystem::path path();
    // `relative` taken from the executable's folder; empty when that is unknown.
    static std::filesystem::path resolve(const std::filesystem::path& relative);
};

}  // namespace engine
