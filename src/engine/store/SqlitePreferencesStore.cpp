#include "engine/store/SqlitePreferencesStore.h"

#include <cstring>
#include <limits>

#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/SqliteRecordTable.h"

namespace engine {

namespace {

// One row per (key, type); `value` has no declared type so that SQLite keeps
// integers as integers and floats as floats. SQLite stores a NaN as NULL.
constexpr const char* createTableSql =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float')),"
    " value,"
    " PRIMARY KEY (key, type)) WITHOUT ROWID";
constexpr const char* selectSql = "SELECT value FROM preferences WHERE key = ?1 AND type = ?2";
constexpr const char* upsertSql =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key, type) DO UPDATE SET value = excluded.value";
constexpr const char* selectAllSql = "SELECT key, type, value FROM preferences ORDER BY key, type";

constexpr std::string_view inMemoryNote =
    "keeping preferences in memory and trying the file again at the next change";
constexpr std::string_view readOnlyNote =
    "using its values; changes are kept in memory until the file can be written";

// Resets a cached statement when a use of it ends, however it ends.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string_view typeName(bool isFloat) {
    return isFloat ? "float" : "int";
}

double columnNumber(sqlite3_stmt* statement, int column, bool isFloat) {
    if (!isFloat) return sqlite3_column_int(statement, column);
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return sqlite3_column_double(statement, column);
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& dataFolder, Log& log)
    : log_(log), folder_(dataFolder), filePath_(dataFolder / fileName) {
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        saving_ = false;
        warn("preferences folder " + dataFolder.string() + " cannot be created (" +
             error.message() + "); " + std::string(inMemoryNote));
        return;
    }
    const auto failure = open();
    if (!failure) {
        loadIntoMemory();
        return;
    }
    if (failure->fileAtFault) {
        recoverFromDamage(failure->problem);
        return;
    }
    saving_ = false;
    // A read-only open reads the values before it closes.
    if (database_.isOpen() && database_.readOnly()) loadIntoMemory();
    close();
    const bool valuesKept = !memory_.empty() || loadReadOnlyCopy();
    warn("preferences file " + filePath_.string() + " " + failure->problem + "; " +
         std::string(valuesKept ? readOnlyNote : inMemoryNote));
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    if (!pending_.empty() && !flush()) {
        warn("preferences file " + filePath_.string() + ": " + std::to_string(pending_.size()) +
             " changed values could not be saved before the end of the run");
    }
    close();
}

// Opens the file and checks that it is our database before changing anything in
// it; on failure the connection may still be open for the caller to close.
std::optional<SqlitePreferencesStore::OpenFailure> SqlitePreferencesStore::open() {
    const std::string kind = SqliteConnection::notRegularFile(filePath_);
    if (!kind.empty()) return OpenFailure{true, "is " + kind + ", not a regular file"};
    const std::string unreadable = SqliteConnection::readProblem(filePath_);
    if (!unreadable.empty()) return OpenFailure{true, "cannot be read (" + unreadable + ")"};
    if (!database_.open(filePath_, true)) {
        return OpenFailure{false, "cannot be opened (" + database_.lastError() + ")"};
    }
    // Until the file is known to be ours, closing must not fold a journal into it.
    database_.setCheckpointOnClose(false);
    if (auto failure = checkIntegrity()) return failure;
    bool hasTable = false;
    if (auto failure = checkLayout(hasTable)) return failure;
    if (database_.readOnly()) return OpenFailure{false, "is read-only"};
    database_.setCheckpointOnClose(true);
    if (!database_.useWriteAheadLog()) {
        return OpenFailure{false, "cannot be set up (" + database_.lastError() + ")"};
    }
    if (hasTable) return std::nullopt;
    if (!database_.execute(createTableSql)) {
        return OpenFailure{false, "cannot be written (" + database_.lastError() + ")"};
    }
    return prepareStatements();
}

// Reads the whole file once: a damaged page or a file of another kind shows here.
std::optional<SqlitePreferencesStore::OpenFailure> SqlitePreferencesStore::checkIntegrity() {
    const Statement check = database_.prepare("PRAGMA quick_check");
    const int code = check ? database_.step(check.get()) : sqlite3_errcode(database_.handle());
    if (isDamage(code)) {
        return OpenFailure{true, "is not a valid database (" + database_.lastError() + ")"};
    }
    if (code != SQLITE_ROW) {
        return OpenFailure{false, "cannot be checked (" + database_.lastError() + ")"};
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0) {
        return OpenFailure{true, "is damaged (" + std::string(verdict ? verdict : "?") + ")"};
    }
    return std::nullopt;
}

// An empty database is ours to set up; one with tables must hold our table in
// our shape, which preparing the statements proves.
std::optional<SqlitePreferencesStore::OpenFailure> SqlitePreferencesStore::checkLayout(
    bool& hasTable) {
    const Statement count = database_.prepare(
        "SELECT (SELECT count(*) FROM sqlite_schema),"
        " (SELECT count(*) FROM sqlite_schema WHERE name = 'preferences')");
    if (!count || database_.step(count.get()) != SQLITE_ROW) {
        return OpenFailure{false, "cannot be read (" + database_.lastError() + ")"};
    }
    hasTable = sqlite3_column_int(count.get(), 1) > 0;
    if (!hasTable && sqlite3_column_int(count.get(), 0) > 0) {
        return OpenFailure{true, "has the wrong layout (other tables and no preferences table)"};
    }
    return hasTable ? prepareStatements() : std::nullopt;
}

std::optional<SqlitePreferencesStore::OpenFailure> SqlitePreferencesStore::prepareStatements() {
    for (auto [sql, statement] : {std::pair{selectSql, &select_}, std::pair{upsertSql, &upsert_},
                                  std::pair{selectAllSql, &selectAll_}}) {
        *statement = database_.prepare(sql);
        if (!*statement) {
            return OpenFailure{true, "has the wrong layout (" + database_.lastError() + ")"};
        }
    }
    return std::nullopt;
}

// During the run the values in memory are the newer ones: nothing is read
// back, and a damaged file is moved aside for a fresh one.
std::optional<std::string> SqlitePreferencesStore::reconnect() {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) return "cannot be created (" + error.message() + ")";
    auto failure = open();
    std::filesystem::path movedTo;
    if (failure && failure->fileAtFault) failure = moveAsideAndOpen(failure->problem, movedTo);
    if (!failure) return std::nullopt;
    close();
    return failure->problem;
}

// The damaged file (and its journal files) keep their bytes under a new name;
// a fresh file takes their place.
void SqlitePreferencesStore::recoverFromDamage(const std::string& problem) {
    const std::string start = "preferences file " + filePath_.string() + " " + problem + "; ";
    std::filesystem::path movedTo;
    const auto failure = moveAsideAndOpen(problem, movedTo);
    if (!failure) {
        warn(start + "moved it to " + movedTo.string() + " and started with defaults");
        return;
    }
    close();
    memory_.clear();
    saving_ = false;
    if (movedTo.empty()) {
        warn(start + "it cannot be moved aside (" + failure->problem + "); " +
             std::string(inMemoryNote));
        return;
    }
    warn(start + "moved it to " + movedTo.string() + ", but a fresh file " + failure->problem +
         "; " + std::string(inMemoryNote));
}

// Leaves `movedTo` empty when the file could not be moved.
std::optional<SqlitePreferencesStore::OpenFailure> SqlitePreferencesStore::moveAsideAndOpen(
    const std::string& problem, std::filesystem::path& movedTo) {
    close();
    std::error_code error;
    const std::filesystem::path target = SqliteConnection::moveAside(filePath_, error);
    if (error) return OpenFailure{true, error.message()};
    movedTo = target;
    auto failure = open();
    if (failure && failure->fileAtFault) failure->problem = problem;
    return failure;
}

void SqlitePreferencesStore::close() {
    select_.reset();
    upsert_.reset();
    selectAll_.reset();
    database_.close();
}

void SqlitePreferencesStore::loadIntoMemory() {
    std::string ignored;
    for (PreferenceEntry& entry : readAll(ignored)) {
        std::string key = entry.key;
        memory_[std::move(key)] = std::move(entry);
    }
}

// A WAL file needs its -shm to be read. A plain read-only open reads the
// journal of a run that ended without closing, where the -shm is there; with
// no journal to read and no way to create the -shm (a read-only folder, a full
// disk), the file alone is read as immutable.
bool SqlitePreferencesStore::loadReadOnlyCopy() {
    if (!SqliteConnection::notRegularFile(filePath_).empty()) return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath_, error)) return false;
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        std::string problem;
        std::vector<PreferenceEntry> all;
        if (database_.openReadOnly(filePath_, options)) {
            all = readAll(problem);
        } else {
            problem = database_.lastError();
        }
        close();
        if (!problem.empty()) continue;
        for (PreferenceEntry& entry : all) {
            std::string key = entry.key;
            memory_[std::move(key)] = std::move(entry);
        }
        return true;
    }
    return false;
}

void SqlitePreferencesStore::warn(const std::string& text) {
    log_.warning(text);
}

int SqlitePreferencesStore::getInt(std::string_view key) {
    return static_cast<int>(read(key, ValueType::Int).number);
}

void SqlitePreferencesStore::setInt(std::string_view key, int value) {
    write(key, ValueType::Int, value);
}

float SqlitePreferencesStore::getFloat(std::string_view key) {
    return static_cast<float>(read(key, ValueType::Float).number);
}

void SqlitePreferencesStore::setFloat(std::string_view key, float value) {
    write(key, ValueType::Float, value);
}

// A value still pending is newer than the file's; otherwise the file is read,
// so that what another game on the same folder committed is seen.
SqlitePreferencesStore::StoredValue SqlitePreferencesStore::read(std::string_view key,
                                                                 ValueType type) {
    const bool isPending = pending_.find(std::pair{std::string(key), type}) != pending_.end();
    if (!database_.isOpen() || isPending) return readFromMemory(key, type);
    const bool isFloat = type == ValueType::Float;
    sqlite3_stmt* statement = select_.get();
    const ResetOnExit reset(statement);
    bindText(statement, 1, key);
    bindText(statement, 2, typeName(isFloat));
    const int code = database_.step(statement);
    if (code == SQLITE_ROW) {
        const double number = columnNumber(statement, 0, isFloat);
        writeToMemory(key, type, number);
        return {true, number};
    }
    if (code != SQLITE_DONE) return readFromMemory(key, type);
    return {};
}

void SqlitePreferencesStore::write(std::string_view key, ValueType type, double number) {
    writeToMemory(key, type, number);
    pending_.emplace(std::string(key), type);
    flush();
}

void SqlitePreferencesStore::setInts(
    std::initializer_list<std::pair<std::string_view, int>> values) {
    for (const auto& [key, value] : values) {
        writeToMemory(key, ValueType::Int, value);
        pending_.emplace(std::string(key), ValueType::Int);
    }
    flush();
}

bool SqlitePreferencesStore::flush() {
    if (pending_.empty()) return true;
    std::optional<std::string> problem;
    if (!database_.isOpen()) problem = reconnect();
    if (!problem) {
        const std::string failed = writePending();
        if (failed.empty()) {
            pending_.clear();
            if (!saving_) log_.info("preferences file " + filePath_.string() + " is saved again");
            saving_ = true;
            return true;
        }
        problem = failed;
    }
    notSaving(*problem);
    return false;
}

// All pending values in one transaction: the file takes every one or none.
std::string SqlitePreferencesStore::writePending() {
    bool written = database_.execute("BEGIN IMMEDIATE");
    for (auto value = pending_.begin(); written && value != pending_.end(); ++value) {
        const auto& [key, type] = *value;
        const StoredValue stored = readFromMemory(key, type);
        written = upsert(key, type, stored.number);
    }
    if (written && database_.execute("COMMIT")) return {};
    std::string problem = "cannot be written (" + database_.lastError() + ")";
    database_.rollback();
    return problem;
}

bool SqlitePreferencesStore::upsert(const std::string& key, ValueType type, double number) {
    const bool isFloat = type == ValueType::Float;
    sqlite3_stmt* statement = upsert_.get();
    const ResetOnExit reset(statement);
    bindText(statement, 1, key);
    bindText(statement, 2, typeName(isFloat));
    if (isFloat) {
        sqlite3_bind_double(statement, 3, number);
    } else {
        sqlite3_bind_int64(statement, 3, static_cast<sqlite3_int64>(number));
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

// One warning when saving stops; none for each further failure until it has
// worked again.
void SqlitePreferencesStore::notSaving(const std::string& problem) {
    if (!saving_) return;
    saving_ = false;
    warn("preferences file " + filePath_.string() + " " + problem + "; " +
         std::string(inMemoryNote));
}

void SqlitePreferencesStore::writeToMemory(std::string_view key, ValueType type, double number) {
    auto found = memory_.find(key);
    if (found == memory_.end()) {
        found = memory_.emplace(std::string(key), PreferenceEntry{std::string(key), {}, {}}).first;
    }
    if (type == ValueType::Float) {
        found->second.floatValue = static_cast<float>(number);
    } else {
        found->second.intValue = static_cast<int>(number);
    }
}

SqlitePreferencesStore::StoredValue SqlitePreferencesStore::readFromMemory(std::string_view key,
                                                                           ValueType type) const {
    const auto found = memory_.find(key);
    if (found == memory_.end()) return {};
    const PreferenceEntry& entry = found->second;
    if (type == ValueType::Float) {
        return entry.floatValue ? StoredValue{true, *entry.floatValue} : StoredValue{};
    }
    return entry.intValue ? StoredValue{true, static_cast<double>(*entry.intValue)} : StoredValue{};
}

// The file's entries with the pending values over them.
std::vector<PreferenceEntry> SqlitePreferencesStore::entries() {
    if (database_.isOpen()) {
        std::string problem;
        std::vector<PreferenceEntry> all = readAll(problem);
        if (problem.empty()) {
            for (PreferenceEntry& entry : all) {
                for (const ValueType type : {ValueType::Int, ValueType::Float}) {
                    if (pending_.count(std::pair{entry.key, type}) != 0) continue;
                    const bool isFloat = type == ValueType::Float;
                    if (isFloat && entry.floatValue)
                        writeToMemory(entry.key, type, *entry.floatValue);
                    if (!isFloat && entry.intValue) writeToMemory(entry.key, type, *entry.intValue);
                }
            }
        }
    }
    std::vector<PreferenceEntry> all;
    for (const auto& [key, entry] : memory_) all.push_back(entry);
    return all;
}

// Rows come sorted by key, so the two types of one key are neighbours.
std::vector<PreferenceEntry> SqlitePreferencesStore::readAll(std::string& problem) {
    std::vector<PreferenceEntry> all;
    Statement own;
    sqlite3_stmt* statement = selectAll_.get();
    if (!statement) {
        own = database_.prepare(selectAllSql);
        statement = own.get();
    }
    if (!statement) {
        problem = database_.lastError();
        return all;
    }
    const ResetOnExit reset(statement);
    int code = SQLITE_ROW;
    while ((code = database_.step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string key(text ? text : "", sqlite3_column_bytes(statement, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const bool isFloat = type && std::strcmp(type, "float") == 0;
        if (all.empty() || all.back().key != key) all.push_back({std::move(key), {}, {}});
        const double number = columnNumber(statement, 2, isFloat);
        if (isFloat) {
            all.back().floatValue = static_cast<float>(number);
        } else {
            all.back().intValue = static_cast<int>(number);
        }
    }
    if (code != SQLITE_DONE) problem = database_.lastError();
    return all;
}

// The tables live in the preferences file, which the store has checked (and
// moved aside if damaged) before any table opens.
std::unique_ptr<RecordTable> SqlitePreferencesStore::openTable(
    const std::string& table, const std::vector<RecordColumn>& columns, int minKey, int maxKey) {
    return std::make_unique<SqliteRecordTable>(filePath_, table, columns, minKey, maxKey, log_);
}

}  // namespace engine
