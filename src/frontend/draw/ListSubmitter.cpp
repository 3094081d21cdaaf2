/*
 * Sends the batches of a draw list to SDL in list order, either whole or cut down to the triangles
 * near a clip rectangle. Both ways end in one helper that sets the blending, looks up the texture
 * and passes the vertices without copying them. The clip itself must already be set on the
 * renderer, since the selection here is only a coarse one.
 */
#include "frontend/draw/ListSubmitter.h"

#include <algorithm>
#include <cstddef>

#include <glm/common.hpp>

#include "frontend/draw/TextureTable.h"

namespace frontend {

// The vertices are handed over by pointer and stride, so a change to either layout must stop the
// build instead of drawing garbage.
static_assert(sizeof(draw::Vertex) == sizeof(SDL_Vertex) &&
                  offsetof(draw::Vertex, x) == offsetof(SDL_Vertex, position) &&
                  offsetof(draw::Vertex, colour) == offsetof(SDL_Vertex, color) &&
                  offsetof(draw::Vertex, u) == offsetof(SDL_Vertex, tex_coord) &&
                  sizeof(draw::Rgba) == sizeof(SDL_Color),
              "draw::Vertex goes to SDL as an SDL_Vertex");

namespace {

Uint8 byte(float value) {
    // Adding a half rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The clamp comes
    // first, because values outside 0 to 1 would not fit a byte.
    return static_cast<Uint8>(glm::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

void ListSubmitter::setDrawColour(SDL_Renderer* renderer, glm::vec4 colour) {
    SDL_SetRenderDrawColor(renderer, byte(colour.x), byte(colour.y), byte(colour.z), 255);
}

void ListSubmitter::geometry(const draw::DrawList::Batch& batch, const std::vector<int>& indices) {
    // SDL reads the renderer's blend mode only for geometry without a texture; textures carry
    // their own.
    if (!batch.texture)
        SDL_SetRenderDrawBlendMode(renderer_,
                                   batch.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Needs at least one vertex. Both callers skip batches without indices to draw, and an index
    // implies a vertex.
    const draw::Vertex& first = batch.vertices.front();
    constexpr int stride = sizeof(draw::Vertex);
    SDL_RenderGeometryRaw(renderer_, textures_.get(batch.texture.id), &first.x, stride,
                          reinterpret_cast<const SDL_Color*>(&first.colour), stride, &first.u,
                          stride, static_cast<int>(batch.vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(int));
}

void ListSubmitter::submit(const draw::DrawList& list) {
    for (const draw::DrawList::Batch& batch : list.batches()) {
        if (batch.indices.empty()) continue;
        geometry(batch, batch.indices);
    }
}

// A margin round the clip: SDL rounds positions to whole pixels.
void ListSubmitter::submitWithin(const draw::DrawList& list, const SDL_Rect& clip) {
    constexpr float margin = 2.0f;
    const float left = static_cast<float>(clip.x) - margin;
    const float top = static_cast<float>(clip.y) - margin;
    const float right = static_cast<float>(clip.x + clip.w) + margin;
    const float bottom = static_cast<float>(clip.y + clip.h) + margin;
    for (const draw::DrawList::Batch& batch : list.batches()) {
        // Emptied for each batch but keeps its memory, so that later batches and frames seldom
        // allocate.
        kept_.clear();
        for (std::size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
            const draw::Vertex& a = batch.vertices[static_cast<std::size_t>(batch.indices[t])];
            const draw::Vertex& b = batch.vertices[static_cast<std::size_t>(batch.indices[t + 1])];
            const draw::Vertex& c = batch.vertices[static_cast<std::size_t>(batch.indices[t + 2])];
            // Dropped only when the whole triangle lies beyond one side; one kept needlessly is
            // cut by the renderer's clip.
            if (std::max({a.x, b.x, c.x}) < left || std::min({a.x, b.x, c.x}) > right ||
                std::max({a.y, b.y, c.y}) < top || std::min({a.y, b.y, c.y}) > bottom) {
                continue;
            }
            kept_.insert(kept_.end(), batch.indices.begin() + static_cast<std::ptrdiff_t>(t),
                         batch.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
        }
        if (kept_.empty()) continue;
        geometry(batch, kept_);
    }
}

}  // namespace frontend
