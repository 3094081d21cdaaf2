// Builds the loading screen: its routing component and a progress bar that
// fills over its two seconds.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

class LoadingSceneBuilder {
public:
    static void build(engine::Scene& scene);
};

}  // namespace scenes
