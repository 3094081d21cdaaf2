// Preferences and record tables kept for the run only, with the values and
// log lines the desktop's store gives a fresh data folder: the wasm build's
// store where the host gives none (the node WASI runner), and tests'.
#pragma once

#include <map>
#include <string>

#include "engine/store/PreferencesStore.h"

namespace engine {

class MemoryPreferencesStore : public PreferencesStore {
public:
    // `log` (which must outlive the store) gets what the record tables warn.
    explicit MemoryPreferencesStore(Log& log) : log_(log) {}

    int getInt(std::string_view key) override;
    void setInt(std::string_view key, int value) override;
    float getFloat(std::string_view key) override;
    void setFloat(std::string_view key, float value) override;
    void setInts(std::initializer_list<std::pair<std::string_view, int>> values) override;
    std::vector<PreferenceEntry> entries() override;
    bool saving() const override { return true; }
    std::string location() const override { return {}; }
    std::unique_ptr<RecordTable> openTable(const std::string& table,
                                           const std::vector<RecordColumn>& columns, int minKey,
                                           int maxKey) override;

private:
    PreferenceEntry& entry(std::string_view key);

    Log& log_;
    std::map<std::string, PreferenceEntry, std::less<>> values_;
};

}  // namespace engine
