/*
 * Supplies the checks and the warning text that record tables share, so that each implementation
 * refuses the same names and leaves out the same records. Nothing here keeps state: the caller
 * passes in its own columns and bounds.
 */
#include "engine/store/RecordTable.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine {

namespace {

bool isName(const std::string& name) {
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin(), name.end(), [](char c) {
               // The cast matters because isalnum is undefined for negative char values, which
               // bytes above 127 can be.
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
           });
}

}  // namespace

void RecordTable::checkNames(const std::string& table, const std::vector<RecordColumn>& columns) {
    if (!isName(table) || columns.empty() ||
        !std::all_of(columns.begin(), columns.end(),
                     [](const RecordColumn& column) { return isName(column.name); })) {
        throw std::invalid_argument("record table: bad table or column name");
    }
}

bool RecordTable::inRange(int key, const std::vector<int>& values,
                          const std::vector<RecordColumn>& columns, int minKey, int maxKey) {
    // The size comparison must come before the loop, which indexes columns by the position in
    // values. Bounds are inclusive: for a column of 0..3, 3 fits and 4 does not.
    if (key < minKey || key > maxKey || values.size() != columns.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] < columns[i].min || values[i] > columns[i].max) return false;
    }
    return true;
}

std::string RecordTable::outOfRangeWarning(const std::string& table, long long key) {
    return "record table " + table + " holds a record out of range (key " + std::to_string(key) +
           "); records out of range are left out";
}

}  // namespace engine
