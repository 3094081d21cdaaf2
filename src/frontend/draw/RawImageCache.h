// Textures for raw-image widgets (downloaded pictures, video frames),
// uploaded again only when the widget's pixels change.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/core/ObjectRef.h"
#include "frontend/window/SdlHandles.h"

namespace engine {
class RawImageDisplay;
}

namespace frontend {

class RawImageCache {
public:
    explicit RawImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Found {
        SDL_Texture* texture = nullptr;
        std::uint64_t key = 0;
    };
    Found texture(const engine::RawImageDisplay& display);
    // Drops the textures of widgets that no frame drew since the last call.
    void endFrame();

private:
    struct Entry {
        engine::ObjectRef owner;
        unsigned version = 0;
        int width = 0;
        int height = 0;
        TextureHandle texture;
        std::uint64_t key = 0;
        bool used = false;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const engine::RawImageDisplay*, Entry> entries_;
    std::uint64_t nextKey_ = 1;
};

}  // namespace frontend
