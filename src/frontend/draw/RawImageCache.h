// Textures for raw-image widgets (downloaded pictures, video frames), in the
// table, uploaded again only when the widget's pixels change.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "draw/TextureSource.h"
#include "engine/core/ObjectRef.h"

namespace engine {
class RawImageDisplay;
}

namespace frontend {

class TextureTable;

class RawImageCache {
public:
    RawImageCache(SDL_Renderer* renderer, TextureTable& textures)
        : renderer_(renderer), textures_(textures) {}
    ~RawImageCache();
    RawImageCache(const RawImageCache&) = delete;
    RawImageCache& operator=(const RawImageCache&) = delete;

    draw::TextureSource::Picture texture(const engine::RawImageDisplay& display);
    // Drops the textures of widgets that no frame drew since the last call.
    void endFrame();

private:
    struct Entry {
        engine::ObjectRef owner;
        unsigned version = 0;
        int width = 0;
        int height = 0;
        draw::TextureRef texture;
        bool used = false;
    };

    SDL_Renderer* renderer_;
    TextureTable& textures_;
    std::unordered_map<const engine::RawImageDisplay*, Entry> entries_;
};

}  // namespace frontend
