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
    // top and the bottom; it scales as the bars do (barMinimumScale) and never
    // takes more than 30 % of the height.
    static ViewFit frame(glm::vec2 low, glm::vec2 high, glm::vec2 screen, float strip);
    // Screen pixels a strip of `strip` reference pixels takes on this screen.
    static float stripPixels(glm::vec2 screen, float strip);

    // A level screen's bars: reference pixels the top bar takes, and the same
    // kept free below for the play bar.
    static constexpr float barHeight = 210.0f;
    // The least canvas scale of the bars (Widget::minimumScale): their text
    // stays readable in a short landscape window.
    static constexpr float barMinimumScale = 0.39f;
    // World units of wall and air kept around a board and its exit road.
    static constexpr float boardMargin = 0.6f;
    // Frames a board's rectangle, with its margin, between the level bars.
    static ViewFit frameBoard(glm::vec2 low, glm::vec2 high, glm::vec2 screen) {
        return frame(low - boardMargin, high + boardMargin, screen, barHeight);
    }
};

}  // namespace engine
