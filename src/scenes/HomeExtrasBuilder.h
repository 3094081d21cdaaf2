// This game's own additions to the home screen: the Levels and How to play
// buttons, the level list and the rules card.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

class WidgetFactory;

class HomeExtrasBuilder {
public:
    explicit HomeExtrasBuilder(engine::Scene& scene) : scene_(scene) {}
    // After the home screen's own widgets, on the same canvas.
    void build(engine::SceneObject& canvas);

private:
    engine::SceneObject& buildLevelList(WidgetFactory& make, engine::SceneObject& canvas);

    engine::Scene& scene_;
};

}  // namespace scenes
