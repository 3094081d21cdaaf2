/*
 * Turns one object's widgets into painter calls, laid down from back to front. draw() offers the
 * object to PromoPainter first, then hands each enabled component of a known kind to the method
 * for it. Labels and button captions meet in text(), which measures through the texture source,
 * shrinks the size to fit and only then asks for the pieces. Screen y points up here, so a
 * negative y offset moves a shape down.
 */
#include "draw/WidgetPainter.h"

#include <algorithm>
#include <cmath>

#include "draw/IconPainter.h"
#include "draw/Painter.h"
#include "draw/PromoPainter.h"
#include "draw/TextureSource.h"
#include "draw/Theme.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageDisplay.h"
#include "engine/ui/RawImageDisplay.h"

namespace draw {

namespace {

glm::vec4 shade(glm::vec4 colour, float factor) {
    return {colour.x * factor, colour.y * factor, colour.z * factor, colour.w};
}

glm::vec4 multiply(glm::vec4 a, glm::vec4 b) {
    return a * b;
}

engine::ScreenRect shifted(const engine::ScreenRect& rect, glm::vec2 by) {
    return {rect.min + by, rect.max + by};
}

engine::ScreenRect grown(const engine::ScreenRect& rect, float by) {
    return {rect.min - by, rect.max + by};
}

}  // namespace

void WidgetPainter::draw(const engine::SceneObject& object) {
    // An object that PromoPainter takes is finished here, so its components are not drawn a second
    // time.
    if (PromoPainter(painter_, textures_).draw(object)) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* asLabel = dynamic_cast<const engine::TextLabel*>(component.get())) {
            label(*asLabel);
        } else if (const auto* asButton = dynamic_cast<const engine::Button*>(component.get())) {
            button(*asButton);
        } else if (const auto* asImage =
                       dynamic_cast<const engine::ImageDisplay*>(component.get())) {
            image(*asImage);
        } else if (const auto* asRaw =
                       dynamic_cast<const engine::RawImageDisplay*>(component.get())) {
            rawImage(*asRaw);
        }
    }
}

void WidgetPainter::label(const engine::TextLabel& label) {
    text(label.text, label.screenRect(),
         TextStyle{label.fontSize * label.canvasScale(), label.bold, label.align, label.color});
}

void WidgetPainter::button(const engine::Button& button) {
    const float scale = button.canvasScale();
    engine::ScreenRect face = button.screenRect();
    const float radius = face.size().y * 0.32f;
    const bool pressed = button.pressed();
    if (pressed) face = shifted(face, {0.0f, -5.0f * scale});
    const float lift = pressed ? 2.0f : 8.0f;
    if (button.focused()) focusRing(face, radius, scale);
    // At scale 1 the shadow lies 8 pixels below a resting face and 2 below a pressed one, which
    // has itself dropped 5. The shadow thus moves only from 8 to 7 while the face sinks towards
    // it.
    painter_.shadow(shifted(face, {0.0f, -lift * scale}), radius, 10.0f * scale, Theme::shadow);
    glm::vec4 colour = pressed ? shade(button.color, 0.82f) : button.color;
    // Alpha drops along with the colour, which shade() would leave alone, so a disabled button
    // also turns more see-through.
    if (!button.interactable)
        colour = {colour.x * 0.6f, colour.y * 0.6f, colour.z * 0.6f, colour.w * 0.6f};
    painter_.roundedRect(face, radius, colour);
    // Upper half of the face, inset at the sides by half the corner radius to keep clear of the
    // rounded corners.
    const engine::ScreenRect gloss{{face.min.x + radius * 0.5f, face.center().y},
                                   {face.max.x - radius * 0.5f, face.max.y - 4.0f * scale}};
    painter_.roundedRect(gloss, radius * 0.6f, {1.0f, 1.0f, 1.0f, pressed ? 0.06f : 0.14f});
    buttonFace(button, face);
}

// A bright ring with a dark rim inside it, around the face: it reads on the
// dark backdrop, on the cards and on the bright buttons beside it.
void WidgetPainter::focusRing(const engine::ScreenRect& face, float radius, float scale) {
    // At scale 1 the bright band runs from 9 to 22 pixels outside the face and the dark rim from 0
    // to 9. Radius and rectangle grow by the same amount, which keeps the corners concentric. The
    // ring has to come before the face, which covers its middle.
    const float outer = 22.0f * scale;
    const float inner = 9.0f * scale;
    painter_.roundedRect(grown(face, outer), radius + outer, Theme::focus);
    painter_.roundedRect(grown(face, inner), radius + inner, Theme::focusRim);
}

// The icon and the label, side by side and centred as a group.
void WidgetPainter::buttonFace(const engine::Button& button, const engine::ScreenRect& face) {
    const glm::vec2 size = face.size();
    const bool hasIcon = IconPainter::known(button.icon);
    const glm::vec4 ink = button.interactable ? Theme::ink : shade(Theme::ink, 1.6f);
    IconPainter icons(painter_);
    if (button.label.empty()) {
        if (!hasIcon) return;
        const float side = size.y * 0.5f;
        icons.draw(button.icon, {face.center() - side * 0.5f, face.center() + side * 0.5f}, ink,
                   button.color);
        return;
    }
    // On a face 200 by 100 with an icon, the letters are 36 pixels, the icon 40 and the gap 18, so
    // the text may take 180 - 58 = 122. A text 60 wide makes a group of 118, starting 59 left of
    // the centre.
    const float pixelSize = std::round(size.y * 0.36f);
    const float iconSide = hasIcon ? size.y * 0.4f : 0.0f;
    const float gap = hasIcon ? size.y * 0.18f : 0.0f;
    const float textWidth =
        std::min(textures_.textWidth(button.label, static_cast<int>(pixelSize), true),
                 size.x * 0.9f - iconSide - gap);
    const float left = face.center().x - (iconSide + gap + textWidth) * 0.5f;
    if (hasIcon) {
        const glm::vec2 iconCentre{left + iconSide * 0.5f, face.center().y};
        icons.draw(button.icon, {iconCentre - iconSide * 0.5f, iconCentre + iconSide * 0.5f}, ink,
                   button.color);
    }
    const engine::ScreenRect textBox{{left + iconSide + gap, face.min.y},
                                     {left + iconSide + gap + textWidth, face.max.y}};
    // The box is as wide as the measured text, so text() has to shrink it only when the limit
    // above cut the width.
    text(button.label, textBox,
         TextStyle{pixelSize, true, engine::TextLabel::Align::Center, ink, false});
}

void WidgetPainter::image(const engine::ImageDisplay& image) {
    const engine::ScreenRect rect = image.screenRect();
    // A known icon replaces the panel and its shadow. The image colour multiplies the ink, so
    // white leaves the ink as it is.
    if (!image.picture.empty() && IconPainter::known(image.picture)) {
        IconPainter(painter_).draw(image.picture, rect, multiply(Theme::ink, image.color),
                                   glm::vec4(0.0f));
        return;
    }
    const float radius = image.cornerRadius * image.canvasScale();
    // Only rounded, nearly opaque panels get a shadow; it would show through a fainter one.
    if (radius > 0.0f && image.color.w >= 0.9f) {
        const float scale = image.canvasScale();
        painter_.shadow(shifted(rect, {0.0f, -10.0f * scale}), radius, 18.0f * scale,
                        Theme::shadow);
    }
    painter_.roundedRect(rect, radius, image.color);
}

void WidgetPainter::rawImage(const engine::RawImageDisplay& image) {
    const TextureSource::Picture found = textures_.picture(image);
    painter_.image(found.texture, found.texels, image.screenRect(), image.color);
}

void WidgetPainter::text(const std::string& content, const engine::ScreenRect& rect,
                         const TextStyle& style) {
    int pixelSize = static_cast<int>(std::lround(style.pixelSize));
    const float room = rect.size().x;
    const float wide = textures_.textWidth(content, pixelSize, style.bold);
    // Width is taken as proportional to size: text of 40 pixels that is 500 wide in a room of 400
    // becomes 32. The cast rounds down, towards fitting, and a box without width leaves the size
    // alone.
    if (wide > room && room > 0.0f)
        pixelSize = std::max(1, static_cast<int>(static_cast<float>(pixelSize) * room / wide));
    const std::vector<TextureSource::TextPiece> pieces =
        textures_.textPieces(content, pixelSize, style.bold);
    const float total = TextureSource::width(pieces);
    float x = style.align == engine::TextLabel::Align::Left    ? rect.min.x
              : style.align == engine::TextLabel::Align::Right ? rect.max.x - total
                                                               : rect.center().x - total * 0.5f;
    x = std::round(x);
    // Tested after shrinking, so a label reduced from 40 to 32 loses its shadow.
    const bool shadowed = style.shadow && pixelSize >= 40;
    for (const TextureSource::TextPiece& piece : pieces) {
        const float bottom = std::round(rect.center().y - piece.size.y * 0.5f);
        const engine::ScreenRect box{{x, bottom}, {x + piece.size.x, bottom + piece.size.y}};
        // White keeps an emoji's own colours, while the style's alpha still fades it with the
        // letters.
        const glm::vec4 tint =
            piece.emoji ? glm::vec4(1.0f, 1.0f, 1.0f, style.colour.w) : style.colour;
        if (shadowed && !piece.emoji) {
            // At size 40 the floor of 2 replaces 1.6; at 100 the drop is 4.
            const float drop = std::max(2.0f, static_cast<float>(pixelSize) * 0.04f);
            painter_.image(piece.texture, piece.texels, shifted(box, {drop * 0.5f, -drop}),
                           {0.0f, 0.0f, 0.0f, 0.35f * style.colour.w});
        }
        painter_.image(piece.texture, piece.texels, box, tint);
        x += piece.size.x;
    }
}

}  // namespace draw
