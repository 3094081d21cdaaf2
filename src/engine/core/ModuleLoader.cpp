/*
 * Finds a module's entry function by name and remembers the outcome. entryFunction keeps one slot
 * per module name under the lock; the first request fills it through open, which prefers an entry
 * given by provide and otherwise tries the files from candidates in order.
 */
#include "engine/core/ModuleLoader.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/ProgramFolder.h"

namespace engine {

ModuleLoader::ModuleLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::vector<std::filesystem::path> ModuleLoader::candidates(const std::string& moduleName) const {
    const std::string file = moduleName + ".so";
    if (!folder_.empty()) return {folder_ / file};
    std::vector<std::filesystem::path> found;
    // Skips a folder that is unknown and a path already listed, so that one file is not tried, or
    // reported, twice.
    const auto add = [&found, &file](const std::filesystem::path& folder) {
        if (folder.empty()) return;
        const std::filesystem::path path = folder / file;
        if (std::find(found.begin(), found.end(), path) == found.end()) found.push_back(path);
    };
    add(ProgramFolder::path());
    add(ProgramFolder::resolve(SNAKEGRID_INSTALLED_MODULE_DIR));
    add(SNAKEGRID_MODULE_DIR);
    return found;
}

void* ModuleLoader::entryFunction(const std::string& moduleName, const char* symbol,
                                  std::string& error) {
    std::lock_guard lock(mutex_);
    // Only the first request sets `error` to the slot's failure text, which is empty on success; a
    // later successful one leaves `error` untouched.
    auto [place, fresh] = slots_.try_emplace(moduleName);
    Slot& slot = place->second;
    if (fresh) {
        open(slot, moduleName, symbol);
        error = slot.failure;
    } else if (!slot.entry) {
        error = "module " + moduleName + " not loaded (see the first failure)";
    }
    return slot.entry;
}

// Takes the first candidate that opens; a file that exists but does not open
// ends the search, so that a broken module is reported rather than passed by.
void ModuleLoader::open(Slot& slot, const std::string& moduleName, const char* symbol) const {
    if (const auto linked = provided_.find(moduleName); linked != provided_.end()) {
        slot.entry = linked->second;
        return;
    }
    std::string tried;
    for (const std::filesystem::path& path : candidates(moduleName)) {
        LoadableModule module(path);
        if (!module.isOpen()) {
            tried += (tried.empty() ? "" : "; ") + module.error();
            // A relative path that fails does not end the search, as only an absolute one is
            // checked for existence.
            if (path.is_absolute() && Files::exists(path.string())) break;
            continue;
        }
        slot.entry = module.symbol(symbol);
        if (!slot.entry) {
            slot.failure = "module " + moduleName + " not loaded: " + path.string() +
                           " has no entry: " + module.error();
            return;
        }
        // The slot takes the module over; the local one would otherwise be destroyed on return
        // while slot.entry still points into it.
        slot.module = std::move(module);
        return;
    }
    slot.failure = "module " + moduleName + " not loaded: " + tried;
}

}  // namespace engine
