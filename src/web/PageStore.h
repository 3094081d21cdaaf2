// The game's preferences and record tables in the browser's storage (through
// the page's store imports, web/store.js): each value under its own key, set
// at once. Keys: "prefs/int/KEY" and "prefs/float/KEY" for preferences,
// "TABLE/KEY" for a record (its values comma-separated); the texts are the
// numbers the desktop's store holds. A refused or full storage keeps the
// values in memory, says so in one warning, and writes what waits at the next
// change it takes; a stored text that is not a number reads as absent, with
// one warning, until the game sets it again. Values written together (setInts,
// or what waited) go all or none: first as one journal entry ("journal"),
// then under their keys, then the journal goes; a journal left behind by a
// page that stopped in between is applied before anything is read.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/MemoryPreferencesStore.h"

namespace engine {
class Log;
}

namespace web {

// The page's storage as the two stores use it.
class PageStorage {
public:
    explicit PageStorage(engine::Log& log);

    std::optional<std::string> get(std::string_view key);
    // Writes every pending value then this one; false while the storage
    // refuses (what it refused stays pending).
    bool set(const std::string& key, const std::string& value);
    bool remove(const std::string& key);
    // Sets every pair, all or none of them.
    bool setAll(const std::vector<std::pair<std::string, std::string>>& values);
    // Writes what is pending, if anything.
    bool retry() { return flush(); }
    // Every stored key that starts with `prefix`, without it (the values not
    // yet taken included).
    std::set<std::string> keys(std::string_view prefix);
    bool saving() const { return saving_; }
    // One warning per fault, not one per value.
    void warnDamaged(const std::string& key, const std::string& value);

    static constexpr std::string_view journalKey = "journal";
    // The journal's text: a line per value, "KEY=VALUE", or "KEY" for a removal.
    static std::string journalText(
        const std::map<std::string, std::optional<std::string>, std::less<>>& values);

private:
    bool flush();
    bool write(const std::string& key, const std::optional<std::string>& value);
    void applyJournal();
    void notSaving(const std::string& what);

    engine::Log& log_;
    bool available_;
    bool saving_ = true;
    bool warnedDamage_ = false;
    // Key -> value, or nullopt for a removal, not yet taken by the storage.
    std::map<std::string, std::optional<std::string>, std::less<>> pending_;
    // A journal is in the storage: every write goes through a new one until
    // all it holds is under its keys.
    bool journalOpen_ = false;
};

class PageStore : public engine::MemoryPreferencesStore {
public:
    explicit PageStore(engine::Log& log);

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setInts(std::initializer_list<std::pair<std::string_view, int>> values) override;
    bool saving() const override { return storage_->saving(); }
    std::string location() const override { return "browser storage"; }
    std::unique_ptr<engine::RecordTable> openTable(const std::string& table,
                                                   const std::vector<engine::RecordColumn>& columns,
                                                   int minKey, int maxKey) override;

    static std::string intKey(std::string_view key) { return "prefs/int/" + std::string(key); }
    static std::string floatKey(std::string_view key) { return "prefs/float/" + std::string(key); }
    // The text a float is stored as: enough digits to read back the same float.
    static std::string floatText(float value);

private:
    void load();

    engine::Log& log_;
    std::shared_ptr<PageStorage> storage_;
};

}  // namespace web
