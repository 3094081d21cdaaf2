// The rules card and the pack-complete card, for the home screen (a modal
// panel) and for a level (an opaque card that CardPlacement keeps clear of
// the snakes and the exit, leaving the board free to play).
#pragma once

#include <string>

class OnceCard;

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

class WidgetFactory;

class CardBuilder {
public:
    CardBuilder(engine::Scene& scene, WidgetFactory& make) : scene_(scene), make_(make) {}

    OnceCard& rules(engine::SceneObject& parent, bool modal);
    OnceCard& packComplete(engine::SceneObject& parent);

private:
    // The card's panel (under a dimming modal panel when `modal`) and the
    // object that carries the card's component.
    engine::SceneObject& card(const std::string& name, engine::SceneObject& parent, bool modal,
                              float height, engine::SceneObject*& root);
    OnceCard& attach(engine::SceneObject& root, const std::string& buttonName,
                     const std::string& buttonText, engine::SceneObject& card, float buttonY);

    engine::Scene& scene_;
    WidgetFactory& make_;
};

}  // namespace scenes
