// Shapes for the draw list in the engine's screen pixels (x right, y up from
// the bottom-left): polygons, rounded rectangles, circles, rings, thick lines
// with round joins, soft shadows and pictures. Edges fade over one pixel, so
// shapes look smooth without multisampling.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "draw/DrawList.h"
#include "draw/TextureRef.h"
#include "draw/Vertex.h"
#include "engine/ui/ScreenRect.h"

namespace draw {

class Painter {
public:
    Painter(DrawList& list, glm::vec2 screenSize) : list_(list), screen_(screenSize) {}

    glm::vec2 screenSize() const { return screen_; }
    // What is drawn from here on is a thing of its own (see DrawList's items).
    void beginItem() { list_.beginItem(); }

    // A convex outline, in either winding.
    void polygon(std::span<const glm::vec2> outline, glm::vec4 colour);
    void quad(const std::array<glm::vec2, 4>& corners, glm::vec4 colour) {
        polygon(corners, colour);
    }
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 colour);
    void roundedRect(const engine::ScreenRect& rect, float radius, glm::vec4 colour);
    void circle(glm::vec2 centre, float radius, glm::vec4 colour);
    void ring(glm::vec2 centre, float radius, float thickness, glm::vec4 colour);
    // A stroke through the points with round joins and caps. Overlaps add up
    // for translucent colours, so strokes are meant to be opaque.
    void line(std::span<const glm::vec2> points, float width, glm::vec4 colour);
    // Angles in radians, counter-clockwise from +x.
    void arc(glm::vec2 centre, float radius, float fromAngle, float toAngle, float width,
             glm::vec4 colour);
    // A blurred dark copy of a rounded rectangle, drawn under it.
    void shadow(const engine::ScreenRect& rect, float radius, float blur, glm::vec4 colour);
    // A texture of `texels` (its width and height) stretched over the
    // rectangle, multiplied by `tint`.
    void image(TextureRef texture, glm::ivec2 texels, const engine::ScreenRect& rect,
               glm::vec4 tint);

    static std::vector<glm::vec2> roundedOutline(const engine::ScreenRect& rect, float radius);

private:
    DrawList::Batch& solid(glm::vec4 colour);
    DrawList::Batch& fringe();
    // A filled circle, with or without its soft edge.
    void disc(glm::vec2 centre, float radius, glm::vec4 colour, bool edged);
    void segment(glm::vec2 a, glm::vec2 b, float half, glm::vec4 colour);
    Vertex vertex(glm::vec2 point, glm::vec4 colour, glm::vec2 uv = glm::vec2(0.0f)) const;
    void loopStrip(DrawList::Batch& batch, int inner, int outer, int count) const;
    void convexStrip(DrawList::Batch& batch, int first, int count) const;
    void circleLoop(DrawList::Batch& batch, glm::vec2 centre, float radius, int segments,
                    glm::vec4 colour) const;

    DrawList& list_;
    glm::vec2 screen_;
};

}  // namespace draw
