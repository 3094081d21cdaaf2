/*
 * Keeps record tables open in one map that lives as long as the process, keyed by table name.
 * PlayTables::table is the way in: it opens or reopens a table when needed, retries its unsaved
 * writes and hands it out. The seen-card calls go through it on every use, while saving only looks
 * at what is already open.
 */
#include "play/PlayTables.h"

#include <map>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"

namespace {

struct OpenTable {
    const engine::Runtime* runtime = nullptr;
    const engine::PreferencesStore* store = nullptr;
    std::string location;
    std::unique_ptr<engine::RecordTable> table;
};

std::map<std::string, OpenTable>& openTables() {
    static std::map<std::string, OpenTable> open;
    return open;
}

constexpr int cardKinds = 2;

engine::RecordTable& cards(engine::Runtime& runtime) {
    return PlayTables::table(runtime, "seen_cards", {{"seen", 0, 1}}, cardKinds);
}

}  // namespace

// Keys run from 1 to maxKey. A table is opened again for another runtime or
// another store.
engine::RecordTable& PlayTables::table(engine::Runtime& runtime, const std::string& name,
                                       const std::vector<engine::RecordColumn>& columns,
                                       int maxKey) {
    // The name alone is the key. Columns and maxKey count only when the table is opened; a later
    // call with other values gets the table as it stands.
    OpenTable& entry = openTables()[name];
    engine::PreferencesStore& store = runtime.prefs();
    const std::string location = store.location();
    if (!entry.table || entry.runtime != &runtime || entry.store != &store ||
        entry.location != location) {
        // The old table is destroyed before its successor is opened, so the two never exist side
        // by side.
        entry.table.reset();
        entry.table = store.openTable(name, columns, 1, maxKey);
        entry.runtime = &runtime;
        entry.store = &store;
        entry.location = location;
    }
    // Each use of a table is a chance to write what an earlier refusal left.
    entry.table->retry();
    return *entry.table;
}

bool PlayTables::seen(engine::Runtime& runtime, int card) {
    const auto values = cards(runtime).get(card);
    // A card without a row, or with an empty one, counts as not seen.
    return values && !values->empty() && values->front() != 0;
}

void PlayTables::markSeen(engine::Runtime& runtime, int card) {
    cards(runtime).put(card, {1});
}

bool PlayTables::saving(engine::Runtime& runtime) {
    if (!runtime.prefs().saving()) return false;
    for (const auto& [name, entry] : openTables()) {
        // Tables opened for another runtime do not affect this run's answer.
        if (entry.runtime == &runtime && entry.table && !entry.table->saving()) return false;
    }
    return true;
}
