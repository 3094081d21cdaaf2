/*
 * Keeps an object's place in the tree, its components and its transform. Two results are stored
 * rather than worked out on each read: the active state, pushed down by refreshActiveTree when a
 * flag or parent changes, and the world matrix, marked stale by transformChanged and rebuilt on
 * the next read. Lifecycle calls follow each component's created_ and enableSent_ flags, which the
 * scene also uses, and wait while the scene is building. Changes to the tree or the pose are noted
 * with the runtime.
 */
#include "engine/core/SceneObject.h"

#include <functional>
#include <mutex>
#include <set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/Mutex.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Every tag given to an object, kept for the program's life: a board's
// thousands of cells share a handful of tags.
const std::string& sharedTag(std::string tag) {
    static Mutex guard;
    static std::set<std::string, std::less<>> tags;
    const std::lock_guard lock(guard);
    // Set nodes never move, so the reference stays valid as more tags are added; a tag already
    // there is found instead of stored twice.
    return *tags.insert(std::move(tag)).first;
}

const std::string& untagged() {
    static const std::string& tag = sharedTag("Untagged");
    return tag;
}

}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), tag_(&untagged()) {}

SceneObject::~SceneObject() = default;

Runtime& SceneObject::runtime() const {
    return scene_->runtime();
}

// The holder is made on the first request and shared by later ones until markDestroyed drops it; a
// destroyed object gets no new one.
ObjectRef SceneObject::ref() const {
    if (!alive_ && !destroyed_) {
        alive_ = std::make_shared<SceneObject* const>(const_cast<SceneObject*>(this));
    }
    return ObjectRef(alive_);
}

void SceneObject::setTag(std::string tag) {
    tag_ = &sharedTag(std::move(tag));
}

void SceneObject::setLayer(int layer) {
    layer_ = layer;
    for (auto* collider : getComponents<Collider>()) collider->layerChanged();
}

// Sets flags only and sends no calls. The parent's flag must be right first: a child whose own
// flag is set still ends up inactive under an inactive parent.
void SceneObject::refreshActiveTree() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (SceneObject* child : children_) child->refreshActiveTree();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    const bool wasActive = activeInHierarchy_;
    activeSelf_ = active;
    runtime().changes().noteStructure();
    refreshActiveTree();
    // Switching an object under an inactive parent only stores its flag; calls go out when the
    // effective state changes.
    if (activeInHierarchy_ != wasActive) activationChanged(!wasActive);
}

// Parent first on the way in, children first on the way out.
void SceneObject::activationChanged(bool nowActive) {
    if (scene_->building()) return;
    if (!nowActive) {
        for (SceneObject* child : children_) {
            if (child->activeSelf_) child->activationChanged(false);
        }
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (nowActive) {
            if (!component.created_) {
                component.created_ = true;
                component.onCreate();
            }
            if (component.enabled_ && !component.enableSent_) {
                component.enableSent_ = true;
                component.onEnable();
            }
        } else if (component.enableSent_) {
            component.enableSent_ = false;
            component.onDisable();
        }
    }
    if (nowActive) {
        for (SceneObject* child : children_) {
            if (child->activeSelf_) child->activationChanged(true);
        }
    }
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    runtime().components().add(added);
    // What the object is drawn as may depend on its components.
    runtime().changes().noteStructure();
    if (scene_->building() || !activeInHierarchy() || destroyed_) return;
    // Set before the call: if onCreate turns the component on or off, componentEnabledChanged
    // already acts on it, and the check below does not send onEnable twice.
    added.created_ = true;
    added.onCreate();
    if (added.enabled_ && !added.enableSent_) {
        added.enableSent_ = true;
        added.onEnable();
    }
}

void SceneObject::componentEnabledChanged(Component& component) {
    if (scene_->building() || !activeInHierarchy() || !component.created_) return;
    if (component.enabled_ && !component.enableSent_) {
        component.enableSent_ = true;
        component.onEnable();
    } else if (!component.enabled_ && component.enableSent_) {
        component.enableSent_ = false;
        component.onDisable();
    }
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    // Read before the links change, since both depend on the parent. Scale is not among them: the
    // local scale stays, so the world size follows the new parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    runtime().changes().noteStructure();
    refreshActiveTree();
    if (keepWorldPose) {
        setRotation(worldRotation);
        setPosition(worldPosition);
    } else {
        transformChanged();
    }
    if (activeInHierarchy() != wasActive) activationChanged(!wasActive);
}

void SceneObject::setAsLastSibling() {
    if (!parent_ || parent_->children_.back() == this) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
    runtime().changes().noteStructure();
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (SceneObject* candidate : children_) {
        if (candidate->name_ == name) return candidate;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::setLocalPosition(glm::vec3 position) {
    if (position == localPosition_) return;
    localPosition_ = position;
    transformChanged();
}

void SceneObject::setLocalRotation(glm::quat rotation) {
    if (rotation == localRotation_) return;
    localRotation_ = rotation;
    transformChanged();
}

void SceneObject::setLocalScale(glm::vec3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    transformChanged();
}

glm::mat4 SceneObject::parentToWorld() const {
    return parent_ ? parent_->localToWorld() : glm::mat4(1.0f);
}

const glm::mat4& SceneObject::localToWorld() const {
    if (!worldValid_) {
        // Scale applies first, then rotation, then position: with scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0) in the parent's space.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) *
                                glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parentToWorld() * local;
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        worldValid_ = true;
    }
    return world_;
}

glm::vec3 SceneObject::position() const {
    if (!parent_) return localPosition_;
    return glm::vec3(localToWorld()[3]);
}

void SceneObject::setPosition(glm::vec3 position) {
    if (!parent_) {
        setLocalPosition(position);
        return;
    }
    // Undoes the parent's transform: under an unrotated parent at (10, 0, 0) with scale 2, the
    // world position (14, 0, 0) becomes the local (2, 0, 0).
    setLocalPosition(glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(position, 1.0f)));
}

glm::quat SceneObject::rotation() const {
    if (!parent_) return localRotation_;
    // Called for its side effect: it refreshes worldRotation_ along with the matrix.
    localToWorld();
    return worldRotation_;
}

void SceneObject::setRotation(glm::quat rotation) {
    // With a parent turned 90 degrees about z, a wanted world turn of 120 degrees about z is
    // stored as 30.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

glm::vec3 SceneObject::lossyScale() const {
    // Multiplies the scales axis by axis up to the root and leaves rotations out: 2 over 0.5 gives
    // 1.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 SceneObject::transformDirection(glm::vec3 localDirection) const {
    return rotation() * localDirection;
}

void SceneObject::transformChanged() {
    runtime().changes().noteLook();
    // Marked stale before the colliders hear of it, so one that reads the pose at once gets the
    // new values.
    worldValid_ = false;
    for (const auto& component : components_) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->poseChanged();
    }
    for (SceneObject* child : children_) child->transformChanged();
}

}  // namespace engine
