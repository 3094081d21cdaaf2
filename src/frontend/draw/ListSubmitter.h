// Hands draw lists to an SDL renderer: one SDL_RenderGeometryRaw call per
// batch, reading the lists' vertices in place (draw::Vertex is laid out as
// SDL_Vertex), with the batch's blending and its texture from the table.
#pragma once

#include <SDL.h>

#include <vector>

#include <glm/vec4.hpp>

#include "draw/DrawList.h"

namespace frontend {

class TextureTable;

class ListSubmitter {
public:
    ListSubmitter(SDL_Renderer* renderer, const TextureTable& textures)
        : renderer_(renderer), textures_(textures) {}

    void submit(const draw::DrawList& list);
    // Only the triangles that reach into `clip` (which the renderer clips
    // to): SDL's software renderer would spend a surface on each blended
    // triangle it then finds outside.
    void submitWithin(const draw::DrawList& list, const SDL_Rect& clip);
    // Sets the renderer's draw colour (for clears and fills) to an opaque
    // colour of the lists' kind.
    static void setDrawColour(SDL_Renderer* renderer, glm::vec4 colour);

private:
    void geometry(const draw::DrawList::Batch& batch, const std::vector<int>& indices);

    SDL_Renderer* renderer_;
    const TextureTable& textures_;
    std::vector<int> kept_;
};

}  // namespace frontend
