// Frames a world rectangle with an orthographic camera inside the band of the
// screen left free between a top and a bottom strip of equal height: as large
// as the band allows, centred in it.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class ViewFit {
public:
    // World point the camera looks at, and half the view height in world units.
    glm::vec2 centre{0.0f};
    float size = 1.0f;

    // `strip` is in reference pixels (of the 1080x1920 canvas) at each of the
    // top and the bottom; it scales with the canvas and never takes more than
    // 30 % of the height.
    static ViewFit frame(glm::vec2 low, glm::vec2 high, glm::vec2 screen, float strip);
    // Screen pixels a strip of `strip` reference pixels takes on this screen.
    static float stripPixels(glm::vec2 screen, float strip);
};

}  // namespace engine
