/*
 * Builds each named icon from a few Painter shapes. draw() first fits the icon's square into the
 * given area by setting centre_ and half_, then picks a shape method by name. Those methods place
 * everything through at() and box(), which read the two fields, so they are meaningful only once
 * draw() has set them.
 */
#include "draw/IconPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "draw/Painter.h"

namespace draw {

namespace {
constexpr float degrees = std::numbers::pi_v<float> / 180.0f;
// known() reads this list while draw() compares names on its own, so a new icon has to be added in
// both.
constexpr std::array<std::string_view, 9> iconNames{
    "pause", "play", "restart", "home", "next", "previous", "more", "sound-on", "sound-off"};
}  // namespace

bool IconPainter::known(std::string_view name) {
    return std::find(iconNames.begin(), iconNames.end(), name) != iconNames.end();
}

bool IconPainter::draw(std::string_view name, const engine::ScreenRect& area, glm::vec4 colour,
                       glm::vec4 backdrop) {
    centre_ = area.center();
    // The shorter side decides, so icons keep their proportions: in an 80 by 40 area half_ is 20,
    // and u = 0.5 lies 10 pixels right of the centre.
    half_ = std::min(area.size().x, area.size().y) * 0.5f;
    if (name == "pause")
        pause(colour);
    else if (name == "play")
        play(colour);
    else if (name == "restart")
        restart(colour);
    else if (name == "home")
        home(colour, backdrop);
    else if (name == "next")
        next(colour, 1.0f);
    else if (name == "previous")
        next(colour, -1.0f);
    else if (name == "more")
        more(colour);
    else if (name == "sound-on")
        soundOn(colour);
    else if (name == "sound-off")
        soundOff(colour);
    else
        return false;
    return true;
}

void IconPainter::pause(glm::vec4 colour) {
    painter_.roundedRect(box(-0.5f, -0.6f, -0.14f, 0.6f), 0.12f * half_, colour);
    painter_.roundedRect(box(0.14f, -0.6f, 0.5f, 0.6f), 0.12f * half_, colour);
}

void IconPainter::play(glm::vec4 colour) {
    painter_.triangle(at(-0.42f, -0.62f), at(0.62f, 0.0f), at(-0.42f, 0.62f), colour);
}

// A ring three quarters round with an arrow head at its end.
void IconPainter::restart(glm::vec4 colour) {
    const float radius = 0.48f * half_;
    // 400 is 40 degrees plus a full turn, which keeps the end above the start: the arc runs 290
    // degrees counter-clockwise from 110, leaving a gap at the upper right.
    const float end = 400.0f * degrees;
    painter_.arc(centre_, radius, 110.0f * degrees, end, 0.17f * half_, colour);
    const glm::vec2 radial{std::cos(end), std::sin(end)};
    const glm::vec2 tangent{-radial.y, radial.x};
    const glm::vec2 tip = centre_ + radial * radius;
    // The head's base straddles the stroke's end and its point follows the tangent, onward in the
    // direction of the stroke.
    painter_.triangle(tip + radial * 0.26f * half_, tip - radial * 0.26f * half_,
                      tip + tangent * 0.3f * half_, colour);
}

void IconPainter::home(glm::vec4 colour, glm::vec4 backdrop) {
    painter_.triangle(at(-0.68f, 0.02f), at(0.0f, 0.64f), at(0.68f, 0.02f), colour);
    painter_.roundedRect(box(-0.46f, -0.6f, 0.46f, 0.08f), 0.06f * half_, colour);
    // The door goes last, because it is painted over the wall rather than cut out of it.
    painter_.roundedRect(box(-0.13f, -0.6f, 0.13f, -0.16f), 0.04f * half_, backdrop);
}

// An arrow to the right; `side` -1 mirrors it to the left.
void IconPainter::next(glm::vec4 colour, float side) {
    // The ends are swapped by hand for the mirrored arrow, since roundedRect() draws nothing when
    // the left edge isn't below the right. The shaft runs to 0.12, under the head that starts at
    // 0.04, so no gap shows.
    painter_.roundedRect(
        box(side > 0.0f ? -0.6f : -0.12f, -0.13f, side > 0.0f ? 0.12f : 0.6f, 0.13f), 0.06f * half_,
        colour);
    painter_.triangle(at(side * 0.04f, -0.46f), at(side * 0.64f, 0.0f), at(side * 0.04f, 0.46f),
                      colour);
}

void IconPainter::more(glm::vec4 colour) {
    for (const float u : {-0.27f, 0.27f}) {
        // Centres at 0.27 and half-widths of 0.21 leave a gap of 0.12 between the squares.
        for (const float v : {-0.27f, 0.27f}) {
            painter_.roundedRect(box(u - 0.21f, v - 0.21f, u + 0.21f, v + 0.21f), 0.08f * half_,
                                 colour);
        }
    }
}

void IconPainter::speaker(glm::vec4 colour) {
    painter_.roundedRect(box(-0.62f, -0.2f, -0.3f, 0.2f), 0.04f * half_, colour);
    // The corners go round in order and form a convex shape, as polygon() needs.
    const std::array<glm::vec2, 4> cone{at(-0.34f, -0.2f), at(0.02f, -0.52f), at(0.02f, 0.52f),
                                        at(-0.34f, 0.2f)};
    painter_.polygon(cone, colour);
}

void IconPainter::soundOn(glm::vec4 colour) {
    speaker(colour);
    const glm::vec2 mouth = at(0.02f, 0.0f);
    painter_.arc(mouth, 0.26f * half_, -48.0f * degrees, 48.0f * degrees, 0.1f * half_, colour);
    painter_.arc(mouth, 0.48f * half_, -52.0f * degrees, 52.0f * degrees, 0.1f * half_, colour);
}

void IconPainter::soundOff(glm::vec4 colour) {
    speaker(colour);
    const std::array<glm::vec2, 2> down{at(0.24f, 0.24f), at(0.62f, -0.24f)};
    const std::array<glm::vec2, 2> up{at(0.24f, -0.24f), at(0.62f, 0.24f)};
    painter_.line(down, 0.11f * half_, colour);
    painter_.line(up, 0.11f * half_, colour);
}

}  // namespace draw
