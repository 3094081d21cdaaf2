// Best moves and stars per level, kept in a table of this game's own
// ("level_records") in the preferences file, apart from the saved-progress
// keys. Stars: 3 at par or better, 2 within half again, 1 otherwise. Each
// record keeps a hash of the level it was won on: a record of a level whose
// content has changed since is dropped.
#pragma once

#include <map>
#include <optional>

namespace engine {
class RecordTable;
class Runtime;
}  // namespace engine

namespace levels {
class Level;
}  // namespace levels

struct LevelRecord {
    int bestMoves = 0;
    int stars = 0;
    int contentHash = 0;
};

class LevelRecords {
public:
    static constexpr const char* tableName = "level_records";
    // More moves than any level of a board of at most 64x64 cells needs.
    static constexpr int maxMoves = 1000000;

    explicit LevelRecords(engine::Runtime& runtime);

    std::optional<LevelRecord> get(int level);
    // Keeps the fewer moves and the more stars of the stored and the new win,
    // when the stored one was won on the same content.
    LevelRecord offer(int level, int contentHash, int moves, int stars);
    // Drops the record of a level whose content is no longer the one it was
    // won on, with one info line; true when it did.
    bool dropIfChanged(int level, int contentHash);
    std::map<int, LevelRecord> all();

    static int starsFor(int moves, int par);
    // A hash of the level's content (its canonical text), never 0: records
    // written before hashes were kept hold 0.
    static int contentHash(const levels::Level& level);

private:
    void drop(int level, const LevelRecord& record);

    engine::Runtime& runtime_;
    engine::RecordTable& table_;
};
