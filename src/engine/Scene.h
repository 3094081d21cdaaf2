// A loaded scene: owns its objects and runs their lifecycle calls stage by
// stage as the runtime's frame asks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // First object (active or not) with this name, or with this '/' path.
    SceneObject* find(std::string_view nameOrPath) const;
    std::vector<SceneObject*> roots() const;
    // Every live object, parents before children.
    std::vector<SceneObject*> objectsInHierarchyOrder() const;
    std::size_t objectCount() const { return objects_.size(); }

    // While building, creation calls wait until the builder is done.
    bool building() const { return building_; }
    void finishBuilding();

    // Frame stages, run by the runtime.
    void runSetUps();
    void runTicks();
    void runDueWork();
    void runLateTicks();
    void flushDestroyed();
    // Sends the end-of-scene calls to every object and frees them.
    void destroyAll();

    // Moves an object tree to another scene (objects that survive loads).
    void moveTo(SceneObject& root, Scene& target);

private:
    friend class SceneObject;

    template <class Call>
    void forEachLiveComponent(Call call);
    void markDestroyed(SceneObject& object);
    void release(SceneObject& object);

    Runtime* runtime_;
    int buildIndex_;
    std::string name_;
    bool building_ = true;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
