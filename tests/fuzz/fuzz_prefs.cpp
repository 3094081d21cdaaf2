// Preferences store opening a damaged file: the input is the bytes of
// prefs.sqlite. Whatever they hold, the store opens (on the file, a fresh file
// or in memory), reads, writes and lists its keys, and closes.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::FuzzFolder folder("prefs");
    const std::filesystem::path& dataFolder = folder.fresh();
    std::ofstream(dataFolder / engine::SqlitePreferencesStore::fileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log log;
    for (int run = 0; run < 2; ++run) {
        engine::SqlitePreferencesStore store(dataFolder, log);
        store.getInt("Level");
        store.getFloat("Effects");
        const int level = store.getInt("Level");
        store.setInt("Level", level < INT_MAX ? level + 1 : 0);
        store.setFloat("Effects", 0.0f);
        store.setInts({{"aftermaxlevel", 277}, {"Level", 277}});
        store.entries();
    }
    return 0;
}
