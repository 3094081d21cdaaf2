// The part of the window a frame must draw again: a few disjoint rectangles
// in window pixels (y down). It holds the old and the new place of every
// thing that changed since the frame on screen. Clipping triangles and
// pictures at their own size to a rectangle leaves every pixel inside as it
// would be without the clip. SDL turns some two-triangle pictures into scaled
// copies, and a clip can shift those by a pixel, so the region grows until
// each scaled picture it reaches lies wholly inside one rectangle: every
// pixel inside comes out as a whole frame would draw it.
#pragma once

#include <SDL.h>

#include <span>
#include <vector>

#include "draw/DrawList.h"

namespace frontend {

class DirtyRegion {
public:
    // More rectangles than this are merged (each costs a pass over the list).
    static constexpr std::size_t maxRects = 4;
    // Pixels added round each box: rasterising rounds to whole pixels.
    static constexpr int margin = 2;

    // `bounds`: the window's pixels; rectangles never reach beyond them.
    explicit DirtyRegion(SDL_Rect bounds) : bounds_(bounds) {}

    // Adds the old and new box of every item that differs between the two
    // frames (the n-th item of one against the n-th of the other).
    void addChanges(std::span<const draw::DrawList::Item> shown,
                    std::span<const draw::DrawList::Item> now);
    void add(const draw::DrawList::Box& box);
    void add(const SDL_Rect& rect);
    // Grows the rectangles over every scaled picture that reaches into one.
    void closeOver(std::span<const draw::DrawList::Item> items);

    const std::vector<SDL_Rect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    // Pixels covered, and the share of the window they are.
    long area() const;
    double share() const;

private:
    SDL_Rect padded(const draw::DrawList::Box& box) const;
    void insert(SDL_Rect rect);
    void mergeOverlapping();
    void mergeCheapestPair();

    SDL_Rect bounds_;
    std::vector<SDL_Rect> rects_;
};

}  // namespace frontend
