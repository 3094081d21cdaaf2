// Adds cross-promotion to the home screen: the promotion manager (portrait
// feed), the feed reader, the video saver, and on a canvas of their own the
// promotion icon, the promotion video and the promotion page above them all.
#pragma once

#include "scenes/PromoSettings.h"

namespace engine {
class Scene;
}

namespace scenes {

class PromoSceneBuilder {
public:
    static void build(engine::Scene& scene, const PromoSettings& settings);
};

}  // namespace scenes
