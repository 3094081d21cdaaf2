// This game's own additions to the home screen: the Levels and How to play
// buttons, the level list and the rules card.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class HomeLayout;

namespace scenes {

class WidgetFactory;

class HomeExtrasBuilder {
public:
    explicit HomeExtrasBuilder(engine::Scene& scene) : scene_(scene) {}
    // After the home screen's own widgets: the buttons join the screen's
    // button column and its layout, the panels cover the whole canvas.
    void build(engine::SceneObject& canvas, engine::SceneObject& buttons, HomeLayout& layout);

private:
    engine::SceneObject& buildLevelList(WidgetFactory& make, engine::SceneObject& canvas);

    engine::Scene& scene_;
};

}  // namespace scenes
