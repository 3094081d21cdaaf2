// How the window draws an object: its role on screen and a variant (a body's
// pattern, a piece's kind). Scene builders attach it; the window switches on the
// role and never on object names, tags or line styles.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

enum class LookRole {
    Cell,          // a board cell
    ExitCell,      // the exit cell, where the exit road starts
    ExitLeftCell,  // an exit on the spot: a cell whose volume lets a body out where it stands
    Wall,          // one block of the board's border
    Road,          // the exit road, drawn through its line's points
    Body,          // a moving body, drawn through its line's points; the variant picks its pattern
    Cursor,        // the ring over a selectable body's head
    Hand,          // a tutorial hand, pointing from itself to its HandTarget child
    Hint,          // a hint arrow drawn over the board
    Piece,         // an alternative piece; the variant tells its kind
    PromoPicture,  // a promotion picture, icon or video frame
    HandTarget,    // the point a Hand drags to
};

class Look : public Component {
public:
    LookRole role = LookRole::Cell;
    int variant = 0;

    Look() = default;
    Look(LookRole role, int variant) : role(role), variant(variant) {}

    std::string_view typeName() const override { return "Look"; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<Look>(*this); }

    // The object's look, or null when the window has no role for it.
    static const Look* of(const SceneObject& object);
    // Whether the object's look has this role.
    static bool is(const SceneObject& object, LookRole role);
    // The first child of `object` whose look has this role, or null.
    static const SceneObject* childWith(const SceneObject& object, LookRole role);
};

}  // namespace engine
