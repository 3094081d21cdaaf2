/*
 * Sorts the active scene objects into lists for drawing. One walk over the runtime's objects files
 * each by the role of its look and then by its components, so one object can land in several
 * lists. Within a list, entries keep the order in which the runtime hands them out. The lists hold
 * plain pointers, so an inventory must not outlive the objects and components it points to.
 */
#include "draw/SceneInventory.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Widget.h"
#include "look/Look.h"

namespace draw {

using engine::LookRole;

SceneInventory SceneInventory::take(const engine::Runtime& runtime) {
    SceneInventory inventory;
    for (const engine::SceneObject* object : runtime.allObjects()) {
        if (object->activeInHierarchy()) inventory.sort(*object);
    }
    return inventory;
}

void SceneInventory::sort(const engine::SceneObject& object) {
    const engine::Look* look = engine::Look::of(object);
    if (look) {
        switch (look->role) {
            case LookRole::Cell:
                cells.push_back(&object);
                break;
            case LookRole::ExitCell:
                exits.push_back(&object);
                break;
            case LookRole::ExitLeftCell:
                leftExits.push_back(&object);
                break;
            case LookRole::Wall:
                walls.push_back(&object);
                break;
            case LookRole::Cursor:
                cursors.push_back(&object);
                break;
            case LookRole::Piece:
                pieces.push_back(&object);
                break;
            case LookRole::Hint:
                hints.push_back(&object);
                break;
            case LookRole::Hand:
                // A hand is listed only if it has a child in the HandTarget role.
                if (engine::Look::childWith(object, LookRole::HandTarget)) hands.push_back(&object);
                break;
            default:
                break;
        }
    }
    // This runs whatever the role, and without a look too; disabled lines and effects are left
    // out.
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* line = dynamic_cast<const engine::LineDrawer*>(component.get())) {
            sortLine(*line, look);
        } else if (const auto* effect =
                       dynamic_cast<const engine::ParticleEffect*>(component.get())) {
            effects.push_back(effect);
        }
    }
    // Unlike lines and effects, a widget is listed without checking here that it is enabled.
    if (object.getComponent<engine::Widget>()) widgets.push_back(&object);
}

// A line whose object has no look, or a look with another role, counts as plain.
void SceneInventory::sortLine(const engine::LineDrawer& line, const engine::Look* look) {
    if (look && look->role == LookRole::Body)
        bodies.push_back(&line);
    else if (look && look->role == LookRole::Road)
        roads.push_back(&line);
    else
        plainLines.push_back(&line);
}

}  // namespace draw
