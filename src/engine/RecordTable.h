// A table of integer records keyed by an integer, kept in an SQLite file
// beside the preferences (its own table in the same file, WAL journal, every
// write committed before it returns). Without a usable file it keeps the
// records in memory for the run.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

class Log;

class RecordTable {
public:
    // `table` and `columns` are names of the game's own (letters, digits and
    // underscores); an empty `file` keeps the records in memory.
    RecordTable(const std::filesystem::path& file, std::string table,
                std::vector<std::string> columns, Log& log);
    ~RecordTable();
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;

    std::optional<std::vector<int>> get(int key);
    void put(int key, const std::vector<int>& values);
    std::map<int, std::vector<int>> all();
    bool inMemory() const { return !database_; }

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };

    bool open(const std::filesystem::path& file);
    bool execute(const std::string& sql);
    void fallBack(const std::string& problem);

    std::string table_;
    std::vector<std::string> columns_;
    Log& log_;
    std::unique_ptr<sqlite3, Closer> database_;
    std::map<int, std::vector<int>> memory_;
};

}  // namespace engine
