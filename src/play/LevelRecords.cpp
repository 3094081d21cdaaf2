/*
 * Keeps the best result of each level in a stored table, tied to a hash of the level's content.
 * offer() merges a new result into a record with the same hash and replaces one with another hash,
 * while dropIfChanged() removes an outdated record without a new result.
 */
#include "play/LevelRecords.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/RecordTable.h"
#include "levels/LevelPack.h"
#include "levels/LevelWriter.h"
#include "play/PlayTables.h"

namespace {

// The column order is the one recordOf() reads and offer() writes. The hash column spans the whole
// int range because contentHash() can return negative numbers.
engine::RecordTable& tableFor(engine::Runtime& runtime) {
    return PlayTables::table(runtime, LevelRecords::tableName,
                             {{"best_moves", 1, LevelRecords::maxMoves},
                              {"stars", 0, 3},
                              {"level_hash", INT_MIN, INT_MAX}},
                             levels::LevelPack::size);
}

LevelRecord recordOf(const std::vector<int>& values) {
    return {values.at(0), values.at(1), values.at(2)};
}

}  // namespace

LevelRecords::LevelRecords(engine::Runtime& runtime)
    : runtime_(runtime), table_(tableFor(runtime)) {}

std::optional<LevelRecord> LevelRecords::get(int level) {
    const auto values = table_.get(level);
    if (!values || values->size() != 3) return std::nullopt;
    return recordOf(*values);
}

LevelRecord LevelRecords::offer(int level, int contentHash, int moves, int stars) {
    LevelRecord record{std::clamp(moves, 1, maxMoves), std::clamp(stars, 0, 3), contentHash};
    if (const auto stored = get(level)) {
        if (stored->contentHash == contentHash) {
            // Moves and stars improve separately: 12 moves with 3 stars, then 10 moves with 2,
            // leaves 10 moves and 3 stars.
            record.bestMoves = std::min(stored->bestMoves, record.bestMoves);
            record.stars = std::max(stored->stars, record.stars);
        } else {
            drop(level, *stored);
        }
    }
    table_.put(level, {record.bestMoves, record.stars, record.contentHash});
    return record;
}

bool LevelRecords::dropIfChanged(int level, int contentHash) {
    const auto stored = get(level);
    if (!stored || stored->contentHash == contentHash) return false;
    drop(level, *stored);
    // drop() only logs, so the row has to be removed here; in offer() the put() overwrites it.
    table_.remove(level);
    return true;
}

void LevelRecords::drop(int level, const LevelRecord& record) {
    runtime_.log().info("level " + std::to_string(level) + " has changed since its best of " +
                        std::to_string(record.bestMoves) + " moves; the record is dropped");
}

std::map<int, LevelRecord> LevelRecords::all() {
    std::map<int, LevelRecord> records;
    for (const auto& [level, values] : table_.all()) {
        // Rows of another width are skipped, as recordOf() would throw on a short one.
        if (values.size() == 3) records[level] = recordOf(values);
    }
    return records;
}

int LevelRecords::starsFor(int moves, int par) {
    if (moves <= par) return 3;
    // Up to one and a half times par, in whole numbers to avoid rounding: with par 5, 7 moves earn
    // 2 stars (14 <= 15) and 8 earn 1 (16 > 15).
    if (2 * moves <= 3 * par) return 2;
    return 1;
}

// FNV-1a over the canonical text, so that a level saved again with other
// spacing keeps its records.
int LevelRecords::contentHash(const levels::Level& level) {
    std::uint32_t hash = 2166136261u;
    // Any change to what LevelWriter writes changes the hashes, and stored records then count as
    // outdated.
    for (const unsigned char c : levels::LevelWriter::write(level)) {
        hash = (hash ^ c) * 16777619u;
    }
    if (hash == 0) hash = 1;
    return static_cast<int>(static_cast<std::int32_t>(hash));
}
