/*
 * Reads and writes one row per level in a preferences table, with best moves first and stars
 * second. Writing merges a new win with the stored row, and rows that do not have two values are
 * passed over on reading.
 */
#include "play/LevelRecords.h"

#include <algorithm>

#include "engine/RecordTable.h"
#include "engine/Runtime.h"
#include "play/PlayTables.h"

namespace {

engine::RecordTable& tableFor(engine::Runtime& runtime) {
    // The column order must match recordOf() and the put() in offer().
    return PlayTables::table(runtime, LevelRecords::tableName, {"best_moves", "stars"});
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

// The two values are merged separately: 12 moves with 3 stars, offered 10 moves with 2 stars,
// becomes 10 with 3.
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
    // One and a half times par without fractions: at par 7, 10 moves pass (20 <= 21) and 11 do not
    // (22 > 21).
    if (2 * moves <= 3 * par) return 2;
    return 1;
}
