/*
 * Draws one board cell into a square texture and keeps it in the table that text and pictures
 * share, until another cell size is asked for.
 */
#include "frontend/draw/SdlTextureSource.h"

#include "draw/BoardPainter.h"
#include "draw/DrawList.h"
#include "draw/Painter.h"
#include "draw/Theme.h"
#include "frontend/draw/ListSubmitter.h"

namespace frontend {

draw::TextureSource::CellTile SdlTextureSource::cellTile(float pixelsPerUnit) {
    // A failed attempt leaves cellTile_ empty, so the next call tries again even at the same
    // scale.
    if (cellTile_ && pixelsPerUnit == cellTileScale_) return cellTileShown_;
    table_.release(cellTile_);
    cellTile_ = {};
    cellTileShown_ = {};
    cellTileScale_ = pixelsPerUnit;
    const int side = draw::BoardPainter::tilePixels(pixelsPerUnit);
    if (side < 2 || side > 1024) return {};
    TextureHandle tile{SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, side, side)};
    if (!tile || SDL_SetRenderTarget(renderer_, tile.get()) != 0) return {};
    draw::DrawList shapes(true);
    draw::Painter painter(shapes, glm::vec2(static_cast<float>(side)));
    draw::BoardPainter::cellShapes(painter, glm::vec2(static_cast<float>(side) * 0.5f),
                                   pixelsPerUnit);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    ListSubmitter::setDrawColour(renderer_, draw::Theme::plate);
    SDL_RenderClear(renderer_);
    ListSubmitter(renderer_, table_).submit(shapes);
    // Goes back to the default target, not to one selected before the call, so a caller drawing
    // into a texture must select it again.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(tile.get(), SDL_BLENDMODE_NONE);
    cellTile_ = table_.add(std::move(tile));
    cellTileShown_ = {cellTile_, side};
    return cellTileShown_;
}

}  // namespace frontend
