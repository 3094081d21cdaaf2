// Keeps a card in a level clear of the snakes and the exit: each frame it
// tries the card under the top bar, above the play bar, then beside the board
// on the left and on the right, and takes the first spot in free space, else
// the first over empty cells only, else the one over the fewest snake parts.
// Only a new spot (or a new window size) moves the card.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/ScreenRect.h"

namespace engine {
class SceneObject;
class Widget;
}  // namespace engine

class CardPlacement : public engine::Component {
public:
    enum class Spot { Top, Bottom, Left, Right };

    // The card's box, placed in the canvas by anchor and reference size.
    engine::Widget* card = nullptr;

    std::string_view typeName() const override { return "CardPlacement"; }
    void setUp() override { place(); }
    void lateTick() override { place(); }

    // Screen rectangles of what the card keeps clear of: the snakes' bodies
    // and the exit cell, and (where it can) every cell of the board.
    struct Clear {
        std::vector<engine::ScreenRect> pieces;
        std::vector<engine::ScreenRect> cells;
    };

    Spot spot() const { return spot_; }
    Clear keepClear() const;

private:
    void place();
    void put(Spot spot, float from);
    int covered(const engine::ScreenRect& box, const std::vector<engine::ScreenRect>& clear) const;

    Spot spot_ = Spot::Top;
    bool placed_ = false;
    glm::vec2 lastScreen_{0.0f};
};
