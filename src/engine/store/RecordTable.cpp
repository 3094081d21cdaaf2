#include "engine/store/RecordTable.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine {

namespace {

bool isName(const std::string& name) {
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin(), name.end(), [](char c) {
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

}  // namespace engine
