#include "engine/store/PreferencesStore.h"

#include "engine/store/MemoryPreferencesStore.h"

namespace engine {

// SQLite has no wasm build: the values last the run, unless the host hands
// the runtime a store of its own.
std::unique_ptr<PreferencesStore> PreferencesStore::openFolder(const std::string&, Log& log) {
    return std::make_unique<MemoryPreferencesStore>(log);
}

}  // namespace engine
