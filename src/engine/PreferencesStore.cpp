/*
 * Keeps numbers in an SQLite table while a connection is open and in a map once there is none; a
 * null database_ is the switch that reads and writes test. Construction opens and checks the file,
 * then keeps the connection, moves a faulty file aside and tries once more, or reads the values
 * through a read-only connection. A statement that fails later makes the store copy what it can
 * still read into the map and close the connection. Nothing reopens the file after that, so the
 * change to memory lasts as long as the object.
 */
#include "engine/PreferencesStore.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <sqlite3.h>

#include "engine/Log.h"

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

constexpr int busyTimeoutMilliseconds = 2000;
constexpr std::string_view inMemoryNote = "keeping preferences in memory for this run";
constexpr std::string_view readOnlyNote =
    "using its values, keeping preferences in memory for this run: changes will not be kept";

// Resets a cached statement when a use of it ends, however it ends.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        // A SELECT that stopped at its first row holds its read transaction open until it is
        // reset; bindings outlive a reset and are cleared separately.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Extended result codes carry the primary code in their low byte: 779 (SQLITE_CORRUPT_INDEX) &
// 0xff is 11, SQLITE_CORRUPT.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A view need not end in a zero byte, so its length is passed; SQLITE_TRANSIENT makes SQLite
    // copy the bytes.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string_view typeName(bool isFloat) {
    return isFloat ? "float" : "int";
}

// Both types travel as double, which holds every 32-bit int exactly. A NULL in a float row stands
// for NaN and is turned back into one; sqlite3_column_double would give 0.
double columnNumber(sqlite3_stmt* statement, int column, bool isFloat) {
    if (!isFloat) return sqlite3_column_int(statement, column);
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return sqlite3_column_double(statement, column);
}

// A file: URI for a path, every byte outside the unreserved set and '/' escaped.
std::string fileUri(const std::filesystem::path& path) {
    // Escaping keeps '?', '#' and '%' in a folder name from being read as URI syntax: '?' is 0x3F,
    // so its high half gives '3', its low half 'F', and the result is "%3F".
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        }
    }
    return uri;
}

// A missing file is no problem, as open() can create it. The probe runs while this store has no
// connection: on POSIX systems closing any descriptor of a file drops the process's locks on it.
std::string fileReadProblem(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::strerror(errno);
    std::fclose(file);
    return {};
}

}  // namespace

void PreferencesStore::Closer::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

void PreferencesStore::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PreferencesStore::PreferencesStore(const std::filesystem::path& dataFolder, Log& log)
    : log_(log), filePath_(dataFolder / fileName) {
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        warn("preferences folder " + dataFolder.string() + " cannot be created (" +
             error.message() + "); " + std::string(inMemoryNote));
        return;
    }
    const auto failure = open();
    if (!failure) return;
    // A fault of the file itself lets it be replaced; other failures, such as a read-only file,
    // leave it where it is.
    if (failure->fileAtFault) {
        recoverFromDamage(failure->problem);
        return;
    }
    close();
    // A read-only open has loaded the values already.
    const bool valuesKept = !memory_.empty() || loadReadOnlyCopy();
    warn("preferences file " + filePath_.string() + " " + failure->problem + "; " +
         std::string(valuesKept ? readOnlyNote : inMemoryNote));
}

PreferencesStore::~PreferencesStore() {
    close();
}

// Opens the file and checks that it is our database before changing anything in
// it; on failure the connection may still be open for the caller to close.
std::optional<PreferencesStore::OpenFailure> PreferencesStore::open() {
    const std::string unreadable = fileReadProblem(filePath_);
    // The file counts as at fault and is moved aside: on POSIX systems a rename needs rights on
    // the folder, not on the file.
    if (!unreadable.empty()) return OpenFailure{true, "cannot be read (" + unreadable + ")"};
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(filePath_.c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a connection even when opening fails; it is owned first so that
    // lastError() can ask it and it gets closed.
    database_.reset(raw);
    if (code != SQLITE_OK) return OpenFailure{false, "cannot be opened (" + lastError() + ")"};
    sqlite3_busy_timeout(database_.get(), busyTimeoutMilliseconds);
    // Until the file is known to be ours, closing must not fold a journal into it.
    setCheckpointOnClose(false);
    if (auto failure = checkIntegrity()) return failure;
    bool hasTable = false;
    if (auto failure = checkLayout(hasTable)) return failure;
    // SQLite falls back to read-only access when it may not write, so a successful open does not
    // prove that sets can be kept. The values are loaded while the connection is still there.
    if (sqlite3_db_readonly(database_.get(), "main") == 1) {
        loadIntoMemory();
        return OpenFailure{false, "is read-only"};
    }
    setCheckpointOnClose(true);
    // The checks' statements are finalised by now, as the switch to WAL fails during a read. FULL
    // syncs the journal at each commit, so that committed values survive a power loss.
    if (!execute("PRAGMA journal_mode = WAL") || !execute("PRAGMA synchronous = FULL")) {
        return OpenFailure{false, "cannot be set up (" + lastError() + ")"};
    }
    if (hasTable) return std::nullopt;
    if (!execute(createTableSql)) {
        return OpenFailure{false, "cannot be written (" + lastError() + ")"};
    }
    return prepareStatements();
}

// Reads the whole file once: a damaged page or a file of another kind shows here.
std::optional<PreferencesStore::OpenFailure> PreferencesStore::checkIntegrity() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(database_.get(), "PRAGMA quick_check", -1, &raw, nullptr);
    const Statement check(raw);
    if (code == SQLITE_OK) code = sqlite3_step(raw);
    if (isDamage(code)) return OpenFailure{true, "is not a valid database (" + lastError() + ")"};
    // Any other code, such as a lock held past the busy timeout, says nothing about the contents,
    // so the file is not blamed and stays in place.
    if (code != SQLITE_ROW) return OpenFailure{false, "cannot be checked (" + lastError() + ")"};
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0) {
        return OpenFailure{true, "is damaged (" + std::string(verdict ? verdict : "?") + ")"};
    }
    return std::nullopt;
}

// An empty database is ours to set up; one with tables must hold our table in
// our shape, which preparing the statements proves.
std::optional<PreferencesStore::OpenFailure> PreferencesStore::checkLayout(bool& hasTable) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(database_.get(),
                       "SELECT (SELECT count(*) FROM sqlite_schema),"
                       " (SELECT count(*) FROM sqlite_schema WHERE name = 'preferences')",
                       -1, &raw, nullptr);
    const Statement count(raw);
    if (!raw || sqlite3_step(raw) != SQLITE_ROW) {
        return OpenFailure{false, "cannot be read (" + lastError() + ")"};
    }
    // With the counts as (all, ours): (0, 0) is a new file and passes, (3, 0) is some other
    // database and is rejected, and (1, 1) goes on to the statements.
    hasTable = sqlite3_column_int(raw, 1) > 0;
    if (!hasTable && sqlite3_column_int(raw, 0) > 0) {
        return OpenFailure{true, "has the wrong layout (other tables and no preferences table)"};
    }
    return hasTable ? prepareStatements() : std::nullopt;
}

std::optional<PreferencesStore::OpenFailure> PreferencesStore::prepareStatements() {
    // The upsert also needs a unique constraint on (key, type) for its ON CONFLICT clause. A
    // failure leaves earlier statements set; close() releases them.
    for (auto [sql, statement] : {std::pair{selectSql, &select_}, std::pair{upsertSql, &upsert_},
                                  std::pair{selectAllSql, &selectAll_}}) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v2(database_.get(), sql, -1, &raw, nullptr);
        statement->reset(raw);
        if (code != SQLITE_OK) {
            return OpenFailure{true, "has the wrong layout (" + lastError() + ")"};
        }
    }
    return std::nullopt;
}

// The damaged file (and its journal files) keep their bytes under a new name;
// a fresh file takes their place.
void PreferencesStore::recoverFromDamage(const std::string& problem) {
    // No connection may still use the files when they are renamed. Checkpointing is still off for
    // a file that failed the checks, so closing leaves its journal unmerged.
    close();
    const std::string start = "preferences file " + filePath_.string() + " " + problem + "; ";
    std::error_code error;
    const std::filesystem::path movedTo = moveAside(error);
    if (error) {
        warn(start + "it cannot be moved aside (" + error.message() + "); " +
             std::string(inMemoryNote));
        return;
    }
    const auto failure = open();
    if (!failure) {
        warn(start + "moved it to " + movedTo.string() + " and started with defaults");
        return;
    }
    close();
    // open() may have loaded values before it reported a read-only file; they are dropped so that
    // the run starts from defaults.
    memory_.clear();
    warn(start + "moved it to " + movedTo.string() + ", but a fresh file " + failure->problem +
         "; " + std::string(inMemoryNote));
}

// Renames the file to prefs.sqlite.corrupt-N with the first N not yet taken.
std::filesystem::path PreferencesStore::moveAside(std::error_code& error) const {
    std::filesystem::path target;
    for (int number = 1;; ++number) {
        target = filePath_;
        target += ".corrupt-" + std::to_string(number);
        // With .corrupt-1 and .corrupt-2 taken, the loop ends at .corrupt-3. exists() returns
        // false on an error too, hence the second test.
        if (!std::filesystem::exists(target, error) && !error) break;
        if (error) return target;
    }
    // The database goes first: if this fails, nothing has moved and it stays with its journals.
    std::filesystem::rename(filePath_, target, error);
    if (error) return target;
    // SQLite finds a journal by name, so a -wal left behind would sit beside the fresh file. As
    // prefs.sqlite.corrupt-1-wal it still belongs to the moved database.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = filePath_;
        journal += suffix;
        std::filesystem::path journalTarget = target;
        journalTarget += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(journal, ignored)) {
            std::filesystem::rename(journal, journalTarget, ignored);
        }
    }
    return target;
}

void PreferencesStore::close() {
    // Statements go before the connection: sqlite3_close_v2 keeps a connection with live
    // statements open until the last is finalised. Calling this twice does nothing more.
    select_.reset();
    upsert_.reset();
    selectAll_.reset();
    database_.reset();
}

// A store that failed during the run keeps what it could read and goes on in memory.
void PreferencesStore::fallBackToMemory(const std::string& problem) {
    // Reading needs the connection, so the values are loaded before it closes. Callers must have
    // left the scope of any ResetOnExit, which would otherwise reset a finalised statement.
    loadIntoMemory();
    close();
    warn("preferences file " + filePath_.string() + " " + problem + "; " +
         std::string(inMemoryNote));
}

void PreferencesStore::loadIntoMemory() {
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
bool PreferencesStore::loadReadOnlyCopy() {
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath_, error)) return false;
    for (const char* options : {"?mode=ro", "?mode=ro&immutable=1"}) {
        sqlite3* raw = nullptr;
        const std::string uri = fileUri(filePath_) + options;
        const int code =
            sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        database_.reset(raw);
        std::string problem = code == SQLITE_OK ? "" : lastError();
        std::vector<PreferenceEntry> all;
        if (problem.empty()) all = readAll(problem);
        close();
        // A failed try drops its partial rows, unlike loadIntoMemory(), and the next options start
        // afresh.
        if (!problem.empty()) continue;
        for (PreferenceEntry& entry : all) {
            std::string key = entry.key;
            memory_[std::move(key)] = std::move(entry);
        }
        return true;
    }
    return false;
}

void PreferencesStore::setCheckpointOnClose(bool on) {
    // The option is worded as a negative, so on = true passes 0.
    sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

bool PreferencesStore::execute(const char* sql) {
    return sqlite3_exec(database_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string PreferencesStore::lastError() const {
    return database_ ? sqlite3_errmsg(database_.get()) : "no database";
}

void PreferencesStore::warn(const std::string& text) {
    log_.warning(text);
}

int PreferencesStore::getInt(std::string_view key) {
    return static_cast<int>(read(key, ValueType::Int).number);
}

void PreferencesStore::setInt(std::string_view key, int value) {
    write(key, ValueType::Int, value);
}

float PreferencesStore::getFloat(std::string_view key) {
    return static_cast<float>(read(key, ValueType::Float).number);
}

void PreferencesStore::setFloat(std::string_view key, float value) {
    write(key, ValueType::Float, value);
}

PreferencesStore::StoredValue PreferencesStore::read(std::string_view key, ValueType type) {
    if (!database_) return readFromMemory(key, type);
    const bool isFloat = type == ValueType::Float;
    std::string problem;
    {
        sqlite3_stmt* statement = select_.get();
        // This block ends before the fallback below so that the reset runs while the statement
        // still exists; a returned value is built before the reset too.
        const ResetOnExit reset(statement);
        bindText(statement, 1, key);
        bindText(statement, 2, typeName(isFloat));
        const int code = sqlite3_step(statement);
        if (code == SQLITE_ROW) return {true, columnNumber(statement, 0, isFloat)};
        if (code == SQLITE_DONE) return {};
        problem = "cannot be read (" + lastError() + ")";
    }
    fallBackToMemory(problem);
    return readFromMemory(key, type);
}

void PreferencesStore::write(std::string_view key, ValueType type, double number) {
    std::string problem;
    if (database_ && upsert(key, type, number, problem)) return;
    if (database_) fallBackToMemory(problem);
    // The fallback has loaded old values from the file, so the new number goes into the map
    // afterwards and replaces them.
    writeToMemory(key, type, number);
}

bool PreferencesStore::upsert(std::string_view key, ValueType type, double number,
                              std::string& problem) {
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
    if (sqlite3_step(statement) == SQLITE_DONE) return true;
    problem = "cannot be written (" + lastError() + ")";
    return false;
}

void PreferencesStore::setInts(std::initializer_list<std::pair<std::string_view, int>> values) {
    std::string problem;
    if (database_) {
        // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and
        // not halfway through the values.
        bool written = execute("BEGIN IMMEDIATE");
        if (!written) problem = "cannot be written (" + lastError() + ")";
        for (auto value = values.begin(); written && value != values.end(); ++value) {
            written = upsert(value->first, ValueType::Int, value->second, problem);
        }
        if (written && !execute("COMMIT")) {
            written = false;
            problem = "cannot be written (" + lastError() + ")";
        }
        if (written) return;
        // Some errors roll back by themselves; autocommit is 0 only while the transaction is open.
        // It must end before the fallback, which would otherwise load half of the new values.
        if (sqlite3_get_autocommit(database_.get()) == 0) execute("ROLLBACK");
        fallBackToMemory(problem);
    }
    // After a failure every pair is applied here, including those the rollback undid; with the
    // same key twice the last value wins, as in the file.
    for (const auto& [key, value] : values) writeToMemory(key, ValueType::Int, value);
}

void PreferencesStore::writeToMemory(std::string_view key, ValueType type, double number) {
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

PreferencesStore::StoredValue PreferencesStore::readFromMemory(std::string_view key,
                                                               ValueType type) const {
    const auto found = memory_.find(key);
    if (found == memory_.end()) return {};
    const PreferenceEntry& entry = found->second;
    // An entry may hold just the other type, which reads as absent: after setInt("a", 3) alone,
    // getFloat("a") gives 0.
    if (type == ValueType::Float) {
        return entry.floatValue ? StoredValue{true, *entry.floatValue} : StoredValue{};
    }
    return entry.intValue ? StoredValue{true, static_cast<double>(*entry.intValue)} : StoredValue{};
}

std::vector<PreferenceEntry> PreferencesStore::entries() {
    if (database_) {
        std::string problem;
        std::vector<PreferenceEntry> all = readAll(problem);
        if (problem.empty()) return all;
        fallBackToMemory("cannot be read (" + problem + ")");
    }
    std::vector<PreferenceEntry> all;
    // The map compares keys as bytes, the order SQLite's default collation uses, so both paths
    // list keys alike.
    for (const auto& [key, entry] : memory_) all.push_back(entry);
    return all;
}

// Rows come sorted by key, so the two types of one key are neighbours.
std::vector<PreferenceEntry> PreferencesStore::readAll(std::string& problem) {
    std::vector<PreferenceEntry> all;
    sqlite3_stmt* statement = selectAll_.get();
    sqlite3_stmt* ownStatement = nullptr;
    // The cached statement is null on the connections of loadReadOnlyCopy(). A statement prepared
    // here belongs to owner; reset is declared later and so runs before owner finalises it.
    if (!statement) {
        sqlite3_prepare_v2(database_.get(), selectAllSql, -1, &ownStatement, nullptr);
        statement = ownStatement;
    }
    const Statement owner(ownStatement);
    if (!statement) {
        problem = lastError();
        return all;
    }
    const ResetOnExit reset(statement);
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string key(text ? text : "", sqlite3_column_bytes(statement, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const bool isFloat = type && std::strcmp(type, "float") == 0;
        // Rows (a, float), (a, int), (b, int) give two entries: the second row finds a at the back
        // and fills its other field.
        if (all.empty() || all.back().key != key) all.push_back({std::move(key), {}, {}});
        const double number = columnNumber(statement, 2, isFloat);
        if (isFloat) {
            all.back().floatValue = static_cast<float>(number);
        } else {
            all.back().intValue = static_cast<int>(number);
        }
    }
    // Rows read before an error are still returned, and the caller decides on their use.
    if (code != SQLITE_DONE) problem = lastError();
    return all;
}

}  // namespace engine
