/*
 * Owns a scene's objects and carries them from creation to freeing. While building_ is set,
 * creation and enable calls are held back; finishBuilding carries out the delayed moves, then
 * sends those calls. Ending takes two steps: markDestroyed sends the end calls and unlinks the
 * object, and flushDestroyed frees the memory later, so until that flush a raw pointer can still
 * be asked for destroyed_. The runtime supplies the change counters and the component registry.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// One counter for all scenes, so a serial stays unique and keeps its creation order when its
// object moves to another scene.
std::uint64_t objectsMade = 0;
}  // namespace

Scene::Scene(Runtime& runtime, int buildIndex, std::string name)
    : runtime_(&runtime), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    destroyAll();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *objects_.back();
    object.serial_ = ++objectsMade;
    runtime_->changes().noteStructure();
    if (parent) object.setParent(parent, false);
    return object;
}

SceneObject& Scene::copyObject(const SceneObject& source, SceneObject* parent) {
    SceneObject& copy = createObject(source.name(), nullptr);
    copy.setTag(source.tag());
    copy.setLayer(source.layer());
    // Written directly, before any component is attached: there is nothing to call yet, and attach
    // then sees the right state, so an inactive copy gets no creation calls.
    copy.activeSelf_ = source.activeSelf_;
    copy.refreshActiveTree();
    copy.setLocalScale(source.localScale());
    // The world pose is set while the copy is still a root, and setParent then converts it to the
    // parent's space. Scale is copied as the local value, so a parent of scale 2 doubles the
    // copy's size.
    copy.setRotation(source.rotation());
    copy.setPosition(source.position());
    if (parent) copy.setParent(parent, true);
    for (const auto& component : source.components()) {
        if (auto cloned = component->clone()) {
            copy.attach(std::move(cloned));
        } else {
            runtime_->log().warning("copy of " + source.name() + ": " +
                                    std::string(component->typeName()) + " cannot be copied");
        }
    }
    for (const SceneObject* child : source.children()) copyObject(*child, &copy);
    return copy;
}

void Scene::destroy(SceneObject& object) {
    if (object.pendingDestroy_ || object.destroyed_) return;
    object.pendingDestroy_ = true;
    pendingDestroys_.push_back(&object);
}

void Scene::destroyNow(SceneObject& object) {
    runtime_->changes().noteStructure();
    markDestroyed(object);
}

// Sends the end calls, cuts the object out of the hierarchy and the lookups;
// the memory goes at the end of the frame.
void Scene::markDestroyed(SceneObject& object) {
    if (object.destroyed_) return;
    // Works on a copy of the list, because each child erases itself from children_ while this
    // object is not yet marked destroyed.
    for (SceneObject* child : std::vector<SceneObject*>(object.children_)) markDestroyed(*child);
    for (const auto& component : object.components_) {
        if (component->enableSent_) {
            component->enableSent_ = false;
            component->onDisable();
        }
    }
    for (const auto& component : object.components_) {
        if (component->created_) component->onDestroy();
    }
    object.destroyed_ = true;
    object.scene_->holdsDestroyed_ = true;
    object.alive_.reset();
    if (object.parent_ && !object.parent_->destroyed_)
        std::erase(object.parent_->children_, &object);
}

void Scene::flushDestroyed() {
    // In creation order, as the objects were made; an end call may destroy
    // more objects, which end in this flush too.
    while (!pendingDestroys_.empty()) {
        std::vector<SceneObject*> ending = std::exchange(pendingDestroys_, {});
        // With serials 7 and 3 pending, 3 ends first; if 7 is its child, it ends within that call
        // and its own turn returns at once.
        std::sort(ending.begin(), ending.end(), [](const SceneObject* a, const SceneObject* b) {
            return a->serial_ < b->serial_;
        });
        for (SceneObject* object : ending) markDestroyed(*object);
    }
    if (!holdsDestroyed_) return;
    holdsDestroyed_ = false;
    runtime_->changes().noteStructure();
    // The registry lets go of the components before the objects that own them are freed.
    runtime_->components().dropDestroyed();
    std::erase_if(objects_, [](const auto& object) { return object->destroyed_; });
}

void Scene::destroyAll() {
    // Roots first, so that each tree ends children before parents; counted by index because an end
    // call may add objects and reallocate the list.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->parent_) markDestroyed(*objects_[i]);
    }
    for (std::size_t i = 0; i < objects_.size(); ++i) markDestroyed(*objects_[i]);
    runtime_->components().dropDestroyed();
    objects_.clear();
    pendingDestroys_.clear();
    holdsDestroyed_ = false;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (!object->destroyed_ && *object->tag_ == tag && object->activeInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::find(std::string_view nameOrPath) const {
    // With a slash, the whole path from the root must match: "Menu/Play" finds Play under the root
    // Menu, while "Play" finds the first object of that name at any depth.
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (const auto& object : objects_) {
        if (object->destroyed_) continue;
        if (isPath ? object->path() == nameOrPath : object->name_ == nameOrPath) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> found;
    for (const auto& object : objects_) {
        if (!object->destroyed_ && !object->parent_) found.push_back(object.get());
    }
    return found;
}

std::vector<SceneObject*> Scene::objectsInHierarchyOrder() const {
    std::vector<SceneObject*> ordered;
    ordered.reserve(objects_.size());
    std::vector<SceneObject*> stack;
    const auto rootList = roots();
    // Pushed in reverse, so the first root is popped first. With root A holding B and C, and a
    // second root D, the result is A, B, C, D.
    for (auto root = rootList.rbegin(); root != rootList.rend(); ++root) stack.push_back(*root);
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        ordered.push_back(object);
        for (auto child = object->children_.rbegin(); child != object->children_.rend(); ++child) {
            stack.push_back(*child);
        }
    }
    return ordered;
}

std::vector<SceneObject*> Scene::objectList() const {
    std::vector<SceneObject*> list;
    list.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (!object->destroyed_) list.push_back(object.get());
    }
    return list;
}

void Scene::finishBuilding() {
    if (!building_) return;
    // Cleared before any call goes out, so that objects and components added by a creation call
    // get their own calls at once.
    building_ = false;
    // Taken before the moves the builder asked for, so that kept trees start
    // in their place; a creation call may move its object out as well.
    const std::vector<SceneObject*> built = objectList();
    for (auto& [root, target] : std::exchange(movesAfterBuilding_, {})) {
        SceneObject* object = root.get();
        // The reference is empty if the object was destroyed during the build; the scene differs
        // if the object already left with an earlier move.
        if (object && &object->scene() == this) moveNow(*object, *target);
    }
    // Creation calls of the whole scene, then the enables, before any set-up.
    for (SceneObject* object : built) {
        // An object that is inactive now is left out; its creation calls go out when it first
        // becomes active.
        if (object->destroyed_ || !object->activeInHierarchy()) continue;
        for (std::size_t c = 0; c < object->components_.size(); ++c) {
            Component& component = *object->components_[c];
            if (component.created_) continue;
            component.created_ = true;
            component.onCreate();
        }
    }
    for (SceneObject* object : built) {
        if (object->destroyed_ || !object->activeInHierarchy()) continue;
        for (std::size_t c = 0; c < object->components_.size(); ++c) {
            Component& component = *object->components_[c];
            if (component.created_ && component.enabled_ && !component.enableSent_) {
                component.enableSent_ = true;
                component.onEnable();
            }
        }
    }
}

void Scene::moveTo(SceneObject& root, Scene& target) {
    if (&target == this) return;
    if (building_) {
        movesAfterBuilding_.emplace_back(root.ref(), &target);
        return;
    }
    moveNow(root, target);
}

void Scene::moveNow(SceneObject& root, Scene& target) {
    root.setParent(nullptr, true);
    std::vector<SceneObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (SceneObject* child : tree[i]->children_) tree.push_back(child);
    }
    for (SceneObject* object : tree) {
        auto owned = std::find_if(objects_.begin(), objects_.end(),
                                  [&](const auto& candidate) { return candidate.get() == object; });
        if (owned == objects_.end()) continue;
        // A pending destruction moves along, or the old scene would later mark an object it no
        // longer owns.
        if (object->pendingDestroy_) {
            std::erase(pendingDestroys_, object);
            target.pendingDestroys_.push_back(object);
        }
        object->scene_ = &target;
        // Only ownership moves, so pointers to the object stay valid. It joins the end of the
        // target's list, whose order can therefore differ from serial order.
        target.objects_.push_back(std::move(*owned));
        objects_.erase(owned);
    }
}

}  // namespace engine
