// Integers and floats by key, kept in one SQLite file (prefs.sqlite, WAL journal) in
// the data folder; a damaged file is moved aside and the run goes on with defaults,
// and a file that can be read but not written lends its values to a run in memory.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Log;

// The values stored under one key. An int and a float under the same key are
// separate values: the table keys its rows by (key, type).
struct PreferenceEntry {
    std::string key;
    std::optional<int> intValue;
    std::optional<float> floatValue;
};

class PreferencesStore {
public:
    static constexpr std::string_view fileName = "prefs.sqlite";

    // Opens (or creates) dataFolder/prefs.sqlite, creating the folder if missing.
    // Problems are logged as one warning; the store then still works, in memory
    // if no file can be used.
    PreferencesStore(const std::filesystem::path& dataFolder, Log& log);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Absent keys read as 0 and 0.0. Every set is committed before it returns.
    int getInt(std::string_view key);
    void setInt(std::string_view key, int value);
    float getFloat(std::string_view key);
    void setFloat(std::string_view key, float value);
    // Sets every pair in one transaction, in the order given: whatever stops
    // the run, the file holds all of the new values or none of them.
    void setInts(std::initializer_list<std::pair<std::string_view, int>> values);
    // Every stored key in byte order of the key.
    std::vector<PreferenceEntry> entries();

    // True when the values live only in memory for this run.
    bool inMemory() const { return !database_; }
    const std::filesystem::path& filePath() const { return filePath_; }

private:
    enum class ValueType { Int, Float };
    struct Closer {
        void operator()(sqlite3* database) const;
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;
    struct OpenFailure {
        bool fileAtFault = false;
        std::string problem;
    };
    struct StoredValue {
        bool found = false;
        double number = 0.0;
    };

    std::optional<OpenFailure> open();
    std::optional<OpenFailure> checkIntegrity();
    std::optional<OpenFailure> checkLayout(bool& hasTable);
    std::optional<OpenFailure> prepareStatements();
    void recoverFromDamage(const std::string& problem);
    std::filesystem::path moveAside(std::error_code& error) const;
    void close();
    void fallBackToMemory(const std::string& problem);
    void loadIntoMemory();
    // Reads the values of a file that cannot be opened for writing; true when
    // they are now in memory.
    bool loadReadOnlyCopy();
    void setCheckpointOnClose(bool on);
    bool execute(const char* sql);
    std::string lastError() const;
    void warn(const std::string& text);

    StoredValue read(std::string_view key, ValueType type);
    void write(std::string_view key, ValueType type, double number);
    // One upsert on the open file; false with `problem` set when it failed.
    bool upsert(std::string_view key, ValueType type, double number, std::string& problem);
    void writeToMemory(std::string_view key, ValueType type, double number);
    StoredValue readFromMemory(std::string_view key, ValueType type) const;
    // Leaves `problem` empty on success.
    std::vector<PreferenceEntry> readAll(std::string& problem);

    Log& log_;
    std::filesystem::path filePath_;
    std::unique_ptr<sqlite3, Closer> database_;
    Statement select_;
    Statement upsert_;
    Statement selectAll_;
    std::map<std::string, PreferenceEntry, std::less<>> memory_;
};

}  // namespace engine
