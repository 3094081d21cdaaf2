/*
 * Turns the differences between two frames' item lists into a few window rectangles to redraw.
 * Boxes are padded, cut to the window and inserted; each insertion fuses overlapping rectangles
 * and then joins the cheapest pairs while there are too many, so the stored rectangles stay
 * disjoint. closeOver belongs after the last change is added, since a later rectangle could again
 * cut through a scaled picture.
 */
#include "frontend/draw/DirtyRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace frontend {

namespace {

long areaOf(const SDL_Rect& rect) {
    return static_cast<long>(rect.w) * rect.h;
}

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// Items are paired by position, so both lists need the same drawing order. With 3 items shown and
// 5 now, three pairs are compared and the last two items only add their new boxes.
void DirtyRegion::addChanges(std::span<const draw::DrawList::Item> shown,
                             std::span<const draw::DrawList::Item> now) {
    const std::size_t count = std::max(shown.size(), now.size());
    for (std::size_t i = 0; i < count; ++i) {
        const bool wasThere = i < shown.size();
        const bool isThere = i < now.size();
        if (wasThere && isThere && shown[i] == now[i]) continue;
        if (wasThere) add(shown[i].box);
        if (isThere) add(now[i].box);
    }
}

void DirtyRegion::add(const draw::DrawList::Box& box) {
    if (box.empty()) return;
    add(padded(box));
}

void DirtyRegion::add(const SDL_Rect& rect) {
    SDL_Rect clipped{0, 0, 0, 0};
    if (SDL_IntersectRect(&rect, &bounds_, &clipped)) insert(clipped);
}

SDL_Rect DirtyRegion::padded(const draw::DrawList::Box& box) const {
    // The clamp keeps the cast within int's range for huge coordinates. With a margin of 2, a box
    // from x 10.4 to 20.2 runs from 10 - 2 = 8 to 21 + 2 = 23.
    const auto low = [](float v) {
        return static_cast<int>(std::clamp(std::floor(v), -1e8f, 1e8f)) - margin;
    };
    const auto high = [](float v) {
        return static_cast<int>(std::clamp(std::ceil(v), -1e8f, 1e8f)) + margin;
    };
    const SDL_Rect wide{low(box.min.x), low(box.min.y), high(box.max.x) - low(box.min.x),
                        high(box.max.y) - low(box.min.y)};
    SDL_Rect clipped{0, 0, 0, 0};
    if (!SDL_IntersectRect(&wide, &bounds_, &clipped)) return {0, 0, 0, 0};
    return clipped;
}

void DirtyRegion::insert(SDL_Rect rect) {
    rects_.push_back(rect);
    mergeOverlapping();
    while (rects_.size() > maxRects) mergeCheapestPair();
}

void DirtyRegion::closeOver(std::span<const draw::DrawList::Item> items) {
    for (bool grew = true; grew;) {
        grew = false;
        for (const draw::DrawList::Item& item : items) {
            if (!item.scaled || item.box.empty()) continue;
            const SDL_Rect thing = padded(item.box);
            if (thing.w <= 0 || thing.h <= 0) continue;
            for (SDL_Rect& rect : rects_) {
                if (SDL_HasIntersection(&rect, &thing) && !contains(rect, thing)) {
                    rect = unionOf(rect, thing);
                    grew = true;
                }
            }
        }
        // A grown rectangle may overlap a neighbour or reach further pictures, so another pass
        // follows. The passes end because rectangles only grow and never leave the bounds.
        if (grew) {
            mergeOverlapping();
            while (rects_.size() > maxRects) mergeCheapestPair();
        }
    }
}

// Rectangles that overlap become one, until none do.
void DirtyRegion::mergeOverlapping() {
    for (bool merged = true; merged;) {
        merged = false;
        // The search starts over after each union, as the larger rectangle may overlap one already
        // passed.
        for (std::size_t i = 0; i < rects_.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                if (SDL_HasIntersection(&rects_[i], &rects_[j])) {
                    rects_[i] = unionOf(rects_[i], rects_[j]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
}

// The two rectangles whose union adds the fewest pixels become one.
void DirtyRegion::mergeCheapestPair() {
    std::size_t bestI = 0;
    std::size_t bestJ = 1;
    long bestGrowth = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        for (std::size_t j = i + 1; j < rects_.size(); ++j) {
            // Two 10 by 10 squares side by side with a gap of 2 have a union of 220 pixels, a
            // growth of 20.
            const long growth =
                areaOf(unionOf(rects_[i], rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
            if (growth < bestGrowth) {
                bestGrowth = growth;
                bestI = i;
                bestJ = j;
            }
        }
    }
    rects_[bestI] = unionOf(rects_[bestI], rects_[bestJ]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bestJ));
    mergeOverlapping();
}

long DirtyRegion::area() const {
    long total = 0;
    // The rectangles are disjoint, so a plain sum counts no pixel twice.
    for (const SDL_Rect& rect : rects_) total += areaOf(rect);
    return total;
}

double DirtyRegion::share() const {
    const long whole = areaOf(bounds_);
    // A window without pixels counts as fully covered, which avoids a division by zero.
    return whole > 0 ? static_cast<double>(area()) / static_cast<double>(whole) : 1.0;
}

}  // namespace frontend
