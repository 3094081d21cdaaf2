/*
 * Sorts the runtime's active objects into lists by tag, name, parent and component type. The walk
 * in take passes each active object to sort, whose tests do not exclude one another, so one object
 * can land in several lists. The lists keep the order of that walk and hold plain pointers, so an
 * inventory must not outlive the objects it was taken from.
 */
#include "frontend/SceneInventory.h"

#include "engine/LineDrawer.h"
#include "engine/ParticleEffect.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Widget.h"

namespace frontend {

namespace {

// A text shorter than the prefix simply compares unequal, so no length check is needed.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Border blocks are the children named "Border X,Y" of the "Border" object.
bool isWall(const engine::SceneObject& object) {
    const engine::SceneObject* parent = object.parent();
    return parent && parent->name() == "Border" && startsWith(object.name(), "Border ");
}

// A hand hint is an object named HandHelper… with a "HandTarget" child.
bool isHand(const engine::SceneObject& object) {
    return startsWith(object.name(), "HandHelper") && object.findChild("HandTarget");
}

}  // namespace

SceneInventory SceneInventory::take(const engine::Runtime& runtime) {
    SceneInventory inventory;
    for (const engine::SceneObject* object : runtime.allObjects()) {
        if (object->activeInHierarchy()) inventory.sort(*object);
    }
    return inventory;
}

void SceneInventory::sort(const engine::SceneObject& object) {
    if (object.compareTag("Grid")) cells.push_back(&object);
    if (isWall(object)) walls.push_back(&object);
    if (object.name() == "Cursor") cursors.push_back(&object);
    if (isHand(object)) hands.push_back(&object);
    for (const auto& component : object.components()) {
        // A disabled line or effect is left out even though its object is active.
        if (!component->enabled()) continue;
        if (const auto* line = dynamic_cast<const engine::LineDrawer*>(component.get())) {
            if (line->style == "snake")
                snakes.push_back(line);
            else if (line->style == "path")
                paths.push_back(line);
            else
                plainLines.push_back(line);
        } else if (const auto* effect =
                       dynamic_cast<const engine::ParticleEffect*>(component.get())) {
            effects.push_back(effect);
        }
    }
    // Tested outside the loop, so an object is listed once however many widgets it carries.
    if (object.getComponent<engine::Widget>()) widgets.push_back(&object);
}

}  // namespace frontend
