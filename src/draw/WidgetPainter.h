// Draws the screen widgets of one scene object: text labels, buttons with
// their icon, pressed state and the keyboard's focus ring, pictures and panels, and raw images.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/ui/ScreenRect.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class Button;
class ImageDisplay;
class RawImageDisplay;
class SceneObject;
}  // namespace engine

namespace draw {

class Painter;
class TextureSource;

class WidgetPainter {
public:
    WidgetPainter(Painter& painter, TextureSource& textures)
        : painter_(painter), textures_(textures) {}

    void draw(const engine::SceneObject& object);

private:
    struct TextStyle {
        float pixelSize = 32.0f;
        bool bold = false;
        engine::TextLabel::Align align = engine::TextLabel::Align::Center;
        glm::vec4 colour{1.0f};
        bool shadow = true;
    };

    void label(const engine::TextLabel& label);
    void button(const engine::Button& button);
    void focusRing(const engine::ScreenRect& face, float radius, float scale);
    void buttonFace(const engine::Button& button, const engine::ScreenRect& face);
    void image(const engine::ImageDisplay& image);
    void rawImage(const engine::RawImageDisplay& image);
    // Text fitted into the rectangle's width, centred on its height.
    void text(const std::string& text, const engine::ScreenRect& rect, const TextStyle& style);

    Painter& painter_;
    TextureSource& textures_;
};

}  // namespace draw
