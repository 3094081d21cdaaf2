// The desktop's textures for the draw lists: text from SDL_ttf (TextCache),
// pictures uploaded as they change (RawImageCache) and the board's cell
// tile, drawn into a target texture once per cell size. All of them live in
// one TextureTable, which the submitter reads the lists' ids from.
#pragma once

#include <SDL.h>

#include "draw/TextureSource.h"
#include "frontend/draw/RawImageCache.h"
#include "frontend/draw/TextCache.h"
#include "frontend/draw/TextureTable.h"

namespace engine {
class Log;
}

namespace frontend {

class SdlTextureSource : public draw::TextureSource {
public:
    SdlTextureSource(SDL_Renderer* renderer, engine::Log& log)
        : renderer_(renderer), text_(renderer, table_, log), pictures_(renderer, table_) {}

    std::vector<TextPiece> textPieces(const std::string& text, int pixelSize, bool bold) override {
        return text_.pieces(text, pixelSize, bold);
    }
    float textWidth(const std::string& text, int pixelSize, bool bold) override {
        return text_.measure(text, pixelSize, bold);
    }
    Picture picture(const engine::RawImageDisplay& display) override {
        return pictures_.texture(display);
    }
    // Drawn again only for a new cell size; none where the renderer has no
    // target textures.
    CellTile cellTile(float pixelsPerUnit) override;
    void forgetUnused() override {
        pictures_.endFrame();
        text_.endFrame();
    }

    const TextureTable& table() const { return table_; }

private:
    SDL_Renderer* renderer_;
    TextureTable table_;
    TextCache text_;
    RawImageCache pictures_;
    draw::TextureRef cellTile_;
    CellTile cellTileShown_;
    float cellTileScale_ = 0.0f;
};

}  // namespace frontend
