// The desktop's preferences store: integers and floats by key, kept in one SQLite
// file (prefs.sqlite, WAL journal) in the data folder; a damaged file is moved
// aside, and changes the disk refuses wait in memory and are written at the next
// change the disk accepts. Its record tables are tables of the same file.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/PreferencesStore.h"
#include "engine/store/SqliteConnection.h"

namespace engine {

class Log;

class SqlitePreferencesStore : public PreferencesStore {
public:
    static constexpr std::string_view fileName = "prefs.sqlite";

    // Opens (or creates) dataFolder/prefs.sqlite, creating the folder if missing.
    // Problems are logged as one warning; the store then still works, from
    // memory until the file can be written.
    SqlitePreferencesStore(const std::filesystem::path& dataFolder, Log& log);
    // Tries once more to write what is still pending.
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    // Every set is committed before it returns; one that cannot be stays
    // pending in memory and goes with the next change that reaches the file.
    int getInt(std::string_view key) override;
    void setInt(std::string_view key, int value) override;
    float getFloat(std::string_view key) override;
    void setFloat(std::string_view key, float value) override;
    // One transaction: whatever stops the run, the file holds all of the new
    // values or none of them.
    void setInts(std::initializer_list<std::pair<std::string_view, int>> values) override;
    std::vector<PreferenceEntry> entries() override;

    // False while changes are not reaching the file: from a launch without a
    // writable file or a failed write until a write succeeds.
    bool saving() const override { return saving_; }
    std::string location() const override { return filePath_.string(); }
    std::unique_ptr<RecordTable> openTable(const std::string& table,
                                           const std::vector<RecordColumn>& columns, int minKey,
                                           int maxKey) override;
    const std::filesystem::path& filePath() const { return filePath_; }

private:
    enum class ValueType { Int, Float };
    struct OpenFailure {
        bool fileAtFault = false;
        std::string problem;
    };
    struct StoredValue {
        bool found = false;
        double number = 0.0;
    };
    using Statement = SqliteConnection::Statement;

    std::optional<OpenFailure> open();
    std::optional<OpenFailure> checkIntegrity();
    std::optional<OpenFailure> checkLayout(bool& hasTable);
    std::optional<OpenFailure> prepareStatements();
    // Opens the file again during the run; a damaged one is moved aside.
    std::optional<std::string> reconnect();
    void recoverFromDamage(const std::string& problem);
    std::optional<OpenFailure> moveAsideAndOpen(const std::string& problem,
                                                std::filesystem::path& movedTo);
    void close();
    void loadIntoMemory();
    // Reads the values of a file that cannot be opened for writing; true when
    // they are now in memory.
    bool loadReadOnlyCopy();
    void warn(const std::string& text);

    StoredValue read(std::string_view key, ValueType type);
    void write(std::string_view key, ValueType type, double number);
    // Writes every pending value in one transaction, opening the file first
    // if needed; true when nothing is pending any more.
    bool flush();
    // Empty on success, else the problem.
    std::string writePending();
    bool upsert(const std::string& key, ValueType type, double number);
    void notSaving(const std::string& problem);
    void writeToMemory(std::string_view key, ValueType type, double number);
    StoredValue readFromMemory(std::string_view key, ValueType type) const;
    // Leaves `problem` empty on success.
    std::vector<PreferenceEntry> readAll(std::string& problem);

    Log& log_;
    std::filesystem::path folder_;
    std::filesystem::path filePath_;
    SqliteConnection database_;
    Statement select_;
    Statement upsert_;
    Statement selectAll_;
    // Every value known to this run: read from the file or set.
    std::map<std::string, PreferenceEntry, std::less<>> memory_;
    // Values set but not yet in the file.
    std::set<std::pair<std::string, ValueType>, std::less<>> pending_;
    bool saving_ = true;
};

}  // namespace engine
