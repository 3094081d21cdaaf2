// Builds the home screen (build index 0).
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

class HomeSceneBuilder {
public:
    static void build(engine::Scene& scene);
};

}  // namespace scenes
