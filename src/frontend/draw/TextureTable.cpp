/*
 * Hands out slots by number, reusing released ones before growing the list.
 */
#include "frontend/draw/TextureTable.h"

#include <utility>

namespace frontend {

draw::TextureRef TextureTable::add(TextureHandle texture) {
    if (!texture) return {};
    std::uint32_t id = 0;
    if (free_.empty()) {
        slots_.push_back(std::move(texture));
        // The size after the push makes the first id 1 and leaves 0 for the empty reference.
        id = static_cast<std::uint32_t>(slots_.size());
    } else {
        id = free_.back();
        free_.pop_back();
        slots_[id - 1] = std::move(texture);
    }
    return {id, nextKey_++};
}

void TextureTable::release(draw::TextureRef texture) {
    if (!get(texture.id)) return;
    slots_[texture.id - 1].reset();
    free_.push_back(texture.id);
}

}  // namespace frontend
