// One frame's drawing as batches of triangles for SDL_RenderGeometry: plain
// coloured triangles share a batch, textured ones batch by texture. Its
// fingerprint tells whether a frame looks exactly like the last one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace frontend {

class DrawList {
public:
    struct Batch {
        SDL_Texture* texture = nullptr;
        std::uint64_t textureKey = 0;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // Empties the list but keeps its memory for the next frame.
    void clear() { used_ = 0; }
    // The batch to append to for this texture (nullptr: plain colour).
    Batch& batchFor(SDL_Texture* texture, std::uint64_t textureKey);
    void submit(SDL_Renderer* renderer) const;
    std::uint64_t fingerprint() const;
    std::size_t vertexCount() const;

private:
    std::vector<Batch> batches_;
    std::size_t used_ = 0;
};

}  // namespace frontend
