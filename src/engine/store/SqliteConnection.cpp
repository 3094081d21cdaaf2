/*
 * Wraps a SQLite handle, with file checks to run before opening and a retry loop for busy results.
 * A caller checks the path, opens it, then prepares and steps statements; execute, step and
 * prepare all go through retryWhileBusy. Failures come back as codes, false or an empty statement,
 * and lastError() gives the text. The handle is owned here and closed on reset or destruction.
 */
#include "engine/store/SqliteConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <sqlite3.h>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// A file: URI for a path, every byte outside the unreserved set and '/' escaped.
std::string fileUri(const std::filesystem::path& path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // Unsigned bytes keep both hex indexes within 0..15. A space (0x20) becomes "%20", and a '?'
    // in a file name becomes "%3F" instead of starting the URI's options.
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

// Anything at the path, a dangling link too.
bool present(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Extended codes carry the primary code in their low byte: SQLITE_BUSY_RECOVERY is 261, and 261 &
// 0xff is 5, SQLITE_BUSY.
bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite answers BUSY at once, without its busy handler, where waiting could
// deadlock (and while another connection recovers the journal); outside a
// transaction nothing is held, so trying again after a short sleep is safe.
template <class Attempt>
int retryWhileBusy(sqlite3* database, Attempt attempt) {
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(SqliteConnection::busyTimeoutMilliseconds);
    for (;;) {
        const int code = attempt();
        // Inside a transaction the busy code goes straight back, so the caller can roll back and
        // release its locks.
        if (!isBusy(code) || sqlite3_get_autocommit(database) == 0) return code;
        if (Clock::now() >= deadline) return code;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

void SqliteConnection::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// The v2 close tolerates statements not yet finalized: SQLite frees the connection once the last
// one is gone.
void SqliteConnection::Closer::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

std::string SqliteConnection::notRegularFile(const std::filesystem::path& path) {
    struct stat status {};
    // Any lstat failure gives an empty answer, not only an absent file; readProblem reports errors
    // such as a denied permission.
    if (::lstat(path.c_str(), &status) != 0) return {};
    if (S_ISREG(status.st_mode)) return {};
    if (S_ISFIFO(status.st_mode)) return "a FIFO";
    if (S_ISDIR(status.st_mode)) return "a directory";
    if (S_ISLNK(status.st_mode)) return "a symbolic link";
    if (S_ISSOCK(status.st_mode)) return "a socket";
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device";
    return "not a regular file";
}

std::string SqliteConnection::readProblem(const std::filesystem::path& path) {
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0) return errno == ENOENT ? std::string() : std::strerror(errno);
    struct stat status {};
    // Checks the descriptor rather than the path, so the answer concerns the very file that was
    // opened.
    const bool regular = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    ::close(file);
    return regular ? std::string() : "not a regular file";
}

// Close the connection first, as the store does, since the file and its journals are renamed one
// by one. If PATH.corrupt-1 exists, the file becomes PATH.corrupt-2.
std::filesystem::path SqliteConnection::moveAside(const std::filesystem::path& path,
                                                  std::error_code& error) {
    std::filesystem::path target;
    for (int number = 1;; ++number) {
        target = path;
        target += ".corrupt-" + std::to_string(number);
        // A rename would silently replace an existing file, so a free name is sought first.
        if (!present(target)) break;
    }
    std::filesystem::rename(path, target, error);
    if (error) return target;
    // A -wal left behind would sit beside the fresh file under the name SQLite looks for. Failures
    // here are ignored, as the main file has already moved.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = path;
        journal += suffix;
        std::filesystem::path journalTarget = target;
        journalTarget += suffix;
        std::error_code ignored;
        if (present(journal)) std::filesystem::rename(journal, journalTarget, ignored);
    }
    return target;
}

bool SqliteConnection::open(const std::filesystem::path& file, bool create) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int code = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // Stored before the code is checked, because SQLite usually gives a handle even on failure,
    // and it must be closed. Any previous connection is closed here as well.
    database_.reset(raw);
    if (raw) sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);
    return code == SQLITE_OK;
}

bool SqliteConnection::openReadOnly(const std::filesystem::path& file,
                                    const std::string& uriOptions) {
    sqlite3* raw = nullptr;
    // The options are added unescaped, so their '?' starts the query part.
    const std::string uri = fileUri(file) + uriOptions;
    const int code =
        sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    database_.reset(raw);
    if (raw) sqlite3_busy_timeout(raw, busyTimeoutMilliseconds);
    return code == SQLITE_OK;
}

bool SqliteConnection::readOnly() const {
    return sqlite3_db_readonly(database_.get(), "main") == 1;
}

// WAL mode persists in the file, but the synchronous setting belongs to the connection, so this is
// needed after each open.
bool SqliteConnection::useWriteAheadLog() {
    return execute("PRAGMA journal_mode = WAL") && execute("PRAGMA synchronous = FULL");
}

// A retry runs the whole text again, so pass a single statement or text that may be repeated.
bool SqliteConnection::execute(const std::string& sql) {
    sqlite3* database = database_.get();
    return retryWhileBusy(database, [&] {
               return sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr);
           }) == SQLITE_OK;
}

int SqliteConnection::step(sqlite3_stmt* statement) {
    return retryWhileBusy(database_.get(), [&] {
        const int code = sqlite3_step(statement);
        // Rewinds the statement so the next attempt starts it afresh.
        if (isBusy(code)) sqlite3_reset(statement);
        return code;
    });
}

// The result code is dropped; on failure the Statement is empty, which callers must test before
// use.
SqliteConnection::Statement SqliteConnection::prepare(const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3* database = database_.get();
    retryWhileBusy(database,
                   [&] { return sqlite3_prepare_v2(database, sql.c_str(), -1, &raw, nullptr); });
    return Statement(raw);
}

void SqliteConnection::rollback() {
    // SQLite ends some failed transactions itself, and a ROLLBACK would then be an error;
    // autocommit is 0 only while one is open.
    if (database_ && sqlite3_get_autocommit(database_.get()) == 0) execute("ROLLBACK");
}

void SqliteConnection::setCheckpointOnClose(bool on) {
    // The SQLite option is a negative one, hence the swap: on passes 0, off passes 1. The
    // connection must be open.
    sqlite3_db_config(database_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, on ? 0 : 1, nullptr);
}

// The text describes the latest call on the connection, so read it before making another.
std::string SqliteConnection::lastError() const {
    return database_ ? sqlite3_errmsg(database_.get()) : "no database";
}

}  // namespace engine
