// This game's own play aids in a level: the play bar under the board (Undo,
// Redo, the move counter, Hint), the hint arrow and message, the keyboard
// ring, and the moves, par and stars on the victory card.
#pragma once

#include "levels/Level.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

class WidgetFactory;

class PlayBarBuilder {
public:
    // `lastOfFolder`: no level follows this one in its folder.
    PlayBarBuilder(engine::Scene& scene, const levels::Level& level, bool lastOfFolder = false)
        : scene_(scene), level_(level), lastOfFolder_(lastOfFolder) {}
    // After the level's widgets: it adds to their canvas and victory card.
    void build();

private:
    void buildBar(WidgetFactory& make, engine::SceneObject& canvas, engine::SceneObject& aids);
    void buildBoardMarks(engine::SceneObject& aids);
    void buildScore(WidgetFactory& make, engine::SceneObject& aids);
    void buildCards(WidgetFactory& make, engine::SceneObject& canvas);
    void buildTitle(WidgetFactory& make, engine::SceneObject& canvas);
    void routeNext(engine::SceneObject& aids);

    engine::Scene& scene_;
    const levels::Level& level_;
    bool lastOfFolder_ = false;
};

}  // namespace scenes
