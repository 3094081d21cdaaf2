/*
 * Hands out record tables from a static map keyed by table name, opening each on first use. A
 * table is opened anew when the runtime or the preferences file differs from its last use, and
 * that ends the life of references returned earlier for the same name. The seen-card functions
 * store their flags in one such table.
 */
#include "play/PlayTables.h"

#include <map>
#include <memory>

#include "engine/PreferencesStore.h"
#include "engine/RecordTable.h"
#include "engine/Runtime.h"

engine::RecordTable& PlayTables::table(engine::Runtime& runtime, const std::string& name,
                                       const std::vector<std::string>& columns) {
    struct Open {
        const engine::Runtime* runtime = nullptr;
        std::string file;
        std::unique_ptr<engine::RecordTable> table;
    };
    static std::map<std::string, Open> open;
    engine::PreferencesStore& prefs = runtime.prefs();
    // A store kept in memory may have no file, or one it must not touch.
    const std::string file = prefs.inMemory() ? std::string() : prefs.filePath().string();
    // A new name gets an empty entry here, and its null table forces the opening below.
    Open& entry = open[name];
    if (!entry.table || entry.runtime != &runtime || entry.file != file) {
        // The old table is destroyed first, so the two are not open at the same time.
        entry.table.reset();
        entry.table = std::make_unique<engine::RecordTable>(file, name, columns, runtime.log());
        entry.runtime = &runtime;
        entry.file = file;
    }
    return *entry.table;
}

namespace {
engine::RecordTable& cards(engine::Runtime& runtime) {
    return PlayTables::table(runtime, "seen_cards", {"seen"});
}
}  // namespace

bool PlayTables::seen(engine::Runtime& runtime, int card) {
    const auto values = cards(runtime).get(card);
    // A missing row, an empty row and a stored 0 all mean not seen.
    return values && !values->empty() && values->front() != 0;
}

void PlayTables::markSeen(engine::Runtime& runtime, int card) {
    cards(runtime).put(card, {1});
}
