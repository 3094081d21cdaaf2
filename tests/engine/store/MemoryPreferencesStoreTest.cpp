// The wasm build's store gives what the desktop's gives on a fresh folder: the
// same values, entries and records for the same calls, and no log line.
#include "engine/store/MemoryPreferencesStore.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/SqlitePreferencesStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What a sequence of calls read back, and what the log said, as text.
std::vector<std::string> play(PreferencesStore& store, const Log& log) {
    // Both stores are put through the same calls and compared by this list, so each thing read is
    // noted as text in a fixed order. The notes alone do not say what is right, only that the
    // stores agree.
    std::vector<std::string> seen;
    const auto note = [&seen](const std::string& text) { seen.push_back(text); };
    note("absent " + std::to_string(store.getInt("none")) + " " +
         std::to_string(store.getFloat("none")));
    // The same key gets an int and a float, and the int is set again later, so a store that let
    // one type replace the other would show in the notes.
    store.setInt("level", 3);
    store.setFloat("level", 0.25f);
    store.setInt("b", -7);
    // The batch names one key twice, so both stores have to settle on the same one of the two
    // values.
    store.setInts({{"a", 1}, {"c", 2}, {"a", 5}});
    store.setFloat("volume", 0.8f);
    store.setInt("level", 4);
    note("level " + std::to_string(store.getInt("level")) + " " +
         std::to_string(store.getFloat("level")));
    note("a " + std::to_string(store.getInt("a")) + " float " +
         std::to_string(store.getFloat("a")));
    // The order of the entries is compared too, since each becomes a line of its own.
    for (const PreferenceEntry& entry : store.entries()) {
        note(entry.key + (entry.intValue ? " int " + std::to_string(*entry.intValue) : "") +
             (entry.floatValue ? " float " + std::to_string(*entry.floatValue) : ""));
    }
    note(store.saving() ? "saving" : "not saving");

    const std::vector<RecordColumn> columns = {{"moves", 0, 999}, {"stars", 0, 3}};
    // Keys run from 1 to 275 and each record holds two values, the first from 0 to 999 and the
    // second from 0 to 3. The puts below step outside these limits one at a time.
    const auto table = store.openTable("records", columns, 1, 275);
    table->put(3, {12, 2});
    table->put(5, {40, 1});
    table->put(9, {1});  // the wrong number of values
    table->put(3, {10, 3});
    table->put(300, {1, 1});  // key out of range: kept, never read back
    table->put(4, {1, 7});    // a value out of range
    table->remove(5);
    // Removing a key that was not put must change nothing.
    table->remove(6);
    for (const auto& [key, values] : table->all()) {
        note("record " + std::to_string(key) + " " + std::to_string(values[0]) + " " +
             std::to_string(values[1]));
    }
    note(table->get(5) ? "record 5 kept" : "record 5 gone");
    note(table->get(9) ? "record 9 kept" : "record 9 refused");
    note(table->get(4) ? "record 4 read" : "record 4 left out");
    note(table->saving() ? "table saving" : "table not saving");
    // The log comes last in the list, so the texts of the lines must match as well as the values.
    for (const LogLine& line : log.lines()) note(line.text);
    return seen;
}

TEST(MemoryPreferencesStoreTest, GivesWhatAFreshSqliteStoreGives) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("snakegrid-memory-store-" + std::to_string(getpid()));
    fs::remove_all(folder);
    Log desktopLog;
    desktopLog.setKeepLines(true);
    std::vector<std::string> desktop;
    {
        // The inner scope closes the database before its folder is deleted.
        SqlitePreferencesStore store(folder, desktopLog);
        desktop = play(store, desktopLog);
    }
    fs::remove_all(folder);
    Log memoryLog;
    memoryLog.setKeepLines(true);
    MemoryPreferencesStore memory(memoryLog);
    EXPECT_EQ(play(memory, memoryLog), desktop);
    // The whole sequence gives one line, and closing the store adds none. The comparison above
    // holds the memory store to the same text.
    EXPECT_EQ(desktopLog.lines().size(), 1u);
    EXPECT_TRUE(memory.location().empty());
}

// SQL cannot bind table and column names as parameters, so they have to be plain identifiers. The
// memory store refuses the same names, so a bad one shows in either build.
TEST(MemoryPreferencesStoreTest, BothStoresRefuseNamesThatAreNotIdentifiers) {
    const fs::path folder =
        fs::temp_directory_path() / ("snakegrid-store-names-" + std::to_string(getpid()));
    fs::remove_all(folder);
    Log log;
    MemoryPreferencesStore memory(log);
    SqlitePreferencesStore desktop(folder, log);
    const std::vector<RecordColumn> good = {{"moves", 0, 9}};
    // The casts give both pointers one type, which a braced list in a range for needs.
    for (PreferencesStore* store :
         {static_cast<PreferencesStore*>(&memory), static_cast<PreferencesStore*>(&desktop)}) {
        EXPECT_THROW(store->openTable("bad name", good, 1, 9), std::invalid_argument);
        EXPECT_THROW(store->openTable("1table", good, 1, 9), std::invalid_argument);
        // A table without columns is refused as well, although its name is good.
        EXPECT_THROW(store->openTable("records", {}, 1, 9), std::invalid_argument);
        EXPECT_THROW(store->openTable("records", {{"a;b", 0, 9}}, 1, 9), std::invalid_argument);
        // Digits and underscores are allowed after the first letter.
        EXPECT_NO_THROW(store->openTable("records_2", good, 1, 9));
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace engine
