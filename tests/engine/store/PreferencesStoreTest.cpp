/*
 * Runs the SQLite preferences store and record table against real files and checks what is read
 * back, what the log says and what lies on disk. Each test gets its own folder and log; many close
 * a store by leaving an inner scope and then open a second one, so that the values must come from
 * the file. Refused writes are made with locks, permissions, a failing disk or a file size limit.
 * Tests that need a second process start this binary again with an environment variable, and the
 * child reports through its exit status.
 */
#include "engine/store/SqlitePreferencesStore.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Log.h"
#include "engine/store/SqliteRecordTable.h"
#include "support/CommitCounter.h"
#include "support/FailingDisk.h"
#include "support/LogLines.h"

// POSIX leaves it to the program to declare this. It is handed to posix_spawn, which is how the
// variable set for the child gets there.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

// The cross-process tests re-run this binary with this variable set to
// "MODE:FOLDER"; the child test below then does MODE on FOLDER.
constexpr const char* childVariable = "SNAKEGRID_PREFS_CHILD";
// Neither 0 nor 1, the statuses a normal test run ends with, so a child that skipped its test or
// failed early is not taken for one that did its work.
constexpr int childSucceeded = 42;
constexpr int childFailed = 43;
// Also splits the record keys between the two looping children: 1 to 150 for the first, 151 to 300
// for the second.
constexpr int loopRounds = 150;

// Gives an empty string for a file that cannot be opened, so callers compare contents and not
// errors.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is closed and its bytes written by the end of this
    // statement. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Creates the database when the file is missing and runs several statements in one call. A failed
// ASSERT only leaves this helper; the calling test goes on.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(database);
    sqlite3_close(database);
}

// Starts this test binary again, only the child test; -1 when it cannot.
pid_t startChild(const std::string& mode, const fs::path& folder) {
    const std::string request = mode + ":" + folder.string();
    // The variable is set just for the spawn. The child gets its own copy, and removing it
    // afterwards makes the child test skip when this process comes to run it.
    setenv(childVariable, request.c_str(), 1);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PreferencesStoreChild.Run";
    // The argument list wants writable characters, so both strings are named variables that live
    // until the spawn has returned.
    char* argv[] = {exe.data(), filter.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns an error number, not -1, so anything but 0 means that pid was not filled
    // in.
    const int spawned = posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ);
    unsetenv(childVariable);
    return spawned == 0 ? pid : -1;
}

int waitForChild(pid_t pid) {
    // Needed before waitpid, where a pid of -1 would mean waiting for any child at all.
    if (pid < 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and gives -1, which equals neither of the two
    // agreed results.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the child test and returns its exit status.
int runChild(const std::string& mode, const fs::path& folder) {
    return waitForChild(startChild(mode, folder));
}

// A fresh data folder per test and a log that keeps its lines.
class PreferencesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test->name();
        // The names of parameterized tests hold a slash, which would make a nested folder:
        // "Test/Garbage" becomes "Test-Garbage".
        std::replace(name.begin(), name.end(), '/', '-');
        root = fs::temp_directory_path() / ("prefs-test-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(root);
        // Only the name is set. The folder does not exist yet, so a test either lets the store
        // make it or creates it first.
        folder = root / "data";
        log.setKeepLines(true);
    }
    void TearDown() override {
        // The overloads that take an error code do not throw for a file system error, so a failed
        // clean-up does not turn into a test failure.
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }

    fs::path file() const { return folder / "prefs.sqlite"; }
    // Numbers start at 1, and one already in use is passed over, as
    // EveryDamagedFileKeepsItsOwnName checks.
    fs::path movedAside(int number) const {
        return folder / ("prefs.sqlite.corrupt-" + std::to_string(number));
    }
    // Leaves out lines of other levels, such as the info line that tells that the values are saved
    // again.
    std::vector<LogLine> warnings() const {
        std::vector<LogLine> found;
        for (const LogLine& line : log.lines()) {
            if (line.level == LogLevel::Warning) found.push_back(line);
        }
        return found;
    }

    fs::path root;
    fs::path folder;
    Log log;
};

TEST_F(PreferencesStoreTest, FreshFolderIsCreatedAndEveryKeyReadsAsZero) {
    // Three levels are missing, so the store has to create the parents too.
    folder = root / "not" / "there" / "yet";
    SqlitePreferencesStore store(folder, log);
    EXPECT_EQ(store.getInt("Level"), 0);
    EXPECT_EQ(store.getInt("lastplayedlevel"), 0);
    EXPECT_EQ(store.getFloat("Effects"), 0.0f);
    // Reading a key that is not there gives zero without adding an entry for it.
    EXPECT_TRUE(store.entries().empty());
    EXPECT_TRUE(store.saving());
    EXPECT_TRUE(fs::is_regular_file(file()));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferencesStoreTest, ValuesReadBackAfterReopeningTheFile) {
    // The limits of int and the awkward floats: the smallest one above zero, one near the largest,
    // the infinities, and values such as 0.1 with no exact binary form. SQLite keeps a REAL as a
    // double, which holds each float exactly, so equality can be asked for.
    const std::vector<int> ints = {0, 1, -1, 275, INT_MAX, INT_MIN};
    const std::vector<float> floats = {0.0f,    1.0f,   0.1f,     -2.5f,    1e-45f,
                                       3.4e38f, 20.55f, INFINITY, -INFINITY};
    {
        SqlitePreferencesStore store(folder, log);
        for (std::size_t i = 0; i < ints.size(); ++i) {
            // The first value is overwritten at once, so the read after reopening also shows that
            // the later set wins.
            store.setInt("int" + std::to_string(i), 12345);
            store.setInt("int" + std::to_string(i), ints[i]);
        }
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store.setFloat("float" + std::to_string(i), floats[i]);
        }
        // SQLite turns a bound NaN into NULL, so this value takes a path of its own. It is checked
        // with isnan because NaN does not equal itself.
        store.setFloat("nan", NAN);
    }
    SqlitePreferencesStore store(folder, log);
    for (std::size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(store.getInt("int" + std::to_string(i)), ints[i]) << i;
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(store.getFloat("float" + std::to_string(i)), floats[i]) << i;
    }
    EXPECT_TRUE(std::isnan(store.getFloat("nan")));
    EXPECT_TRUE(log.lines().empty());
}

// A value is found by its key and type together. Setting one type leaves the other at zero, or at
// what it was.
TEST_F(PreferencesStoreTest, IntAndFloatUnderOneKeyAreSeparateValues) {
    SqlitePreferencesStore store(folder, log);
    store.setInt("Effects", 7);
    EXPECT_EQ(store.getFloat("Effects"), 0.0f);
    store.setFloat("Effects", 1.0f);
    store.setFloat("Level", 2.5f);
    EXPECT_EQ(store.getInt("Effects"), 7);
    EXPECT_EQ(store.getFloat("Effects"), 1.0f);
    EXPECT_EQ(store.getInt("Level"), 0);
    EXPECT_EQ(store.getFloat("Level"), 2.5f);
}

TEST_F(PreferencesStoreTest, KeysAreExactStringsNeverSql) {
    // Keys that differ only in case or a trailing space, the empty key, quotes and pieces of SQL,
    // and the LIKE wildcards. Each would meet another key or break the statement if the text were
    // pasted into SQL or compared loosely.
    const std::vector<std::string> keys = {
        "Level",
        "level",
        "LEVEL",
        "Level ",
        "",
        "it's",
        "\"quoted\"",
        "'; DROP TABLE preferences; --",
        "' OR '1'='1",
        "Level' AND type = 'float",
        "%",
        "_",
        "关卡",
        "line\nbreak",
    };
    {
        SqlitePreferencesStore store(folder, log);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // Each key gets a different value that is not zero, so both a mix-up and a missing key
            // show: "level" must give 101, not the 100 of "Level".
            store.setInt(keys[i], static_cast<int>(i) + 100);
        }
    }
    SqlitePreferencesStore store(folder, log);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.getInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
        EXPECT_EQ(store.getFloat(keys[i]), 0.0f) << keys[i];
    }
    EXPECT_EQ(store.getInt("Leve"), 0);
    // As many entries as keys means that no two were merged and no statement hidden in a key was
    // run.
    EXPECT_EQ(store.entries().size(), keys.size());
    EXPECT_TRUE(log.lines().empty());
}

// Byte order puts capitals before small letters, so "Level" comes before "both". A key with both
// types is one entry with both fields filled, not two.
TEST_F(PreferencesStoreTest, EntriesListEveryKeyInByteOrderWithItsTypes) {
    SqlitePreferencesStore store(folder, log);
    store.setInt("lastplayedlevel", 3);
    store.setFloat("Effects", 1.0f);
    store.setInt("Level", 4);
    store.setInt("both", 1);
    store.setFloat("both", 0.5f);

    const std::vector<PreferenceEntry> entries = store.entries();
    // Must stop the test on failure, as the lines below index the list.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "Effects");
    EXPECT_FALSE(entries[0].intValue);
    EXPECT_EQ(entries[0].floatValue, 1.0f);
    EXPECT_EQ(entries[1].key, "Level");
    EXPECT_EQ(entries[1].intValue, 4);
    EXPECT_FALSE(entries[1].floatValue);
    EXPECT_EQ(entries[2].key, "both");
    EXPECT_EQ(entries[2].intValue, 1);
    EXPECT_EQ(entries[2].floatValue, 0.5f);
    EXPECT_EQ(entries[3].key, "lastplayedlevel");
    EXPECT_EQ(entries[3].intValue, 3);
}

// The child side of the cross-process tests; skipped in a normal run.
TEST(PreferencesStoreChild, Run) {
    const char* request = std::getenv(childVariable);
    if (!request) GTEST_SKIP() << "runs only when started by a cross-process test";
    const std::string text = request;
    // Split at the first colon, so a folder path may hold colons of its own.
    const std::string mode = text.substr(0, text.find(':'));
    const fs::path folder = text.substr(text.find(':') + 1);
    if (mode == "fullDisk") {
        // No file may grow: the disk is full from the start.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        // Set before the store opens, so that opening it already meets the full disk. The limit
        // binds this process alone, which is why the case needs a child.
        setrlimit(RLIMIT_FSIZE, &none);
    }
    Log log;
    log.setKeepLines(true);
    SqlitePreferencesStore store(folder, log);
    if (mode == "fullDisk") {
        // The stored values must be readable although nothing can be written, with one line in the
        // log to say so.
        const bool kept = store.getInt("Level") == 4 && store.getFloat("Effects") == 1.0f &&
                          !store.saving() && log.lines().size() == 1;
        store.setInt("Level", 5);
        // The new value is served from memory. The parent checks afterwards that the file still
        // has the old one.
        std::_Exit(kept && store.getInt("Level") == 5 ? childSucceeded : childFailed);
    }
    // rfind from position 0 tests for a prefix, so it takes both loopA and loopB.
    if (mode.rfind("loop", 0) == 0) {
        // Two of these run at once on one folder: every set must reach the file.
        const int offset = mode == "loopA" ? 0 : loopRounds;
        // Store and record table write to the same file, so each process makes both kinds of write
        // while the other one does too.
        SqliteRecordTable records(store.filePath(), "loop_records", {{"round", 0, 1000}}, 1,
                                  2 * loopRounds, log);
        for (int round = 1; round <= loopRounds; ++round) {
            // The mode is part of the key, so neither process overwrites the other's values.
            store.setInt(mode + "-" + std::to_string(round), round);
            records.put(offset + round, {round});
        }
        // A set that had to wait would leave saving() false or a line in the log, even if a later
        // set made up for it.
        const bool saved = store.saving() && records.saving() && log.lines().empty();
        std::_Exit(saved ? childSucceeded : childFailed);
    }
    if (mode == "check") {
        const bool seen = store.getInt("Level") == 4 && store.getFloat("Effects") == 1.0f;
        std::_Exit(seen ? childSucceeded : childFailed);
    }
    // Reached by the mode "write", which none of the branches above takes.
    store.setInt("Level", 9);
    store.setFloat("Effects", 0.5f);
    // Ends like a crash: no destructor closes the database.
    std::_Exit(childSucceeded);
}

TEST_F(PreferencesStoreTest, AnotherProcessSeesCommittedValuesWhileTheStoreIsOpen) {
    SqlitePreferencesStore store(folder, log);
    store.setInt("Level", 4);
    store.setFloat("Effects", 1.0f);
    // The parent's store is still open here, so the child can only see what each set committed,
    // not something written at the close.
    EXPECT_EQ(runChild("check", folder), childSucceeded);
}

TEST_F(PreferencesStoreTest, ValuesSetBeforeACrashAreReadByTheNextProcess) {
    ASSERT_EQ(runChild("write", folder), childSucceeded);
    SqlitePreferencesStore store(folder, log);
    EXPECT_EQ(store.getInt("Level"), 9);
    EXPECT_EQ(store.getFloat("Effects"), 0.5f);
    EXPECT_TRUE(log.lines().empty());
}

struct DamagedFile {
    const char* name;
    // Gets the path where the store will look for its database. The folder exists by then, the
    // file does not.
    std::function<void(const fs::path&)> make;
};

class DamagedFileTest : public PreferencesStoreTest,
                        public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsMovedAsideWithOneWarningAndAFreshFileTakesOver) {
    fs::create_directories(folder);
    GetParam().make(file());
    // Read before the store opens, to be compared later with the file that was moved aside.
    const std::string damagedBytes = readBytes(file());

    {
        SqlitePreferencesStore store(folder, log);
        ASSERT_EQ(log.lines().size(), 1u);
        const LogLine& line = log.lines()[0];
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_NE(line.text.find(file().string()), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(movedAside(1).string()), std::string::npos) << line.text;
        EXPECT_TRUE(store.saving());
        // Nothing is taken over from the damaged file, even where it holds a value under this key.
        EXPECT_EQ(store.getInt("Level"), 0);
        EXPECT_EQ(store.getFloat("Effects"), 0.0f);
        store.setInt("Level", 3);
        store.setFloat("Effects", 1.0f);
    }
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not thousands of
    // bytes.
    EXPECT_TRUE(readBytes(movedAside(1)) == damagedBytes) << "the damaged bytes were changed";

    // A log of its own shows that the file made in place of the damaged one opens without any
    // complaint.
    Log nextRun;
    nextRun.setKeepLines(true);
    SqlitePreferencesStore store(folder, nextRun);
    EXPECT_TRUE(nextRun.lines().empty());
    EXPECT_EQ(store.getInt("Level"), 3);
    EXPECT_EQ(store.getFloat("Effects"), 1.0f);
}

// A store with enough rows to fill several pages, with the pages after the first
// overwritten.
void makeDamagedPages(const fs::path& file) {
    {
        Log log;
        SqlitePreferencesStore store(file.parent_path(), log);
        // The inner scope closes the store before the file is read, so that SQLite has moved the
        // rows from its write-ahead journal into the main file.
        for (int i = 0; i < 600; ++i) store.setInt("key number " + std::to_string(i), i);
    }
    std::string bytes = readBytes(file);
    // Makes sure that there are pages after the first one to damage.
    ASSERT_GT(bytes.size(), 8192u);
    // The first page holds SQLite's header and is left whole, so the file still looks like a
    // database at its start. From byte 4096 on, every seventh byte is replaced: 4096, 4103, 4110
    // and so on.
    for (std::size_t at = 4096; at < bytes.size(); at += 7) bytes[at] = '\x5a';
    writeBytes(file, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    PreferencesStore, DamagedFileTest,
    ::testing::Values(DamagedFile{"Garbage",
                                  [](const fs::path& file) {
                                      // The length is given because the text holds a zero byte, at
                                      // which a string made from the bare literal would end.
                                      writeBytes(
                                          file, std::string(
                                                    "\x01\x02garbage, not a database\xff\x00", 28) +
                                                    std::string(5000, '\x7f'));
                                  }},
                      DamagedFile{"DamagedPages", makeDamagedPages},
                      DamagedFile{"OtherTablesOnly",
                                  [](const fs::path& file) {
                                      // A sound database that is not a preferences store is
                                      // treated like a damaged one: moved aside whole, not added
                                      // to.
                                      runSql(file,
                                             "CREATE TABLE scores (name TEXT, points INTEGER);"
                                             "INSERT INTO scores VALUES ('x', 1);");
                                  }},
                      DamagedFile{"PreferencesTableOfAnotherShape",
                                  [](const fs::path& file) {
                                      // Here the table name fits but the columns do not. The 5
                                      // stored under "Level" must read as 0 afterwards.
                                      runSql(
                                          file,
                                          "CREATE TABLE preferences (key TEXT PRIMARY KEY, value);"
                                          "INSERT INTO preferences VALUES ('Level', 5);");
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesStoreTest, EveryDamagedFileKeepsItsOwnName) {
    fs::create_directories(folder);
    // Takes number 1 beforehand, so the new damaged file has to go to number 2 and leave this one
    // alone.
    writeBytes(movedAside(1), "an earlier damaged file");
    writeBytes(file(), std::string(4096, '\x13'));
    // The journal has to move along under the same number. Left behind, it would lie beside the
    // fresh database under the name SQLite looks for.
    writeBytes(folder / "prefs.sqlite-wal", "its journal");

    SqlitePreferencesStore store(folder, log);
    EXPECT_EQ(readBytes(movedAside(1)), "an earlier damaged file");
    EXPECT_EQ(readBytes(movedAside(2)), std::string(4096, '\x13'));
    EXPECT_EQ(readBytes(folder / "prefs.sqlite.corrupt-2-wal"), "its journal");
    EXPECT_EQ(warnings().size(), 1u);
    store.setInt("Level", 2);
    EXPECT_EQ(store.getInt("Level"), 2);
}

TEST_F(PreferencesStoreTest, UnreadableFileIsMovedAside) {
    fs::create_directories(folder);
    {
        SqlitePreferencesStore store(folder, log);
        store.setInt("Level", 5);
    }
    fs::permissions(file(), fs::perms::none);
    // Some users, root above all, can open the file whatever its permissions say. The test would
    // then prove nothing, so it is skipped.
    if (std::FILE* probe = std::fopen(file().c_str(), "rb")) {
        std::fclose(probe);
        GTEST_SKIP() << "file permissions do not bind this user";
    }
    SqlitePreferencesStore store(folder, log);
    // The first store opened a fresh file without a warning, so the one counted here belongs to
    // the second.
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].text.find("cannot be read"), std::string::npos);
    EXPECT_TRUE(fs::exists(movedAside(1)));
    EXPECT_EQ(store.getInt("Level"), 0);
}

TEST_F(PreferencesStoreTest, FolderThatCannotBeMadeKeepsValuesInMemoryAndSaysSoOnce) {
    fs::create_directories(root);
    // A plain file in the middle of the path stops the folder from being made for any user, so
    // this test needs no skip.
    writeBytes(root / "plain-file", "a file where the folder should go");
    folder = root / "plain-file" / "data";

    SqlitePreferencesStore store(folder, log);
    EXPECT_FALSE(store.saving());
    store.setInt("Level", 6);
    store.setFloat("Effects", 1.0f);
    EXPECT_EQ(store.getInt("Level"), 6);
    EXPECT_EQ(store.getFloat("Effects"), 1.0f);
    EXPECT_EQ(store.getInt("lastplayedlevel"), 0);
    // The read of "lastplayedlevel" above adds no entry, and the list made in memory is sorted
    // like the one from the file: "Effects", then "Level".
    ASSERT_EQ(store.entries().size(), 2u);
    EXPECT_EQ(store.entries()[1].key, "Level");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("in memory"), std::string::npos);
    EXPECT_EQ(readBytes(root / "plain-file"), "a file where the folder should go");
}

TEST_F(PreferencesStoreTest, ReadOnlyFileIsReadAndLeftAsItIs) {
    {
        SqlitePreferencesStore store(folder, log);
        store.setInt("Level", 7);
        store.setFloat("Effects", 1.0f);
    }
    fs::permissions(file(), fs::perms::owner_read);
    if (access(file().c_str(), W_OK) == 0) GTEST_SKIP() << "file permissions do not bind";
    const std::string before = readBytes(file());

    SqlitePreferencesStore store(folder, log);
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(store.getInt("Level"), 7);
    EXPECT_EQ(store.getFloat("Effects"), 1.0f);
    store.setInt("Level", 8);
    EXPECT_EQ(store.getInt("Level"), 8);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].text.find("read-only"), std::string::npos);
    // A file that can be read but not written is still good, so it stays in place, unlike one that
    // cannot be read.
    EXPECT_FALSE(fs::exists(movedAside(1)));
    EXPECT_TRUE(readBytes(file()) == before);
}

// A record table on a file it cannot write keeps the stored records for the
// run, so that a later write starts from them.
TEST_F(PreferencesStoreTest, RecordTableInAFolderThatCannotBeWrittenReadsItsRecords) {
    { SqlitePreferencesStore store(folder, log); }
    const std::vector<RecordColumn> columns = {{"moves", 0, 100}};
    { SqliteRecordTable(file(), "records", columns, 1, 275, log).put(3, {7}); }
    // The files are made read-only before the folder. Both are needed: the first stops changes to
    // the database, the second stops SQLite from creating a journal next to it.
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::permissions(entry.path(), fs::perms::owner_read);
    }
    // Read and execute stay, so the files can still be listed and opened by name.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "folder permissions do not bind";
    const std::string before = readBytes(file());

    SqliteRecordTable table(file(), "records", columns, 1, 275, log);
    // The record comes from the file although the table cannot write, and the next put joins it in
    // memory, so all() gives two.
    EXPECT_EQ(table.get(3), std::vector<int>{7});
    table.put(4, {9});
    EXPECT_FALSE(table.saving());
    EXPECT_EQ(table.all().size(), 2u);
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_TRUE(readBytes(file()) == before);
}

// The store's values survive a data folder that cannot be written at launch:
// they are read from the file (its journal too, after a crash) and the run
// goes on in memory with one warning.
struct UnwritableFolder {
    const char* name;
    // Says whether the values lie in the main file after a clean close, or in the journal that a
    // child left behind.
    bool afterACrash;
};

// Failures name the case rather than print its bytes.
void PrintTo(const UnwritableFolder& c, std::ostream* out) {
    *out << c.name;
}

class UnwritableFolderTest : public PreferencesStoreTest,
                             public ::testing::WithParamInterface<UnwritableFolder> {};

TEST_P(UnwritableFolderTest, KeepsTheStoredValuesWithOneWarning) {
    if (GetParam().afterACrash) {
        // The child ends without closing the database, so its journal stays. It writes the same 9
        // and 0.5 as the other branch, and the checks below serve both.
        ASSERT_EQ(runChild("write", folder), childSucceeded);
        ASSERT_TRUE(fs::exists(folder / "prefs.sqlite-wal"));
    } else {
        SqlitePreferencesStore store(folder, log);
        store.setInt("Level", 9);
        store.setFloat("Effects", 0.5f);
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::permissions(entry.path(), fs::perms::owner_read);
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "folder permissions do not bind";
    const std::string before = readBytes(file());

    SqlitePreferencesStore store(folder, log);
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(store.getInt("Level"), 9);
    EXPECT_EQ(store.getFloat("Effects"), 0.5f);
    store.setInt("Level", 10);
    EXPECT_EQ(store.getInt("Level"), 10);
    // Counts all lines, not only warnings, so the store that wrote the values must have been
    // silent too.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find("until the file can be written"), std::string::npos);
    EXPECT_TRUE(readBytes(file()) == before);
}

INSTANTIATE_TEST_SUITE_P(Launch, UnwritableFolderTest,
                         ::testing::Values(UnwritableFolder{"AfterAClose", false},
                                           UnwritableFolder{"AfterACrash", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesStoreTest, ADiskFullAtLaunchKeepsTheStoredValues) {
    {
        SqlitePreferencesStore store(folder, log);
        store.setInt("Level", 4);
        store.setFloat("Effects", 1.0f);
    }
    // The child expects 4 and 1.0, so these must be closed and on disk before it starts.
    EXPECT_EQ(runChild("fullDisk", folder), childSucceeded);
    SqlitePreferencesStore store(folder, log);
    // The child set 5 under its limit, so reading 4 here shows that the set stayed in its memory.
    EXPECT_EQ(store.getInt("Level"), 4);
}

// There is no database yet and none can be made, so this run has nothing to read and starts from
// empty values.
TEST_F(PreferencesStoreTest, ReadOnlyFolderKeepsValuesInMemory) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "folder permissions do not bind";
    SqlitePreferencesStore store(folder, log);
    EXPECT_FALSE(store.saving());
    store.setInt("Level", 8);
    EXPECT_EQ(store.getInt("Level"), 8);
    EXPECT_EQ(warnings().size(), 1u);
}

// Another connection holds the write lock past the busy timeout: the sets
// wait in memory, reported once, and the next set after the lock is gone
// writes them all.
TEST_F(PreferencesStoreTest, SetsThatCannotBeCommittedWaitForTheNextSet) {
    SqlitePreferencesStore store(folder, log);
    store.setInt("lastplayedlevel", 12);
    store.setFloat("Effects", 1.0f);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store can
    // still read but not commit.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("Level", 13);
    store.setInt("Level", 14);
    store.setFloat("Effects", 0.0f);
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(store.getInt("Level"), 14);
    EXPECT_EQ(store.getFloat("Effects"), 0.0f);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.getInt("Level"), 14);
    EXPECT_EQ(store.getInt("lastplayedlevel"), 12);
    // Three sets failed while the lock was held, yet they give one warning together.
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].text.find(file().string()), std::string::npos);

    // Sets a different key on purpose: the waiting "Level" and "Effects" have to go to the file
    // along with it.
    store.setInt("lastplayedlevel", 15);
    EXPECT_TRUE(store.saving());
    Log other_run;
    // Opened while the first store is still open, so the values must have been committed by the
    // set above and not by a close.
    SqlitePreferencesStore reopened(folder, other_run);
    EXPECT_EQ(reopened.getInt("Level"), 14);
    EXPECT_EQ(reopened.getInt("lastplayedlevel"), 15);
    EXPECT_EQ(reopened.getFloat("Effects"), 0.0f);
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(PreferencesStoreTest, SeveralIntsAreSetInOneCommit) {
    const CommitCounter counter;
    SqlitePreferencesStore store(folder, log);
    // Opening a new store may commit by itself, so the count is taken after it and only the
    // difference is checked.
    const int before = counter.count();
    store.setInts({{"aftermaxlevel", 277}, {"Level", 277}});
    EXPECT_EQ(counter.count(), before + 1);
    EXPECT_EQ(store.getInt("aftermaxlevel"), 277);
    EXPECT_EQ(store.getInt("Level"), 277);
    EXPECT_TRUE(log.lines().empty());
}

// The file holds all of the batch or none of it; the run keeps the new values
// and writes them at its close.
TEST_F(PreferencesStoreTest, ABatchThatCannotBeCommittedLeavesTheFileAsItWas) {
    {
        SqlitePreferencesStore store(folder, log);
        store.setInts({{"aftermaxlevel", 276}, {"Level", 276}});
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        store.setInts({{"aftermaxlevel", 277}, {"Level", 277}});
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        EXPECT_FALSE(store.saving());
        EXPECT_EQ(store.getInt("aftermaxlevel"), 277);
        EXPECT_EQ(store.getInt("Level"), 277);
        EXPECT_EQ(warnings().size(), 1u);
        Log meanwhile;
        SqlitePreferencesStore reader(folder, meanwhile);
        // The lock is gone, but no set has followed, so the file must still show both old values.
        // A 277 beside a 276 would mean that half of the batch was written.
        EXPECT_EQ(reader.getInt("aftermaxlevel"), 276);
        EXPECT_EQ(reader.getInt("Level"), 276);
    }
    SqlitePreferencesStore reopened(folder, log);
    EXPECT_EQ(reopened.getInt("aftermaxlevel"), 277);
    EXPECT_EQ(reopened.getInt("Level"), 277);
}

// A disk that refuses every write for a while, then accepts them again:
// nothing set in between is lost, the run says so once and tells when it saves
// again.
struct RefusedWrites {
    const char* name;
    // The SQLite result code that refused writes give; SQLITE_OK makes the disk accept them again.
    int code;
};

class RefusedWritesTest : public PreferencesStoreTest,
                          public ::testing::WithParamInterface<RefusedWrites> {
protected:
    // Belongs to the fixture, so it outlives the stores that the test bodies create and close.
    FailingDisk disk;
};

TEST_P(RefusedWritesTest, ChangesWaitInMemoryAndReachTheFileOnceItAcceptsWrites) {
    SqlitePreferencesStore store(folder, log);
    store.setInt("Level", 1);
    disk.fail(GetParam().code);
    // Several failed sets of one key: only the last value, 5, has to reach the file.
    for (int level = 2; level <= 5; ++level) store.setInt("Level", level);
    store.setFloat("Effects", 1.0f);
    store.setInts({{"aftermaxlevel", 6}, {"lastplayedlevel", 6}});
    // Shows that writes really were refused. Without it the test could pass with a disk that never
    // failed.
    EXPECT_GT(disk.refused(), 0);
    EXPECT_FALSE(store.saving());
    EXPECT_EQ(store.getInt("Level"), 5);
    EXPECT_EQ(store.getInt("aftermaxlevel"), 6);
    // "Effects", "Level", "aftermaxlevel" and "lastplayedlevel": what is waiting is listed along
    // with what is stored.
    EXPECT_EQ(store.entries().size(), 4u);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].text.find(file().string()), std::string::npos);

    disk.fail(SQLITE_OK);
    // One set after the disk recovers must carry all the waiting ones with it, and its 7 replaces
    // the 6 still waiting under the same key.
    store.setInt("lastplayedlevel", 7);
    EXPECT_TRUE(store.saving());
    EXPECT_EQ(warnings().size(), 1u);
    const std::vector<std::string> infos = logLinesAtLevel(log, LogLevel::Info);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("saved again"), std::string::npos);

    // Another process, as the next launch would, reads it all.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &other), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(other,
                       "SELECT sum(value) FROM preferences WHERE key IN"
                       " ('Level', 'Effects', 'aftermaxlevel', 'lastplayedlevel')",
                       -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // One sum checks all four values. Had "Level" stayed at the 1 stored before the failure, it
    // would be 15 and not 19.
    EXPECT_EQ(sqlite3_column_double(count, 0), 5 + 1.0 + 6 + 7);
    sqlite3_finalize(count);
    sqlite3_close(other);
}

TEST_P(RefusedWritesTest, WhatIsStillPendingIsWrittenAtTheClose) {
    {
        SqlitePreferencesStore store(folder, log);
        disk.fail(GetParam().code);
        store.setInt("Level", 9);
        EXPECT_FALSE(store.saving());
        // The disk accepts writes again, but no set follows, so only the close at the end of this
        // scope can write the 9.
        disk.fail(SQLITE_OK);
    }
    SqlitePreferencesStore store(folder, log);
    EXPECT_EQ(store.getInt("Level"), 9);
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_P(RefusedWritesTest, RecordTableKeepsItsRecordsTheSameWay) {
    { SqlitePreferencesStore store(folder, log); }
    const std::vector<RecordColumn> columns = {{"moves", 0, 100}, {"stars", 0, 3}};
    {
        SqliteRecordTable table(file(), "records", columns, 1, 275, log);
        table.put(1, {10, 2});
        disk.fail(GetParam().code);
        table.put(2, {20, 3});
        // One waiting record is new and the other replaces a stored one, so both kinds have to be
        // written by the put of key 3.
        table.put(1, {8, 3});
        EXPECT_FALSE(table.saving());
        EXPECT_EQ(table.get(1), (std::vector<int>{8, 3}));
        EXPECT_EQ(table.all().size(), 2u);
        disk.fail(SQLITE_OK);
        table.put(3, {30, 1});
        EXPECT_TRUE(table.saving());
    }
    SqliteRecordTable table(file(), "records", columns, 1, 275, log);
    const std::map<int, std::vector<int>> expected = {{1, {8, 3}}, {2, {20, 3}}, {3, {30, 1}}};
    EXPECT_EQ(table.all(), expected);
    EXPECT_EQ(warnings().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SqlitePreferencesStore, RefusedWritesTest,
                         ::testing::Values(RefusedWrites{"DiskFull", SQLITE_FULL},
                                           RefusedWrites{"WriteError", SQLITE_IOERR_WRITE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two games on one fresh folder, each saving as fast as it can: both start
// without a warning and every value and record of both is in the file.
TEST_F(PreferencesStoreTest, TwoGamesSavingOnOneFolderLoseNothing) {
    // Only the folder is made, so the two children also compete to create the database and its
    // tables.
    fs::create_directories(folder);
    const pid_t first = startChild("loopA", folder);
    // Both are started before either is waited for; otherwise they would run one after the other
    // and never meet.
    const pid_t second = startChild("loopB", folder);
    EXPECT_EQ(waitForChild(first), childSucceeded);
    EXPECT_EQ(waitForChild(second), childSucceeded);

    SqlitePreferencesStore store(folder, log);
    for (const std::string game : {"loopA", "loopB"}) {
        for (int round = 1; round <= loopRounds; ++round) {
            ASSERT_EQ(store.getInt(game + "-" + std::to_string(round)), round) << game << round;
        }
    }
    SqliteRecordTable records(file(), "loop_records", {{"round", 0, 1000}}, 1, 2 * loopRounds, log);
    const auto all = records.all();
    // 300 records: the children used separate keys, so a smaller number means that a write was
    // lost.
    ASSERT_EQ(all.size(), 2u * loopRounds);
    EXPECT_EQ(all.at(1), std::vector<int>{1});
    // The last key belongs to round 150 of loopB, so it holds 150 and not 300.
    EXPECT_EQ(all.at(2 * loopRounds), std::vector<int>{loopRounds});
    EXPECT_TRUE(log.lines().empty());
}

// Opening one of these must neither block nor read it: each is moved aside
// with one warning, as a damaged file is, and a fresh file takes its place.
struct NotAFile {
    const char* name;
    // Puts something other than a regular file at the path where the store expects its database.
    std::function<void(const fs::path&)> make;
};

class NotAFileTest : public PreferencesStoreTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsMovedAsideWithOneWarningWithoutBlocking) {
    fs::create_directories(folder);
    GetParam().make(file());
    {
        SqlitePreferencesStore store(folder, log);
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_NE(warnings()[0].text.find("not a regular file"), std::string::npos);
        EXPECT_NE(warnings()[0].text.find(movedAside(1).string()), std::string::npos);
        EXPECT_TRUE(store.saving());
        store.setInt("Level", 3);
    }
    // symlink_status looks at the link itself, where a plain status would follow it to a target
    // that does not exist.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(movedAside(1))));
    SqlitePreferencesStore store(folder, log);
    EXPECT_EQ(store.getInt("Level"), 3);
    // The second opening finds the new regular file, so the count stays at the one warning from
    // before.
    EXPECT_EQ(warnings().size(), 1u);
}

TEST_P(NotAFileTest, RecordTableMovesItAsideToo) {
    fs::create_directories(folder);
    GetParam().make(file());
    {
        // No store is opened first, so the table has to check the path and make a fresh database
        // by itself.
        SqliteRecordTable table(file(), "records", {{"moves", 0, 100}}, 1, 275, log);
        table.put(4, {12});
        EXPECT_TRUE(table.saving());
    }
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].text.find("not a regular file"), std::string::npos);
    SqliteRecordTable table(file(), "records", {{"moves", 0, 100}}, 1, 275, log);
    EXPECT_EQ(table.get(4), std::vector<int>{12});
}

// Opening a fifo for reading waits until somebody writes to it, a folder cannot be opened as a
// database, and creating a file through a dangling link would make it at the link's target.
INSTANTIATE_TEST_SUITE_P(
    SqlitePreferencesStore, NotAFileTest,
    ::testing::Values(
        NotAFile{"Fifo", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
        NotAFile{"Folder", [](const fs::path& file) { fs::create_directory(file); }},
        NotAFile{"DanglingLink",
                 [](const fs::path& file) { fs::create_symlink(file.string() + "-gone", file); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Stored records whose key or values are out of range are left out with one
// warning; the others read as stored.
TEST_F(PreferencesStoreTest, RecordsOutOfRangeAreLeftOutWithOneWarning) {
    { SqlitePreferencesStore store(folder, log); }
    // Two of the eight rows are good: key 1, and key 275, which sits on the upper limit of key,
    // moves and stars at once. The others have a key of 0 or far above 275, a value below 0 or
    // above its column's limit, or one too large for an int.
    runSql(file(),
           "CREATE TABLE records (key INTEGER PRIMARY KEY, moves INTEGER NOT NULL,"
           " stars INTEGER NOT NULL);"
           "INSERT INTO records VALUES (1, 10, 2), (2147483647, 10, 2), (0, 10, 2),"
           " (3, 10, 2147483647), (4, -1, 1), (5, 10, 4), (6, 99999999999, 1), (275, 100, 3);");
    SqliteRecordTable table(file(), "records", {{"moves", 0, 100}, {"stars", 0, 3}}, 1, 275, log);
    const std::map<int, std::vector<int>> expected = {{1, {10, 2}}, {275, {100, 3}}};
    EXPECT_EQ(table.all(), expected);
    EXPECT_FALSE(table.get(3));
    EXPECT_EQ(table.get(275), (std::vector<int>{100, 3}));
    EXPECT_EQ(warnings().size(), 1u);
}

// A table of an earlier version gets the columns it lacks, at 0.
TEST_F(PreferencesStoreTest, RecordTableAddsTheColumnsAnEarlierTableLacks) {
    { SqlitePreferencesStore store(folder, log); }
    // The table has the key and "moves" only; "hash" is asked for below and is missing here.
    runSql(file(),
           "CREATE TABLE records (key INTEGER PRIMARY KEY, moves INTEGER NOT NULL);"
           "INSERT INTO records VALUES (7, 12);");
    SqliteRecordTable table(file(), "records", {{"moves", 0, 100}, {"hash", -5, 5}}, 1, 275, log);
    // The old row keeps its 12 and gets 0 in the new column. As 0 lies within -5 to 5, the row is
    // not left out as out of range.
    EXPECT_EQ(table.get(7), (std::vector<int>{12, 0}));
    table.put(8, {1, -5});
    EXPECT_EQ(table.all().size(), 2u);
    EXPECT_TRUE(table.saving());
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
