// The SDL textures the draw lists name, under the small ids of their
// draw::TextureRef. The table owns them; each key it hands out is new, so a
// reference never names other pixels than it did, even where an id is reused.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "draw/TextureRef.h"
#include "frontend/window/SdlHandles.h"

namespace frontend {

class TextureTable {
public:
    // Takes the texture; its reference holds until release(). No texture:
    // the empty reference.
    draw::TextureRef add(TextureHandle texture);
    // The same texture with new pixels: a new key.
    draw::TextureRef renew(draw::TextureRef texture) { return {texture.id, nextKey_++}; }
    // Destroys the texture; nothing happens for the empty reference.
    void release(draw::TextureRef texture);
    // The texture of an id, or null (no texture, or one released).
    SDL_Texture* get(std::uint32_t id) const {
        return id > 0 && id <= slots_.size() ? slots_[id - 1].get() : nullptr;
    }

private:
    std::vector<TextureHandle> slots_;
    std::vector<std::uint32_t> free_;
    std::uint64_t nextKey_ = 1;
};

}  // namespace frontend
