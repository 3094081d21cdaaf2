/*
 * Serves reads from a map filled once at construction, and sends each change to that map first and
 * then to the storage it shares with the preferences. Loading turns the stored text back into
 * numbers and leaves out what does not parse or lies out of range. A write the storage refuses
 * stays pending there while the map already has the new value, so the game reads its own change
 * either way.
 */
#include "web/PageRecordTable.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/Log.h"
#include "web/PageStore.h"

namespace web {

PageRecordTable::PageRecordTable(std::shared_ptr<PageStorage> storage, const std::string& table,
                                 const std::vector<engine::RecordColumn>& columns, int minKey,
                                 int maxKey, engine::Log& log)
    : storage_(std::move(storage)),
      log_(log),
      table_(table),
      columns_(columns),
      minKey_(minKey),
      maxKey_(maxKey) {
    // Refused names throw here, before the storage is read.
    checkNames(table, columns);
    load();
}

void PageRecordTable::load() {
    for (const std::string& keyText : storage_->keys(table_ + "/")) {
        const std::string text = storage_->get(table_ + "/" + keyText).value_or("");
        char* end = nullptr;
        // strtol reports overflow through errno and does not clear it on success, so an old error
        // would otherwise condemn a good key.
        errno = 0;
        const long key = std::strtol(keyText.c_str(), &end, 10);
        const bool keyRead =
            errno == 0 && *end == '\0' && !keyText.empty() && key >= INT_MIN && key <= INT_MAX;
        const auto values = parse(text);
        if (!keyRead || !values) {
            storage_->warnDamaged(table_ + "/" + keyText, text);
            continue;
        }
        // The key is known to fit an int by now, so the casts here and below keep its value.
        if (!inRange(static_cast<int>(key), *values, columns_, minKey_, maxKey_)) {
            if (!warnedOutOfRange_) log_.warning(outOfRangeWarning(table_, key));
            warnedOutOfRange_ = true;
            continue;
        }
        records_[static_cast<int>(key)] = *values;
    }
}

// Comma-separated numbers, one per column.
std::optional<std::vector<int>> PageRecordTable::parse(const std::string& text) const {
    std::vector<int> values;
    const char* at = text.c_str();
    // With three columns "4,-1,7" gives 4, -1 and 7. "4,-1" fails at the missing second comma, and
    // "4,-1,7,8" fails at the end check after the loop.
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        if (column > 0 && *at++ != ',') return std::nullopt;
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(at, &end, 10);
        if (end == at || errno != 0 || value < INT_MIN || value > INT_MAX) return std::nullopt;
        values.push_back(static_cast<int>(value));
        at = end;
    }
    if (*at != '\0') return std::nullopt;
    return values;
}

std::optional<std::vector<int>> PageRecordTable::get(int key) {
    const auto found = records_.find(key);
    if (found == records_.end()) return std::nullopt;
    return found->second;
}

void PageRecordTable::put(int key, const std::vector<int>& values) {
    // A record of another length is ignored, as its text would not parse at the next load.
    if (values.size() != columns_.size()) return;
    records_[key] = values;
    std::string text;
    for (const int value : values) {
        if (!text.empty()) text += ',';
        text += std::to_string(value);
    }
    storage_->set(keyOf(key), text);
}

void PageRecordTable::remove(int key) {
    // A key the map does not hold causes no storage write.
    if (records_.erase(key) != 0) storage_->remove(keyOf(key));
}

void PageRecordTable::retry() {
    // This flushes the whole shared storage, so waiting preferences and other tables' records are
    // written too.
    storage_->retry();
}

bool PageRecordTable::saving() const {
    return storage_->saving();
}

}  // namespace web
