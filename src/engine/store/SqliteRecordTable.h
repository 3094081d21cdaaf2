// The desktop's record table: integer records keyed by an integer, kept in an
// SQLite file beside the preferences (its own table in the same file, WAL journal, every
// write committed before it returns). Records the file refuses wait in memory
// and are written at the next change the file accepts.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/store/RecordTable.h"
#include "engine/store/SqliteConnection.h"

namespace engine {

class Log;

class SqliteRecordTable : public RecordTable {
public:
    // `table` and the column names are names of the game's own (letters, digits
    // and underscores); an empty `file` keeps the records in memory. A stored
    // record with its key or a value out of range is left out, with one warning.
    SqliteRecordTable(const std::filesystem::path& file, std::string table,
                      std::vector<RecordColumn> columns, int minKey, int maxKey, Log& log);
    ~SqliteRecordTable() override;
    SqliteRecordTable(const SqliteRecordTable&) = delete;
    SqliteRecordTable& operator=(const SqliteRecordTable&) = delete;

    std::optional<std::vector<int>> get(int key) override;
    void put(int key, const std::vector<int>& values) override;
    void remove(int key) override;
    std::map<int, std::vector<int>> all() override;
    // Tries the file again with what is pending, if anything.
    void retry() override { flush(); }
    // False while changes are not reaching the file.
    bool saving() const override { return saving_; }

private:
    bool connect(std::string& problem);
    void loadReadOnlyCopy();
    bool setUpTable();
    std::string selectSql() const;
    std::optional<std::vector<int>> rowValues(sqlite3_stmt* statement, int key);
    bool readFile(std::map<int, std::vector<int>>& rows);
    void flush();
    bool writePending();
    bool valid(int key, const std::vector<int>& values) const;
    void warn(const std::string& text);

    std::filesystem::path file_;
    std::string table_;
    std::vector<RecordColumn> columns_;
    int minKey_;
    int maxKey_;
    Log& log_;
    SqliteConnection database_;
    // Every record known to this run; pending keys are newer than the file
    // (a pending key missing here is a removal).
    std::map<int, std::vector<int>> memory_;
    std::set<int> pending_;
    bool saving_ = true;
    bool warnedOutOfRange_ = false;
    bool closing_ = false;
};

}  // namespace engine
