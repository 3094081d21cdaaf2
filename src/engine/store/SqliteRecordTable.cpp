/*
 * Serves integer records from a map in memory that is backed by one SQLite table. put and remove
 * change memory_ first and mark the key in pending_; flush then connects if needed and writes all
 * pending keys in one transaction. get and all take the file's rows for keys that are not pending,
 * and fall back on memory_ when the file cannot be read. A failed write leaves pending_ untouched,
 * so the next flush repeats it.
 */
#include "engine/store/SqliteRecordTable.h"

#include <algorithm>
#include <cstdint>

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* memoryNote =
    "keeping its records in memory and trying the file again at the next change";

}  // namespace

SqliteRecordTable::SqliteRecordTable(const std::filesystem::path& file, std::string table,
                                     std::vector<RecordColumn> columns, int minKey, int maxKey,
                                     Log& log)
    : file_(file),
      table_(std::move(table)),
      columns_(std::move(columns)),
      minKey_(minKey),
      maxKey_(maxKey),
      log_(log) {
    // The names are pasted into the SQL text, where they cannot be bound as parameters, so they
    // are checked before any statement is built.
    checkNames(table_, columns_);
    // Without a file saving_ stays true and flush returns early, so memory_ is the only copy.
    if (file_.empty()) return;
    std::string problem;
    if (connect(problem)) {
        readFile(memory_);
        return;
    }
    saving_ = false;
    warn("record table " + table_ + " " + problem + "; " + memoryNote);
    loadReadOnlyCopy();
}

// The records of a file that cannot be opened for writing, so that later
// writes start from them (a worse best must not replace a better one).
void SqliteRecordTable::loadReadOnlyCopy() {
    if (!SqliteConnection::notRegularFile(file_).empty()) return;
    // immutable=1 makes SQLite skip locking and the WAL files, which can open a file whose folder
    // refuses the side files WAL needs. It comes second because it also ignores changes still in
    // the WAL.
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        // Fresh for each attempt, so rows from a read that broke off are not kept.
        std::map<int, std::vector<int>> rows;
        const bool read = database_.openReadOnly(file_, options) && readFile(rows);
        // Closed even after a good read: flush calls connect only when the database is not open,
        // and would otherwise write through the read-only connection.
        database_.close();
        if (!read) continue;
        memory_ = std::move(rows);
        return;
    }
}

// The last try at what is pending; the log may be gone by now, so it is quiet.
SqliteRecordTable::~SqliteRecordTable() {
    closing_ = true;
    flush();
}

bool SqliteRecordTable::connect(std::string& problem) {
    const std::string kind = SqliteConnection::notRegularFile(file_);
    if (!kind.empty()) {
        std::error_code error;
        const auto movedTo = SqliteConnection::moveAside(file_, error);
        if (error) {
            problem = "cannot be opened (" + file_.string() + " is " + kind + ")";
            return false;
        }
        warn("record table " + table_ + ": " + file_.string() + " is " + kind +
             ", not a regular file; moved it to " + movedTo.string());
    }
    const std::string unreadable = SqliteConnection::readProblem(file_);
    // The checks stop at the first failure, so lastError describes the step that failed; it must
    // be read before close.
    if (!unreadable.empty() || !database_.open(file_, true) || !database_.useWriteAheadLog() ||
        !setUpTable()) {
        problem =
            "cannot be set up (" + (unreadable.empty() ? database_.lastError() : unreadable) + ")";
        database_.close();
        return false;
    }
    return true;
}

// Creates the table, or adds the columns a table of an earlier version lacks.
bool SqliteRecordTable::setUpTable() {
    std::string create = "CREATE TABLE IF NOT EXISTS " + table_ + " (key INTEGER PRIMARY KEY";
    for (const RecordColumn& column : columns_) create += ", " + column.name + " INTEGER NOT NULL";
    create += ")";
    if (!database_.execute(create)) return false;
    std::set<std::string> present;
    const auto info = database_.prepare("PRAGMA table_info(" + table_ + ")");
    if (!info) return false;
    while (database_.step(info.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
        if (name) present.insert(name);
    }
    for (const RecordColumn& column : columns_) {
        if (present.count(column.name) != 0) continue;
        // SQLite refuses to add a NOT NULL column without a non-null default; rows already stored
        // read as 0 in the new column.
        if (!database_.execute("ALTER TABLE " + table_ + " ADD COLUMN " + column.name +
                               " INTEGER NOT NULL DEFAULT 0")) {
            return false;
        }
    }
    return true;
}

void SqliteRecordTable::warn(const std::string& text) {
    if (!closing_) log_.warning(text);
}

// The columns are named in the order of columns_, since columns added later may stand elsewhere in
// the table. The key is result column 0 and columns_[i] is i + 1, which rowValues relies on.
std::string SqliteRecordTable::selectSql() const {
    std::string sql = "SELECT key";
    for (const RecordColumn& column : columns_) sql += ", " + column.name;
    return sql + " FROM " + table_;
}

bool SqliteRecordTable::valid(int key, const std::vector<int>& values) const {
    return inRange(key, values, columns_, minKey_, maxKey_);
}

// The record of the statement's current row, when it is in range. A value
// wider than an int is out of range too.
std::optional<std::vector<int>> SqliteRecordTable::rowValues(sqlite3_stmt* statement, int key) {
    std::vector<int> values;
    bool fits = true;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, static_cast<int>(i + 1));
        fits = fits && value >= INT32_MIN && value <= INT32_MAX;
        values.push_back(static_cast<int>(value));
    }
    const sqlite3_int64 wideKey = sqlite3_column_int64(statement, 0);
    // readFile clamps wide keys, so a stored key of 3000000000 arrives as 2147483647; comparing it
    // with the wide key rejects the row instead of filing it under the wrong key.
    if (fits && wideKey == key && valid(key, values)) return values;
    if (!warnedOutOfRange_) {
        warnedOutOfRange_ = true;
        warn(outOfRangeWarning(table_, wideKey));
    }
    return std::nullopt;
}

// The file's records over the ones in memory, pending ones excepted.
bool SqliteRecordTable::readFile(std::map<int, std::vector<int>>& rows) {
    const auto statement = database_.prepare(selectSql() + " ORDER BY key");
    if (!statement) return false;
    int code = SQLITE_ROW;
    while ((code = database_.step(statement.get())) == SQLITE_ROW) {
        const sqlite3_int64 wideKey = sqlite3_column_int64(statement.get(), 0);
        const int key = static_cast<int>(std::clamp<sqlite3_int64>(wideKey, INT32_MIN, INT32_MAX));
        // The file's row is older than a pending change, and would bring back a record whose
        // removal is still waiting.
        if (pending_.count(key) != 0) continue;
        if (auto values = rowValues(statement.get(), key)) rows[key] = std::move(*values);
    }
    // False means the read broke off, with the rows read so far already in the map.
    return code == SQLITE_DONE;
}

std::optional<std::vector<int>> SqliteRecordTable::get(int key) {
    if (database_.isOpen() && pending_.count(key) == 0) {
        const auto statement = database_.prepare(selectSql() + " WHERE key = ?1");
        if (statement) {
            sqlite3_bind_int(statement.get(), 1, key);
            const int code = database_.step(statement.get());
            // The file has no such row and no change is pending, so the copy in memory is stale.
            // Any other failure code keeps it as the answer.
            if (code == SQLITE_DONE) memory_.erase(key);
            if (code == SQLITE_ROW) {
                const auto values = rowValues(statement.get(), key);
                if (!values) return std::nullopt;
                memory_[key] = *values;
            }
        }
    }
    const auto found = memory_.find(key);
    if (found == memory_.end()) return std::nullopt;
    return found->second;
}

void SqliteRecordTable::put(int key, const std::vector<int>& values) {
    // The insert has one placeholder for each column, so a record of another length is dropped
    // without being stored.
    if (values.size() != columns_.size()) return;
    memory_[key] = values;
    pending_.insert(key);
    flush();
}

void SqliteRecordTable::remove(int key) {
    memory_.erase(key);
    // A pending key that is missing from memory_ tells writePending to delete the row.
    pending_.insert(key);
    flush();
}

std::map<int, std::vector<int>> SqliteRecordTable::all() {
    if (database_.isOpen()) {
        std::map<int, std::vector<int>> rows;
        // Starts from the pending records, because readFile skips their keys. A complete read then
        // replaces memory_, which also drops records that have gone from the file.
        for (const int key : pending_) {
            if (const auto found = memory_.find(key); found != memory_.end()) rows.insert(*found);
        }
        if (readFile(rows)) memory_ = std::move(rows);
    }
    return memory_;
}

void SqliteRecordTable::flush() {
    if (pending_.empty() || file_.empty()) return;
    std::string problem;
    if (!database_.isOpen() && !connect(problem)) {
        // Warns only when saving_ turns from true to false, so repeated failures log one line.
        if (saving_) warn("record table " + table_ + " " + problem + "; " + memoryNote);
        saving_ = false;
        return;
    }
    if (!writePending()) {
        if (saving_) {
            warn("record table " + table_ + " cannot be written (" + database_.lastError() + "); " +
                 memoryNote);
        }
        // Comes after the warning, because a rollback can overwrite the error text that lastError
        // returns.
        database_.rollback();
        saving_ = false;
        return;
    }
    pending_.clear();
    if (!saving_ && !closing_) log_.info("record table " + table_ + " is saved again");
    saving_ = true;
}

// Every pending record in one transaction.
bool SqliteRecordTable::writePending() {
    // For columns a and b this gives (key, a, b) VALUES (?1, ?2, ?3), so value i is bound at i +
    // 2.
    std::string insert = "INSERT OR REPLACE INTO " + table_ + " (key";
    for (const RecordColumn& column : columns_) insert += ", " + column.name;
    insert += ") VALUES (?1";
    for (std::size_t i = 0; i < columns_.size(); ++i) insert += ", ?" + std::to_string(i + 2);
    insert += ")";
    // Takes the write lock at once, so a file locked by another writer fails here and not midway
    // through the records.
    if (!database_.execute("BEGIN IMMEDIATE")) return false;
    const auto put = database_.prepare(insert);
    const auto erase = database_.prepare("DELETE FROM " + table_ + " WHERE key = ?1");
    if (!put || !erase) return false;
    for (const int key : pending_) {
        const auto found = memory_.find(key);
        // With 5 and 7 pending and only 5 in memory_, 5 is inserted or replaced and 7 is deleted.
        sqlite3_stmt* statement = found == memory_.end() ? erase.get() : put.get();
        // A statement that has been stepped must be reset before it accepts new bindings.
        sqlite3_reset(statement);
        sqlite3_bind_int(statement, 1, key);
        if (found != memory_.end()) {
            for (std::size_t i = 0; i < found->second.size(); ++i) {
                sqlite3_bind_int(statement, static_cast<int>(i + 2), found->second[i]);
            }
        }
        if (sqlite3_step(statement) != SQLITE_DONE) return false;
    }
    return database_.execute("COMMIT");
}

}  // namespace engine
