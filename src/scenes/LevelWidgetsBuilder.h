// The level screen's widgets: label, pause, restart and sound buttons, the
// pause overlay and the victory window, wired to the level controller.
#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

class UImanager;

namespace scenes {

class WidgetFactory;

class LevelWidgetsBuilder {
public:
    explicit LevelWidgetsBuilder(engine::Scene& scene) : scene_(scene) {}
    void build();

private:
    void buildTopBar(WidgetFactory& make, engine::SceneObject& canvas, UImanager& controller);
    engine::SceneObject& buildPauseOverlay(WidgetFactory& make, engine::SceneObject& canvas,
                                           UImanager& controller);
    engine::SceneObject& buildVictoryWindow(WidgetFactory& make, engine::SceneObject& canvas,
                                            UImanager& controller);

    engine::Scene& scene_;
};

}  // namespace scenes
