// Small helpers to make screen widgets in a scene: panels, labels and buttons
// placed by anchor and size in reference pixels.
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Button;
class ImageDisplay;
class Scene;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace scenes {

class WidgetFactory {
public:
    explicit WidgetFactory(engine::Scene& scene) : scene_(scene) {}

    engine::SceneObject& canvas(const std::string& name);
    engine::ImageDisplay& panel(const std::string& name, engine::SceneObject& parent,
                                glm::vec2 anchor, glm::vec2 size, glm::vec4 colour);
    engine::ImageDisplay& fullPanel(const std::string& name, engine::SceneObject& parent,
                                    glm::vec4 colour);
    engine::TextLabel& label(const std::string& name, engine::SceneObject& parent,
                             const std::string& text, glm::vec2 anchor, glm::vec2 size,
                             float fontSize);
    engine::Button& button(const std::string& name, engine::SceneObject& parent,
                           const std::string& label, const std::string& icon, glm::vec2 anchor,
                           glm::vec2 size, std::function<void()> onClick);

private:
    engine::Scene& scene_;
};

}  // namespace scenes
