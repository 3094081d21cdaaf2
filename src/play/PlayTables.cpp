#include "play/PlayTables.h"

#include <filesystem>
#include <map>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/store/PreferencesStore.h"

namespace {

struct OpenTable {
    const engine::Runtime* runtime = nullptr;
    std::filesystem::path file;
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

// Keys run from 1 to maxKey. The tables live in the preferences file, which
// the store has checked (and moved aside if damaged) before any table opens.
engine::RecordTable& PlayTables::table(engine::Runtime& runtime, const std::string& name,
                                       const std::vector<engine::RecordColumn>& columns,
                                       int maxKey) {
    OpenTable& entry = openTables()[name];
    const std::filesystem::path& file = runtime.prefs().filePath();
    if (!entry.table || entry.runtime != &runtime || entry.file != file) {
        entry.table.reset();
        entry.table =
            std::make_unique<engine::RecordTable>(file, name, columns, 1, maxKey, runtime.log());
        entry.runtime = &runtime;
        entry.file = file;
    }
    // Each use of a table is a chance to write what an earlier refusal left.
    entry.table->retry();
    return *entry.table;
}

bool PlayTables::seen(engine::Runtime& runtime, int card) {
    const auto values = cards(runtime).get(card);
    return values && !values->empty() && values->front() != 0;
}

void PlayTables::markSeen(engine::Runtime& runtime, int card) {
    cards(runtime).put(card, {1});
}

bool PlayTables::saving(engine::Runtime& runtime) {
    if (!runtime.prefs().saving()) return false;
    for (const auto& [name, entry] : openTables()) {
        if (entry.runtime == &runtime && entry.table && !entry.table->saving()) return false;
    }
    return true;
}
