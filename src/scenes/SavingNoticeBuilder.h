// Adds the notice that progress is not being saved to a scene's canvas, over
// everything else on it.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

class SavingNoticeBuilder {
public:
    // Last, after every other widget of the scene's "Canvas".
    static void build(engine::Scene& scene);
};

}  // namespace scenes
