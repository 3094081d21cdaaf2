/*
 * Stores solver results in one process-wide map keyed by the text LevelWriter makes of a level, so
 * equal levels share an entry.
 */
#include "play/ParCache.h"

#include <map>
#include <string>

#include "levels/LevelWriter.h"

namespace {

// Keyed by the level's canonical text. Only the frame loop touches it.
std::map<std::string, levels::SolveResult>& solved() {
    static std::map<std::string, levels::SolveResult> results;
    return results;
}

}  // namespace

const levels::SolveResult* ParCache::find(const levels::Level& level) {
    const auto found = solved().find(levels::LevelWriter::write(level));
    return found == solved().end() ? nullptr : &found->second;
}

void ParCache::keep(const levels::Level& level, const levels::SolveResult& result) {
    // A full map is emptied whole, which leaves pointers returned earlier by find dangling; don't
    // hold one across keep.
    if (solved().size() >= capacity) solved().clear();
    solved()[levels::LevelWriter::write(level)] = result;
}

void ParCache::clear() {
    solved().clear();
}
