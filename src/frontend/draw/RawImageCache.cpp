#include "frontend/draw/RawImageCache.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RawImageDisplay.h"
#include "frontend/draw/TextureTable.h"

namespace frontend {

RawImageCache::~RawImageCache() {
    for (const auto& [display, entry] : entries_) textures_.release(entry.texture);
}

draw::TextureSource::Picture RawImageCache::texture(const engine::RawImageDisplay& display) {
    const std::size_t bytes =
        static_cast<std::size_t>(display.width) * static_cast<std::size_t>(display.height) * 4;
    if (display.width <= 0 || display.height <= 0 || display.pixels.size() < bytes) return {};
    Entry& entry = entries_[&display];
    entry.used = true;
    // A widget freed and another made at the same address must not reuse the texture.
    const bool sameOwner = entry.owner.get() == &display.object();
    const glm::ivec2 texels{display.width, display.height};
    if (entry.texture && sameOwner && entry.version == display.version) {
        return {entry.texture, texels};
    }
    // A new frame of the same size (a playing video) goes into the texture it
    // already has; the new key still marks the frame as changed.
    const bool sameSize = entry.texture && sameOwner && entry.width == display.width &&
                          entry.height == display.height;
    entry.owner = display.object().ref();
    entry.version = display.version;
    entry.width = display.width;
    entry.height = display.height;
    if (sameSize) {
        entry.texture = textures_.renew(entry.texture);
    } else {
        textures_.release(entry.texture);
        entry.texture = textures_.add(TextureHandle{
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              display.width, display.height)});
    }
    SDL_Texture* texture = textures_.get(entry.texture.id);
    if (!texture) return {};
    SDL_UpdateTexture(texture, nullptr, display.pixels.data(), display.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {entry.texture, texels};
}

void RawImageCache::endFrame() {
    std::erase_if(entries_, [this](const auto& item) {
        if (!item.second.used) textures_.release(item.second.texture);
        return !item.second.used;
    });
    for (auto& [display, entry] : entries_) entry.used = false;
}

}  // namespace frontend
