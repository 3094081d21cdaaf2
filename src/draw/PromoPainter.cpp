/*
 * Draws a promotion as a card: a shadow, a plate, then the picture inside a margin. The checks all
 * come before the first shape, so a display that is disabled or has no texture yet leaves no trace
 * on screen. Margin, corners and blur follow the display's canvas scale.
 */
#include "draw/PromoPainter.h"

#include <algorithm>

#include "draw/Painter.h"
#include "draw/TextureSource.h"
#include "draw/Theme.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImageDisplay.h"
#include "look/Look.h"

namespace draw {

namespace {

// The largest box of the picture's proportions that fits, centred.
engine::ScreenRect fitted(const engine::ScreenRect& room, float width, float height) {
    const glm::vec2 size = room.size();
    // The tighter side decides: a 200 by 100 picture in a 100 by 100 room gets scale 0.5 and
    // becomes 100 by 50.
    const float scale = std::min(size.x / width, size.y / height);
    const glm::vec2 half = glm::vec2(width, height) * scale * 0.5f;
    return {room.center() - half, room.center() + half};
}

}  // namespace

bool PromoPainter::draw(const engine::SceneObject& object) {
    const auto* look = object.getComponent<engine::Look>();
    if (!look || look->role != engine::LookRole::PromoPicture) return false;
    const auto* display = object.getComponent<engine::RawImageDisplay>();
    // True from here on even when nothing is drawn, since the object is a promotion display either
    // way.
    if (!display || !display->enabled()) return true;
    // Nothing to show yet (a picture still coming, a video preparing): no
    // empty frame on screen.
    const TextureSource::Picture found = textures_.picture(*display);
    if (!found.texture) return true;
    const engine::ScreenRect rect = display->screenRect();
    const float scale = display->canvasScale();
    const float radius = 18.0f * scale;
    // With y up, lowering only the min corner makes the shadow reach out below the card.
    painter_.shadow({rect.min - glm::vec2(0.0f, 8.0f * scale), rect.max}, radius, 16.0f * scale,
                    Theme::shadow);
    painter_.roundedRect(rect, radius, Theme::plate);
    const auto* button = object.getComponent<engine::Button>();
    const float shade = button && button->pressed() ? 0.8f : 1.0f;
    const engine::ScreenRect inner{rect.min + 6.0f * scale, rect.max - 6.0f * scale};
    // Pressing darkens only the colour channels; the tint's alpha comes from the display's colour.
    painter_.image(
        found.texture, found.texels,
        fitted(inner, static_cast<float>(display->width), static_cast<float>(display->height)),
        {shade, shade, shade, display->color.w});
    return true;
}

}  // namespace draw
