// What the game keeps between runs: integers and floats by key, and record
// tables beside them. The desktop keeps them in SQLite (SqlitePreferencesStore),
// the wasm build in memory (MemoryPreferencesStore) unless its host gives a store
// of its own (the page's, on the browser's storage): Runtime::usePreferences.
#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/RecordTable.h"

namespace engine {

class Log;

// The values stored under one key. An int and a float under the same key are
// separate values.
struct PreferenceEntry {
    std::string key;
    std::optional<int> intValue;
    std::optional<float> floatValue;
};

class PreferencesStore {
public:
    // The platform's store for the data folder: SqlitePreferencesStore on the
    // desktop, MemoryPreferencesStore in the wasm build.
    static std::unique_ptr<PreferencesStore> openFolder(const std::string& dataFolder, Log& log);

    virtual ~PreferencesStore() = default;

    // Absent keys read as 0 and 0.0. A set is kept before it returns; one the
    // storage refuses stays in memory, is read back from there, and goes with
    // the next change the storage takes. Problems are logged as warnings, and
    // the game goes on playing.
    virtual int getInt(std::string_view key) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual float getFloat(std::string_view key) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    // Sets every pair, in the order given, all or none of them.
    virtual void setInts(std::initializer_list<std::pair<std::string_view, int>> values) = 0;
    // Every stored key in byte order of the key.
    virtual std::vector<PreferenceEntry> entries() = 0;
    // False while changes are not reaching the storage.
    virtual bool saving() const = 0;
    // Where the values are kept (a file's path; empty in memory): a table opened
    // for another location belongs to another store.
    virtual std::string location() const = 0;
    // A record table kept with these preferences: `table` and the column names
    // are the game's own identifiers (letters, digits, underscores), keys run
    // from minKey to maxKey and each value within its column's bounds.
    virtual std::unique_ptr<RecordTable> openTable(const std::string& table,
                                                   const std::vector<RecordColumn>& columns,
                                                   int minKey, int maxKey) = 0;
};

}  // namespace engine
