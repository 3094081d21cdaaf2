#include "engine/store/MemoryRecordTable.h"

namespace engine {

MemoryRecordTable::MemoryRecordTable(const std::string& table,
                                     const std::vector<RecordColumn>& columns)
    : columnCount_(columns.size()) {
    checkNames(table, columns);
}

std::optional<std::vector<int>> MemoryRecordTable::get(int key) {
    const auto found = records_.find(key);
    if (found == records_.end()) return std::nullopt;
    return found->second;
}

void MemoryRecordTable::put(int key, const std::vector<int>& values) {
    if (values.size() == columnCount_) records_[key] = values;
}

}  // namespace engine
