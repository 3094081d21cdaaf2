// A table of integer records keyed by an integer, kept with the preferences
// (PreferencesStore::openTable): the level records, the cards seen. Every
// change is kept before it returns; one the storage refuses waits in memory
// and goes with the next change it takes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A column of a record table and the values a stored record may hold in it.
struct RecordColumn {
    std::string name;
    int min = 0;
    int max = 0;
};

class RecordTable {
public:
    virtual ~RecordTable() = default;

    // The record under `key`; nothing when there is none or it is out of range.
    virtual std::optional<std::vector<int>> get(int key) = 0;
    // A record of another number of values than the table has columns is ignored.
    virtual void put(int key, const std::vector<int>& values) = 0;
    virtual void remove(int key) = 0;
    virtual std::map<int, std::vector<int>> all() = 0;
    // Tries the storage again with what is pending, if anything.
    virtual void retry() = 0;
    // False while changes are not reaching the storage.
    virtual bool saving() const = 0;

protected:
    // Throws std::invalid_argument unless the table and every column have a
    // plain identifier for a name (letters, digits, underscores), and there is
    // at least one column: the names may go into SQL text.
    static void checkNames(const std::string& table, const std::vector<RecordColumn>& columns);
    // Whether a record fits the table: its key in minKey..maxKey, one value
    // per column, each within its column's bounds.
    static bool inRange(int key, const std::vector<int>& values,
                        const std::vector<RecordColumn>& columns, int minKey, int maxKey);
    // The one warning per table and run about stored records left out.
    static std::string outOfRangeWarning(const std::string& table, long long key);
};

}  // namespace engine
