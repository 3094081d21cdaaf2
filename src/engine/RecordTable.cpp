/*
 * Stores records as rows of one SQLite table, or in a map when there is no usable database. While
 * database_ is set, get, put and all build their SQL from the table and column names; while it is
 * null, they use memory_. The switch goes one way: fallBack copies the rows it can still read into
 * memory_ and drops the connection, and nothing reopens it.
 */
#include "engine/RecordTable.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <sqlite3.h>

#include "engine/Log.h"

namespace engine {

namespace {

// A write that finds the file locked by another connection keeps trying for about this long before
// put gives up on the file.
constexpr int busyTimeoutMilliseconds = 2000;

// Names cannot be bound as statement parameters, so this check guards the text they are pasted
// into: best_1 passes, while 1best, a-b and an empty name do not.
bool isName(const std::string& name) {
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
           });
}

struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement prepare(sqlite3* database, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(database, sql.c_str(), -1, &raw, nullptr);
    return Statement(raw);
}

}  // namespace

void RecordTable::Closer::operator()(sqlite3* database) const {
    // The v2 form accepts a connection with a statement still open, as when put falls back before
    // its statement is finalized; the last finalize then releases the connection.
    sqlite3_close_v2(database);
}

RecordTable::RecordTable(const std::filesystem::path& file, std::string table,
                         std::vector<std::string> columns, Log& log)
    : table_(std::move(table)), columns_(std::move(columns)), log_(log) {
    // The names go into SQL text: only plain identifiers are accepted.
    if (!isName(table_) || columns_.empty() ||
        !std::all_of(columns_.begin(), columns_.end(), isName)) {
        throw std::invalid_argument("record table: bad table or column name");
    }
    if (!file.empty() && !open(file)) database_.reset();
}

RecordTable::~RecordTable() = default;

bool RecordTable::open(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    // Without the create flag a missing file is an error, so the file has to exist before the
    // table is opened.
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // Owned before the check, because a failed open can still return a connection, which holds the
    // error text and must be closed.
    database_.reset(raw);
    if (code != SQLITE_OK) {
        fallBack("cannot be opened");
        return false;
    }
    sqlite3_busy_timeout(database_.get(), busyTimeoutMilliseconds);
    std::string create = "CREATE TABLE IF NOT EXISTS " + table_ + " (key INTEGER PRIMARY KEY";
    for (const std::string& column : columns_) create += ", " + column + " INTEGER NOT NULL";
    create += ")";
    if (!execute("PRAGMA journal_mode = WAL") || !execute("PRAGMA synchronous = FULL") ||
        !execute(create)) {
        fallBack("cannot be set up");
        return false;
    }
    return true;
}

bool RecordTable::execute(const std::string& sql) {
    return sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

void RecordTable::fallBack(const std::string& problem) {
    // Read first, since the query in all() would replace the message.
    const std::string detail = database_ ? sqlite3_errmsg(database_.get()) : "no database";
    log_.warning("record table " + table_ + " " + problem + " (" + detail +
                 "); keeping its records in memory for this run");
    if (database_) {
        for (auto& [key, values] : all()) memory_[key] = values;
    }
    database_.reset();
}

std::optional<std::vector<int>> RecordTable::get(int key) {
    if (!database_) {
        const auto found = memory_.find(key);
        if (found == memory_.end()) return std::nullopt;
        return found->second;
    }
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns_.size(); ++i) sql += (i ? ", " : "") + columns_[i];
    sql += " FROM " + table_ + " WHERE key = ?1";
    const Statement statement = prepare(database_.get(), sql);
    if (!statement) {
        fallBack("cannot be read");
        // Recurses once: database_ is null by now, so the call reads memory_.
        return get(key);
    }
    sqlite3_bind_int(statement.get(), 1, key);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    std::vector<int> values;
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        values.push_back(sqlite3_column_int(statement.get(), static_cast<int>(i)));
    }
    return values;
}

void RecordTable::put(int key, const std::vector<int>& values) {
    if (values.size() != columns_.size()) return;
    if (!database_) {
        memory_[key] = values;
        return;
    }
    std::string sql = "INSERT OR REPLACE INTO " + table_ + " (key";
    for (const std::string& column : columns_) sql += ", " + column;
    sql += ") VALUES (?1";
    // Parameter 1 is the key, so value i goes to i + 2: columns a and b give (key, a, b) VALUES
    // (?1, ?2, ?3).
    for (std::size_t i = 0; i < columns_.size(); ++i) sql += ", ?" + std::to_string(i + 2);
    sql += ")";
    const Statement statement = prepare(database_.get(), sql);
    if (statement) {
        sqlite3_bind_int(statement.get(), 1, key);
        for (std::size_t i = 0; i < values.size(); ++i) {
            sqlite3_bind_int(statement.get(), static_cast<int>(i + 2), values[i]);
        }
        if (sqlite3_step(statement.get()) == SQLITE_DONE) return;
    }
    fallBack("cannot be written");
    // Stored after the fallback has copied the old rows, so that the new values win.
    memory_[key] = values;
}

std::map<int, std::vector<int>> RecordTable::all() {
    if (!database_) return memory_;
    std::string sql = "SELECT key";
    for (const std::string& column : columns_) sql += ", " + column;
    sql += " FROM " + table_ + " ORDER BY key";
    std::map<int, std::vector<int>> rows;
    const Statement statement = prepare(database_.get(), sql);
    if (!statement) return rows;
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        std::vector<int> values;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            values.push_back(sqlite3_column_int(statement.get(), static_cast<int>(i + 1)));
        }
        rows[sqlite3_column_int(statement.get(), 0)] = std::move(values);
    }
    return rows;
}

}  // namespace engine
