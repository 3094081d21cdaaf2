// Counts the SQLite commits of every connection opened while it lives, so a
// test can tell one transaction from several.
#pragma once

#include <sqlite3.h>

class CommitCounter {
public:
    CommitCounter() {
        commits = 0;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install));
    }
    ~CommitCounter() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&install)); }
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;

    int count() const { return commits; }

private:
    static int install(sqlite3* database, char**, const sqlite3_api_routines*) {
        sqlite3_commit_hook(database, &onCommit, nullptr);
        return SQLITE_OK;
    }
    static int onCommit(void*) {
        ++commits;
        return 0;
    }
    static inline int commits = 0;
};
