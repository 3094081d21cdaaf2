// Drawing as batches of triangles, what a front end hands its renderer in one
// call each: plain coloured triangles share a batch, textured ones batch by
// texture. With opaque fills kept apart, solid triangles are drawn without
// blending (a software renderer blends each blended triangle through a surface
// of its own); a GPU blends for free, so there everything shares one blended
// batch.
//
// The list is also cut into items, one per drawn thing (a snake, its shadow,
// a cursor, the hand): each item has a box and a fingerprint of what it draws,
// so that a window can tell which things changed since the frame it showed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "draw/TextureRef.h"
#include "draw/Vertex.h"

namespace draw {

class DrawList {
public:
    struct Batch {
        TextureRef texture;
        bool blended = true;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    // A box in window pixels (y down); empty when min > max.
    struct Box {
        glm::vec2 min{1e30f, 1e30f};
        glm::vec2 max{-1e30f, -1e30f};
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
        // Draws a picture larger or smaller than its texture, which a
        // renderer may draw as a scaled copy (SDL's: one that a clip can
        // shift by a pixel).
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
    // The item being drawn shows a picture larger or smaller than its texture.
    void markScaled() { itemStarts_.back().scaled = true; }
    // Every item in drawing order, empty ones included, so that the n-th
    // item of two frames is the same thing.
    std::vector<Item> items() const;
    // The batch to append to for this texture (none: plain colour);
    // `blended` for anything not fully opaque. The reference holds until the
    // next call.
    Batch& batchFor(TextureRef texture, bool blended = true);
    // The batches in drawing order, empty ones included.
    std::span<const Batch> batches() const { return {batches_.data(), used_}; }
    bool opaqueApart() const { return opaqueApart_; }
    bool softEdges() const { return softEdges_; }

private:
    // A point in the list, where an item starts.
    struct Mark {
        std::size_t batch = 0;
        std::size_t vertex = 0;
        std::size_t index = 0;
        bool scaled = false;
    };
    Mark mark() const;

    bool opaqueApart_;
    bool softEdges_;
    std::vector<Batch> batches_;
    std::size_t used_ = 0;
    std::vector<Mark> itemStarts_{Mark{}};
};

}  // namespace draw
