/*
 * Holds records in a map and checks their range on reading, not on writing. get() and all() both
 * pass each record through readable(), which shares one warning flag between them.
 */
#include "engine/store/MemoryRecordTable.h"

#include "engine/core/Log.h"

namespace engine {

MemoryRecordTable::MemoryRecordTable(std::string table, std::vector<RecordColumn> columns,
                                     int minKey, int maxKey, Log& log)
    : table_(std::move(table)),
      columns_(std::move(columns)),
      minKey_(minKey),
      maxKey_(maxKey),
      log_(log) {
    checkNames(table_, columns_);
}

// With keys 1..10, a record put under 11 stays in records_, but get(11) returns nothing and logs
// the warning; later misfits are dropped silently.
bool MemoryRecordTable::readable(int key, const std::vector<int>& values) {
    if (inRange(key, values, columns_, minKey_, maxKey_)) return true;
    if (!warnedOutOfRange_) {
        warnedOutOfRange_ = true;
        log_.warning(outOfRangeWarning(table_, key));
    }
    return false;
}

std::optional<std::vector<int>> MemoryRecordTable::get(int key) {
    const auto found = records_.find(key);
    if (found == records_.end() || !readable(key, found->second)) return std::nullopt;
    return found->second;
}

// Only the number of values is checked here; a mismatch leaves an earlier record under the key
// unchanged.
void MemoryRecordTable::put(int key, const std::vector<int>& values) {
    if (values.size() == columns_.size()) records_[key] = values;
}

std::map<int, std::vector<int>> MemoryRecordTable::all() {
    std::map<int, std::vector<int>> rows;
    for (const auto& [key, values] : records_) {
        if (readable(key, values)) rows.emplace(key, values);
    }
    return rows;
}

}  // namespace engine
