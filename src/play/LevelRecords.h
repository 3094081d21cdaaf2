// Best moves and stars per level, kept in a table of this game's own
// ("level_records") in the preferences file, apart from the saved-progress
// keys. Stars: 3 at par or better, 2 within half again, 1 otherwise.
#pragma once

#include <map>
#include <optional>

namespace engine {
class RecordTable;
class Runtime;
}  // namespace engine

struct LevelRecord {
    int bestMoves = 0;
    int stars = 0;
};

class LevelRecords {
public:
    static constexpr const char* tableName = "level_records";

    explicit LevelRecords(engine::Runtime& runtime);

    std::optional<LevelRecord> get(int level);
    // Keeps the fewer moves and the more stars of the stored and the new win.
    LevelRecord offer(int level, int moves, int stars);
    std::map<int, LevelRecord> all();

    static int starsFor(int moves, int par);

private:
    engine::RecordTable& table_;
};
