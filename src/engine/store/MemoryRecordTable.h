// A record table kept for the run only (MemoryPreferencesStore's): what the
// desktop's table on a fresh file answers, without the file. A record put out
// of range is kept and left out of every read, with one warning, as the
// desktop's file does.
#pragma once

#include "engine/store/RecordTable.h"

namespace engine {

class Log;

class MemoryRecordTable : public RecordTable {
public:
    // Throws std::invalid_argument on names the desktop's table refuses.
    MemoryRecordTable(std::string table, std::vector<RecordColumn> columns, int minKey, int maxKey,
                      Log& log);

    std::optional<std::vector<int>> get(int key) override;
    void put(int key, const std::vector<int>& values) override;
    void remove(int key) override { records_.erase(key); }
    std::map<int, std::vector<int>> all() override;
    void retry() override {}
    bool saving() const override { return true; }

private:
    bool readable(int key, const std::vector<int>& values);

    std::string table_;
    std::vector<RecordColumn> columns_;
    int minKey_;
    int maxKey_;
    Log& log_;
    std::map<int, std::vector<int>> records_;
    bool warnedOutOfRange_ = false;
};

}  // namespace engine
