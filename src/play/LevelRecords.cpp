#include "play/LevelRecords.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/PreferencesStore.h"
#include "engine/RecordTable.h"
#include "engine/Runtime.h"

namespace {

// One connection per run and file, shared by the scenes that read or write.
engine::RecordTable& tableFor(engine::Runtime& runtime) {
    struct Open {
        const engine::Runtime* runtime = nullptr;
        std::string file;
        std::unique_ptr<engine::RecordTable> table;
    };
    static Open open;
    engine::PreferencesStore& prefs = runtime.prefs();
    // A store kept in memory may have no file, or one it must not touch.
    const std::string file = prefs.inMemory() ? std::string() : prefs.filePath().string();
    if (!open.table || open.runtime != &runtime || open.file != file) {
        open.table.reset();
        open.table = std::make_unique<engine::RecordTable>(
            file, LevelRecords::tableName, std::vector<std::string>{"best_moves", "stars"},
            runtime.log());
        open.runtime = &runtime;
        open.file = file;
    }
    return *open.table;
}

LevelRecord recordOf(const std::vector<int>& values) {
    return {values.at(0), values.at(1)};
}

}  // namespace

LevelRecords::LevelRecords(engine::Runtime& runtime) : table_(tableFor(runtime)) {}

std::optional<LevelRecord> LevelRecords::get(int level) {
    const auto values = table_.get(level);
    if (!values || values->size() != 2) return std::nullopt;
    return recordOf(*values);
}

LevelRecord LevelRecords::offer(int level, int moves, int stars) {
    LevelRecord record{moves, stars};
    if (const auto stored = get(level)) {
        record.bestMoves = std::min(stored->bestMoves, moves);
        record.stars = std::max(stored->stars, stars);
    }
    table_.put(level, {record.bestMoves, record.stars});
    return record;
}

std::map<int, LevelRecord> LevelRecords::all() {
    std::map<int, LevelRecord> records;
    for (const auto& [level, values] : table_.all()) {
        if (values.size() == 2) records[level] = recordOf(values);
    }
    return records;
}

int LevelRecords::starsFor(int moves, int par) {
    if (moves <= par) return 3;
    if (2 * moves <= 3 * par) return 2;
    return 1;
}
