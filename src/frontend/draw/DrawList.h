// Drawing as batches of triangles for SDL_RenderGeometry: plain coloured
// triangles share a batch, textured ones batch by texture. With opaque fills
// kept apart, solid triangles are drawn without blending (a software renderer
// blends each blended triangle through a surface of its own); a GPU blends for
// free, so there everything shares one blended batch.
//
// The list is also cut into items, one per drawn thing (a snake, its shadow,
// a cursor, the hand): each item has a box and a fingerprint of what it draws,
// so that a window can tell which things changed since the frame it showed.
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
        bool blended = true;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // A box in SDL's window pixels (y down); empty when min > max.
    struct Box {
        SDL_FPoint min{1e30f, 1e30f};
        SDL_FPoint max{-1e30f, -1e30f};
        bool empty() const { return min.x > max.x; }
        bool overlaps(const Box& other) const {
            return !empty() && !other.empty() && min.x < other.max.x && other.min.x < max.x &&
                   min.y < other.max.y && other.min.y < max.y;
        }
    };
    // One drawn thing: where it lies and a fingerprint of its triangles.
    struct Item {
        Box box;
        std::uint64_t fingerprint = 0;
        // Draws a picture larger or smaller than its texture, which SDL may
        // draw as a scaled copy (one that a clip can shift by a pixel).
        bool scaled = false;
        bool operator==(const Item& other) const {
            return fingerprint == other.fingerprint && box.min.x == other.box.min.x &&
                   box.min.y == other.box.min.y && box.max.x == other.box.max.x &&
                   box.max.y == other.box.max.y;
        }
    };

    // `softEdges` false: shapes come without their one-pixel fading edge,
    // for things in motion on a software renderer, where each blended
    // triangle costs a surface of its own.
    explicit DrawList(bool opaqueApart = false, bool softEdges = true)
        : opaqueApart_(opaqueApart), softEdges_(softEdges) {}

    // Empties the list but keeps its memory for the next frame.
    void clear() {
        used_ = 0;
        itemStarts_.assign(1, Mark{});
    }
    // What is drawn from here on is a new item (what came before the first
    // call is an item too).
    void beginItem() { itemStarts_.push_back(mark()); }
    // Every item in drawing order, empty ones included, so that the n-th
    // item of two frames is the same thing.
    std::vector<Item> items() const;
    // The batch to append to for this texture (nullptr: plain colour);
    // `blended` for anything not fully opaque. The reference holds until the
    // next call.
    Batch& batchFor(SDL_Texture* texture, std::uint64_t textureKey, bool blended = true);
    void submit(SDL_Renderer* renderer) const;
    // Only the triangles that reach into `clip` (which the renderer clips
    // to): SDL's software renderer would spend a surface on each blended
    // triangle it then finds outside.
    void submitWithin(SDL_Renderer* renderer, const SDL_Rect& clip);
    bool opaqueApart() const { return opaqueApart_; }
    bool softEdges() const { return softEdges_; }

private:
    // A point in the list, where an item starts.
    struct Mark {
        std::size_t batch = 0;
        std::size_t vertex = 0;
        std::size_t index = 0;
    };
    Mark mark() const;

    bool opaqueApart_;
    bool softEdges_;
    std::vector<Batch> batches_;
    std::size_t used_ = 0;
    std::vector<Mark> itemStarts_{Mark{}};
    std::vector<int> kept_;
};

}  // namespace frontend
