// How the window draws an object: its role on screen and a variant (a snake's
// colour, a piece's kind). Scene builders attach it; the window switches on the
// role and never on object names, tags or line styles.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"

namespace engine {

enum class LookRole {
    Cell,          // a board cell
    ExitCell,      // the exit cell a snake leaves by
    ExitLeftCell,  // a cell whose volume counts a snake as escaped on the spot
    Wall,          // one block of the board's border
    Road,          // the exit road, drawn through its line's points
    Body,          // a snake's body, drawn through its line's points
    Cursor,        // the ring over a selectable piece's head
    Hand,          // a tutorial hand pointing at its target child
    Hint,          // a hint arrow drawn over the board
    Piece,         // an alternative piece; the variant tells its kind
    PromoPicture,  // a promotion picture, icon or video frame
};

class Look : public Component {
public:
    LookRole role = LookRole::Cell;
    int variant = 0;

    Look() = default;
    Look(LookRole role, int variant) : role(role), variant(variant) {}

    std::string_view typeName() const override { return "Look"; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<Look>(*this); }
};

}  // namespace engine
