// Base of the screen widgets: a rectangle anchored in its parent widget's
// rectangle (or the screen), with offsets in pixels of a 1080x1920 reference
// screen scaled to the real one, so any window size lays out the same.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class Widget : public Component {
public:
    static constexpr float referenceWidth = 1080.0f;
    static constexpr float referenceHeight = 1920.0f;

    // Fractions of the parent rectangle, and offsets from them in reference
    // pixels. The default fills the parent.
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 offsetMin{0.0f};
    glm::vec2 offsetMax{0.0f};
    glm::vec4 color{1.0f};
    // A modal panel: buttons drawn before it (under it) take no press
    // inside its rectangle.
    bool blocksButtonsBelow = false;
    // A floor under the canvas scale for this widget and the widgets inside it
    // (a level's bars), so that a short landscape window keeps them readable;
    // never wider than the screen's width allows. 0: none.
    float minimumScale = 0.0f;

    ScreenRect screenRect() const;
    // Reference pixels to screen pixels.
    float canvasScale() const;
    static float canvasScaleFor(glm::vec2 screen);
    // The scale with a floor of `minimum`, as far as the width allows.
    static float canvasScaleFor(glm::vec2 screen, float minimum);

    // Places the widget: a box of `size` reference pixels centred at `anchor`
    // (fractions of the parent) moved by `offset`.
    void place(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f));
    void fill(glm::vec2 margin = glm::vec2(0.0f));
};

}  // namespace engine
