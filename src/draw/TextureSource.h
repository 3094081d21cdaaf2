// The textures the draw lists name, made by the front end that draws them:
// text set in runs (letters in one font, emoji in another), the pixels of an
// engine picture, and optionally one board cell drawn once to stamp on every
// cell. The painters ask; each front end answers with its own handles.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "draw/TextureRef.h"

namespace engine {
class RawImageDisplay;
}

namespace draw {

class TextureSource {
public:
    // One run of a text, laid out left to right with the others: its texture
    // of `texels`, drawn `size` pixels large (an emoji's picture is set to the
    // text's size).
    struct TextPiece {
        TextureRef texture;
        glm::ivec2 texels{0};
        glm::vec2 size{0.0f};
        bool emoji = false;
    };
    // A picture's pixels as a texture of `texels`.
    struct Picture {
        TextureRef texture;
        glm::ivec2 texels{0};
    };
    // One cell (its plate, edge and tile, see BoardPainter::cellShapes) in a
    // square texture of `pixels` a side; no texture: cells are drawn shape by
    // shape.
    struct CellTile {
        TextureRef texture;
        int pixels = 0;
    };

    virtual ~TextureSource() = default;

    // The runs of `text` with letters `pixelSize` pixels high (em size); runs
    // that render to nothing are left out.
    virtual std::vector<TextPiece> textPieces(const std::string& text, int pixelSize,
                                              bool bold) = 0;
    // The width of those pieces, without making them: for text that may have
    // to shrink to fit.
    virtual float textWidth(const std::string& text, int pixelSize, bool bold) = 0;
    // The display's pixels (RGBA, rows from the top); no texture while it has
    // none to show.
    virtual Picture picture(const engine::RawImageDisplay& display) = 0;
    // The cell tile for cells `pixelsPerUnit` apart.
    virtual CellTile cellTile(float pixelsPerUnit) {
        static_cast<void>(pixelsPerUnit);
        return {};
    }
    // Called once per layout of the widgets: what no list asked for since may
    // go. The lists laid out keep their textures until the next layout.
    virtual void forgetUnused() {}

    static float width(const std::vector<TextPiece>& pieces) {
        float total = 0.0f;
        for (const TextPiece& piece : pieces) total += piece.size.x;
        return total;
    }
};

}  // namespace draw
