// Draws a promotion display (an object whose look is a promotion picture):
// its picture or video frame fitted whole into the display on a card, dimmed
// while pressed; a display with nothing to show yet draws nothing.
#pragma once

namespace engine {
class SceneObject;
}

namespace draw {

class Painter;
class TextureSource;

class PromoPainter {
public:
    PromoPainter(Painter& painter, TextureSource& textures)
        : painter_(painter), textures_(textures) {}

    // True when the object is a promotion display and has been drawn.
    bool draw(const engine::SceneObject& object);

private:
    Painter& painter_;
    TextureSource& textures_;
};

}  // namespace draw
