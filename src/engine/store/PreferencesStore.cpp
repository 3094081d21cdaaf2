/*
 * Binds the abstract store to its SQLite implementation, whose constructor already opens or
 * recovers the file before this returns.
 */
#include "engine/store/PreferencesStore.h"

#include "engine/store/SqlitePreferencesStore.h"

namespace engine {

std::unique_ptr<PreferencesStore> PreferencesStore::openFolder(const std::string& dataFolder,
                                                               Log& log) {
    return std::make_unique<SqlitePreferencesStore>(dataFolder, log);
}

}  // namespace engine
