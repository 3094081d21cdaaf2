// A loaded scene: owns its objects and runs their lifecycle calls stage by
// stage as the runtime's frame asks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ObjectRef.h"

namespace engine {

class Component;
class Runtime;
class SceneObject;

class Scene {
public:
    Scene(Runtime& runtime, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Runtime& runtime() const { return *runtime_; }
    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // A copy of `source` and its children, with copies of the components that
    // can be copied, under `parent` (at the source's world pose).
    SceneObject& copyObject(const SceneObject& source, SceneObject* parent = nullptr);
    // Destroys the object and its children at the end of the frame.
    void destroy(SceneObject& object);
    // Takes the object out of play at once: no more calls, finds or contacts.
    void destroyNow(SceneObject& object);

    // First active object with the tag, in creation order.
    SceneObject* findWithTag(std::string_view tag) const;
    // First object (active or not) with this name, or with this '/' path.
    SceneObject* find(std::string_view nameOrPath) const;
    std::vector<SceneObject*> roots() const;
    // Every live object, parents before children.
    std::vector<SceneObject*> objectsInHierarchyOrder() const;

    // While building, creation calls wait until the builder is done.
    bool building() const { return building_; }
    void finishBuilding();

    // Every live object in creation order.
    std::vector<SceneObject*> objectList() const;

    // Frees the objects destroyed during the frame (the runtime calls this
    // at the end of each frame; the stages themselves run over the runtime's
    // component lists).
    void flushDestroyed();
    // Sends the end-of-scene calls to every object and frees them.
    void destroyAll();

    // Moves an object tree to another scene (objects that survive loads). A
    // move asked for while this scene is being built waits until the build is
    // done, so that the tree starts with the rest of the scene.
    void moveTo(SceneObject& root, Scene& target);

private:
    friend class SceneObject;

    void moveNow(SceneObject& root, Scene& target);
    void markDestroyed(SceneObject& object);

    Runtime* runtime_;
    int buildIndex_;
    std::string name_;
    bool building_ = true;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    // Objects marked by destroy() since the last flush, and whether an object
    // was taken out of play since then: the end of a frame looks only here.
    std::vector<SceneObject*> pendingDestroys_;
    bool holdsDestroyed_ = false;
    std::vector<std::pair<ObjectRef, Scene*>> movesAfterBuilding_;
};

}  // namespace engine
