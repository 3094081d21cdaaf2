// A record table kept for the run only (MemoryPreferencesStore's): the
// desktop's table on a fresh file, without the file.
#pragma once

#include "engine/store/RecordTable.h"

namespace engine {

class MemoryRecordTable : public RecordTable {
public:
    // Throws std::invalid_argument on names the desktop's table refuses.
    MemoryRecordTable(const std::string& table, const std::vector<RecordColumn>& columns);

    std::optional<std::vector<int>> get(int key) override;
    void put(int key, const std::vector<int>& values) override;
    void remove(int key) override { records_.erase(key); }
    std::map<int, std::vector<int>> all() override { return records_; }
    void retry() override {}
    bool saving() const override { return true; }

private:
    std::size_t columnCount_;
    std::map<int, std::vector<int>> records_;
};

}  // namespace engine
