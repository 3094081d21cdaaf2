// The record tables of this game's own in the preferences file, one open
// connection per run and table, shared by the scenes that use them.
#pragma once

#include <string>
#include <vector>

#include "engine/store/RecordTable.h"

namespace engine {
class Runtime;
}  // namespace engine

class PlayTables {
public:
    static engine::RecordTable& table(engine::Runtime& runtime, const std::string& name,
                                      const std::vector<engine::RecordColumn>& columns, int maxKey);
    // Cards shown once ("seen_cards"): the rules card, the pack-complete card.
    static bool seen(engine::Runtime& runtime, int card);
    static void markSeen(engine::Runtime& runtime, int card);
    // False while the preferences or a record table of this run are not
    // reaching the file.
    static bool saving(engine::Runtime& runtime);
};
