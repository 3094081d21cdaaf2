/*
 * Keeps preferences in a sorted map, one PreferenceEntry per key with separate int and float
 * slots. Setters go through entry(), which creates what is absent, while getters only look up.
 * Record tables are handed out as separate objects that share nothing with the map but the log.
 */
#include "engine/store/MemoryPreferencesStore.h"

#include "engine/store/MemoryRecordTable.h"

namespace engine {

PreferenceEntry& MemoryPreferencesStore::entry(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) {
        found = values_.emplace(std::string(key), PreferenceEntry{std::string(key), {}, {}}).first;
    }
    return found->second;
}

// Does not use entry(), since a read would then add an empty key that entries() reports.
int MemoryPreferencesStore::getInt(std::string_view key) {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second.intValue.value_or(0);
}

void MemoryPreferencesStore::setInt(std::string_view key, int value) {
    entry(key).intValue = value;
}

float MemoryPreferencesStore::getFloat(std::string_view key) {
    const auto found = values_.find(key);
    return found == values_.end() ? 0.0f : found->second.floatValue.value_or(0.0f);
}

void MemoryPreferencesStore::setFloat(std::string_view key, float value) {
    entry(key).floatValue = value;
}

void MemoryPreferencesStore::setInts(
    std::initializer_list<std::pair<std::string_view, int>> values) {
    for (const auto& [key, value] : values) setInt(key, value);
}

// The map's string order already gives the byte order of keys that the interface asks for.
std::vector<PreferenceEntry> MemoryPreferencesStore::entries() {
    std::vector<PreferenceEntry> all;
    for (const auto& [key, value] : values_) all.push_back(value);
    return all;
}

// Each call builds a new, empty table, so records live only as long as the returned object.
std::unique_ptr<RecordTable> MemoryPreferencesStore::openTable(
    const std::string& table, const std::vector<RecordColumn>& columns, int minKey, int maxKey) {
    return std::make_unique<MemoryRecordTable>(table, columns, minKey, maxKey, log_);
}

}  // namespace engine
