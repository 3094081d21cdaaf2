/*
 * Resolves anchors and offsets into screen pixels by walking up the object's parents. The
 * rectangle builds on the nearest widget above, while the scale takes the largest floor found on
 * the whole chain.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

float Widget::canvasScale() const {
    float minimum = minimumScale;
    for (SceneObject* up = object().parent(); up; up = up->parent()) {
        if (const auto* parentWidget = up->getComponent<Widget>()) {
            minimum = std::max(minimum, parentWidget->minimumScale);
        }
    }
    return canvasScaleFor(runtime().screenSize(), minimum);
}

float Widget::canvasScaleFor(glm::vec2 screen) {
    return std::min(screen.x / referenceWidth, screen.y / referenceHeight);
}

float Widget::canvasScaleFor(glm::vec2 screen, float minimum) {
    // With a floor of 0.39, a 1280x600 window rises from 0.3125 to 0.39; at 324x1920 the width
    // caps the floor at 0.3.
    return std::max(canvasScaleFor(screen), std::min(minimum, screen.x / referenceWidth));
}

ScreenRect Widget::screenRect() const {
    ScreenRect parentRect{{0.0f, 0.0f}, runtime().screenSize()};
    for (SceneObject* up = object().parent(); up; up = up->parent()) {
        if (const auto* parentWidget = up->getComponent<Widget>()) {
            // This call resolves the higher ancestors itself, so the walk must stop here.
            parentRect = parentWidget->screenRect();
            break;
        }
    }
    const float scale = canvasScale();
    const glm::vec2 size = parentRect.size();
    return ScreenRect{parentRect.min + size * anchorMin + offsetMin * scale,
                      parentRect.min + size * anchorMax + offsetMax * scale};
}

void Widget::place(glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    // Equal anchors make the size independent of the parent's.
    anchorMin = anchorMax = anchor;
    offsetMin = offset - size * 0.5f;
    offsetMax = offset + size * 0.5f;
}

void Widget::fill(glm::vec2 margin) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    offsetMin = margin;
    // The upper offset is negative so that a positive margin insets all four sides.
    offsetMax = -margin;
}

}  // namespace engine
