// An entity of a scene: name, tag, physics layer, active flag, a transform
// (position, rotation, scale, parent, ordered children) and its components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/ObjectRef.h"

namespace engine {

class Runtime;
class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return *tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return *tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // True once destroyed; an object marked for the end of the frame plays on.
    bool isDestroyed() const { return destroyed_; }

    // Hierarchy. Reparenting keeps the world pose unless told otherwise.
    SceneObject* parent() const { return parent_; }
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    // Moves this object to the end of its parent's children: drawn, and hit by
    // the pointer, after its siblings.
    void setAsLastSibling();
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    SceneObject* findChild(std::string_view name) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    // Names from the root joined by '/'.
    std::string path() const;

    // Transform. World values are derived from the parent chain.
    glm::vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(glm::vec3 position);
    glm::quat localRotation() const { return localRotation_; }
    void setLocalRotation(glm::quat rotation);
    glm::vec3 localScale() const { return localScale_; }
    void setLocalScale(glm::vec3 scale);
    glm::vec3 position() const;
    void setPosition(glm::vec3 position);
    glm::quat rotation() const;
    void setRotation(glm::quat rotation);
    glm::vec3 lossyScale() const;
    const glm::mat4& localToWorld() const;
    // A direction in this object's axes turned into world axes (rotation only).
    glm::vec3 transformDirection(glm::vec3 localDirection) const;
    glm::vec3 right() const { return transformDirection({1, 0, 0}); }
    glm::vec3 up() const { return transformDirection({0, 1, 0}); }
    glm::vec3 forward() const { return transformDirection({0, 0, 1}); }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        component->stages_ = static_cast<std::uint8_t>(stagesOf<T>());
        attach(std::move(component));
        return added;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& component : components_) {
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Calls `call(component)` on each active, enabled component in order.
    // Components added meanwhile wait for the next round; one that an earlier
    // call switched off or destroyed is skipped.
    template <class Call>
    void forEachActiveComponent(Call&& call) const {
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *components_[i];
            if (component.isActiveAndEnabled()) call(component);
        }
    }
    // The same, only for components whose class overrides one of `stages`'
    // calls: the others would do nothing.
    template <class Call>
    void forEachActiveComponent(unsigned stages, Call&& call) const {
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *components_[i];
            if ((component.stages_ & stages) && component.isActiveAndEnabled()) call(component);
        }
    }

    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;
    // Empty once the object is destroyed.
    ObjectRef ref() const;

private:
    friend class Component;
    friend class Scene;

    // The stages whose calls T overrides: a stage skips the others.
    template <class T>
    static constexpr unsigned stagesOf() {
        using Call = void (Component::*)();
        using ContactCall = void (Component::*)(Collider&);
        unsigned stages = 0;
        if constexpr (!std::is_same_v<decltype(&T::tick), Call>) stages |= ComponentRegistry::Tick;
        if constexpr (!std::is_same_v<decltype(&T::lateTick), Call>)
            stages |= ComponentRegistry::LateTick;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), ContactCall>)
            stages |= ComponentRegistry::TriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), ContactCall>)
            stages |= ComponentRegistry::TriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), ContactCall>)
            stages |= ComponentRegistry::TriggerExit;
        return stages;
    }

    void attach(std::unique_ptr<Component> component);
    void componentEnabledChanged(Component& component);
    // Sends creation, enable and disable calls after the active state changed.
    void activationChanged(bool nowActive);
    void transformChanged();
    glm::mat4 parentToWorld() const;
    // Recomputes the cached active-in-hierarchy flag of this tree.
    void refreshActiveTree();

    Scene* scene_;
    std::string name_;
    // One copy of each tag serves every object that has it.
    const std::string* tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    // Creation order across scenes: objects destroyed in one frame end in it.
    std::uint64_t serial_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // World pose, derived from the parent chain on demand and kept until
    // this object or an ancestor moves.
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldValid_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    // What refs watch: made by the first ref() (most objects never get one),
    // dropped when the object is destroyed.
    mutable std::shared_ptr<SceneObject* const> alive_;
};

}  // namespace engine
