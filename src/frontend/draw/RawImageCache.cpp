#include "frontend/draw/RawImageCache.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RawImageDisplay.h"

namespace frontend {

RawImageCache::Found RawImageCache::texture(const engine::RawImageDisplay& display) {
    const std::size_t bytes =
        static_cast<std::size_t>(display.width) * static_cast<std::size_t>(display.height) * 4;
    if (display.width <= 0 || display.height <= 0 || display.pixels.size() < bytes) return {};
    Entry& entry = entries_[&display];
    entry.used = true;
    // A widget freed and another made at the same address must not reuse the texture.
    const bool sameOwner = entry.owner.get() == &display.object();
    if (entry.texture && sameOwner && entry.version == display.version) {
        return {entry.texture.get(), entry.key};
    }
    // A new frame of the same size (a playing video) goes into the texture it
    // already has; the new key still marks the frame as changed.
    const bool sameSize = entry.texture && sameOwner && entry.width == display.width &&
                          entry.height == display.height;
    entry.owner = display.object().ref();
    entry.version = display.version;
    entry.width = display.width;
    entry.height = display.height;
    if (!sameSize) {
        entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                              SDL_TEXTUREACCESS_STATIC, display.width,
                                              display.height));
    }
    if (!entry.texture) return {};
    SDL_UpdateTexture(entry.texture.get(), nullptr, display.pixels.data(), display.width * 4);
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
    entry.key = nextKey_++;
    return {entry.texture.get(), entry.key};
}

void RawImageCache::endFrame() {
    std::erase_if(entries_, [](const auto& item) { return !item.second.used; });
    for (auto& [display, entry] : entries_) entry.used = false;
}

}  // namespace frontend
