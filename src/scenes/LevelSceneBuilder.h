// Lays a level out as a scene: camera, cells, border, exit path and its
// volumes, the snakes, the escape counter, sound, confetti and hands, and the
// level's screen widgets.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "levels/Level.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

class LevelSceneBuilder {
public:
    static constexpr float probeDistance = 1.0f;

    // `lastOfFolder`: the levels folder holds no next level, so the victory
    // card's Next leads home.
    LevelSceneBuilder(engine::Scene& scene, const levels::Level& level, bool lastOfFolder = false);
    void build();

private:
    void buildCamera();
    void buildCells();
    void buildBorder();
    void buildExitPath();
    void buildSnakes();
    void buildSnake(const levels::LevelSnake& entry, engine::SceneObject& allSnakes);
    void buildSingletons();
    void buildHands();
    engine::SceneObject& volume(const char* name, const char* tag, glm::vec3 position,
                                glm::vec3 size, engine::SceneObject* parent);

    engine::Scene& scene_;
    const levels::Level& level_;
    // The level's snakes in variant order, whatever order the file lists them in.
    std::vector<levels::LevelSnake> snakes_;
    bool lastOfFolder_ = false;
};

}  // namespace scenes
