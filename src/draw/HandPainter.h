// The tutorial hand: a pointing hand (the 👆 emoji, or a drawn hand when the
// emoji font is missing) that presses on the hand object's position, drags to
// its child with the HandTarget look and lifts, over and over while it is shown.
#pragma once

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}

namespace draw {

class Painter;
class TextureSource;
class WorldView;

class HandPainter {
public:
    static constexpr double cycleSeconds = 2.0;

    HandPainter(Painter& painter, TextureSource& text, const WorldView& view)
        : painter_(painter), text_(text), view_(view) {}

    void draw(const engine::SceneObject& hand, double now);

private:
    // The hand with its fingertip at `tip`, `size` pixels tall.
    void hand(glm::vec2 tip, float size, float alpha);
    void drawnHand(glm::vec2 tip, float size, float alpha);

    Painter& painter_;
    TextureSource& text_;
    const WorldView& view_;
};

}  // namespace draw
