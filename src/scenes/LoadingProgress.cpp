/*
 * Widens the image on its own object each tick, in proportion to the time since setUp.
 */
#include "scenes/LoadingProgress.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ImageDisplay.h"

namespace scenes {

void LoadingProgress::setUp() {
    startedAt_ = runtime().time();
}

void LoadingProgress::tick() {
    auto* bar = object().getComponent<engine::ImageDisplay>();
    if (!bar) return;
    const double done = std::clamp((runtime().time() - startedAt_) / fillSeconds, 0.0, 1.0);
    // The left edge stays put; after one second the bar is 360 wide.
    bar->offsetMax.x = bar->offsetMin.x + fullWidth * static_cast<float>(done);
}

}  // namespace scenes
