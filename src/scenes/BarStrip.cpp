/*
 * Stretches a panel across the canvas with its anchors and gives it its height with a single
 * offset.
 */
#include "scenes/BarStrip.h"

#include "engine/ui/ImageDisplay.h"
#include "engine/ui/ViewFit.h"
#include "scenes/WidgetFactory.h"

namespace scenes {

void BarStrip::add(WidgetFactory& make, engine::SceneObject& canvas, const std::string& name,
                   Edge edge) {
    const float side = edge == Edge::Top ? 1.0f : 0.0f;
    auto& strip = make.panel(name, canvas, {0.5f, side}, {0, 0}, colour);
    strip.anchorMin = {0.0f, side};
    strip.anchorMax = {1.0f, side};
    // Just the inner edge moves, down from the top or up from the bottom; the outer one stays on
    // its anchor.
    if (edge == Edge::Top) {
        strip.offsetMin.y = -engine::ViewFit::barHeight;
    } else {
        strip.offsetMax.y = engine::ViewFit::barHeight;
    }
    strip.cornerRadius = 0.0f;
    strip.minimumScale = engine::ViewFit::barMinimumScale;
}

}  // namespace scenes
