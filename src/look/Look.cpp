/*
 * Finds roles through an object's Look component; without one, no role matches, not even Cell, the
 * default. childWith() tests what children() lists, not their descendants.
 */
#include "look/Look.h"

#include "engine/core/SceneObject.h"

namespace engine {

const Look* Look::of(const SceneObject& object) {
    return object.getComponent<Look>();
}

bool Look::is(const SceneObject& object, LookRole role) {
    const Look* look = of(object);
    return look && look->role == role;
}

const SceneObject* Look::childWith(const SceneObject& object, LookRole role) {
    for (const SceneObject* child : object.children()) {
        if (is(*child, role)) return child;
    }
    return nullptr;
}

}  // namespace engine
