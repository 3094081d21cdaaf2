#include "play/HomeLayout.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Widget.h"

// Only a change of shape moves anything, so a resting home screen stays idle.
void HomeLayout::arrange() {
    const glm::vec2 screen = runtime().screenSize();
    const bool wide = screen.x > screen.y;
    if (arranged_ && wide == landscape_) return;
    arranged_ = true;
    landscape_ = wide;
    if (titleColumn) placeColumn(*titleColumn, 0.0f);
    if (buttonColumn) placeColumn(*buttonColumn, 1.0f);
    for (const Spot& spot : spots) {
        if (!spot.widget) continue;
        const glm::vec2 anchor = landscape_ ? spot.landscape : spot.portrait;
        spot.widget->anchorMin = spot.widget->anchorMax = anchor;
    }
}

// Portrait: the reference canvas's width, centred. Landscape: the left
// (side 0) or the right (side 1) half of the screen.
void HomeLayout::placeColumn(engine::Widget& column, float side) const {
    if (landscape_) {
        column.anchorMin = {0.5f * side, 0.0f};
        column.anchorMax = {0.5f * side + 0.5f, 1.0f};
        column.offsetMin = column.offsetMax = glm::vec2(0.0f);
        column.minimumScale = landscapeMinimumScale;
        return;
    }
    const float half = engine::Widget::referenceWidth * 0.5f;
    column.anchorMin = {0.5f, 0.0f};
    column.anchorMax = {0.5f, 1.0f};
    column.offsetMin = {-half, 0.0f};
    column.offsetMax = {half, 0.0f};
    column.minimumScale = 0.0f;
}
