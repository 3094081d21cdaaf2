/*
 * Turns a world rectangle and a screen size into a camera centre and half height.
 */
#include "engine/ui/ViewFit.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/ui/Widget.h"

namespace engine {

float ViewFit::stripPixels(glm::vec2 screen, float strip) {
    return std::min(strip * Widget::canvasScaleFor(screen, barMinimumScale), 0.3f * screen.y);
}

ViewFit ViewFit::frame(glm::vec2 low, glm::vec2 high, glm::vec2 screen, float strip) {
    ViewFit fit;
    fit.centre = (low + high) * 0.5f;
    // Without a screen area the default size of 1 stays.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return fit;
    const glm::vec2 extent = glm::max(high - low, glm::vec2(0.01f));
    const float band = screen.y - 2.0f * stripPixels(screen, strip);
    const float pixelsPerUnit = std::min(band / extent.y, screen.x / extent.x);
    // On 1080x1920 with strip 210 the band is 1500; a 10x10 rectangle gets min(150, 108) pixels
    // per unit, so size is 960 / 108, about 8.9.
    fit.size = screen.y * 0.5f / pixelsPerUnit;
    return fit;
}

}  // namespace engine
