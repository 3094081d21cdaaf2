// One SQLite connection to a file of the data folder, shared by the preferences
// store and the record tables: opened only on a regular file, busy store waited for.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteConnection {
public:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    // How long a busy file (another game on the same data folder) is waited for.
    static constexpr int busyTimeoutMilliseconds = 2000;

    // Empty when nothing is at `path` or it is a regular file; otherwise what
    // it is ("a FIFO", "a directory", ...). Never follows a symbolic link and
    // never blocks.
    static std::string notRegularFile(const std::filesystem::path& path);
    // Empty when the file can be opened for reading (or is absent), else why not.
    // Opens without blocking, so a FIFO put there since the check is no hang.
    static std::string readProblem(const std::filesystem::path& path);
    // Renames `path` (and its -wal and -shm) to PATH.corrupt-N, the first N not
    // taken; returns the new name.
    static std::filesystem::path moveAside(const std::filesystem::path& path,
                                           std::error_code& error);

    // Opens read-write (creating the file when `create`), busy timeout set before
    // anything else; false when it cannot, the handle kept for lastError()
    // until close().
    bool open(const std::filesystem::path& file, bool create);
    // Opens a file: URI read-only (for example with immutable=1).
    bool openReadOnly(const std::filesystem::path& file, const std::string& uriOptions);
    void close() { database_.reset(); }
    bool isOpen() const { return database_ != nullptr; }
    sqlite3* handle() const { return database_.get(); }
    bool readOnly() const;

    // The journal in WAL mode, every commit synced.
    bool useWriteAheadLog();
    // Runs SQL text; a busy file is retried until the busy timeout has passed.
    bool execute(const std::string& sql);
    // One step of a statement, retried like execute while the file is busy
    // outside a transaction. Returns SQLite's result code.
    int step(sqlite3_stmt* statement);
    Statement prepare(const std::string& sql);
    // Ends an open transaction, if any, without its changes.
    void rollback();
    void setCheckpointOnClose(bool on);
    std::string lastError() const;

private:
    struct Closer {
        void operator()(sqlite3* database) const;
    };

    std::unique_ptr<sqlite3, Closer> database_;
};

}  // namespace engine
