// A weak reference to a scene object: reads as empty once the object is
// destroyed, so fields that may outlive their object never dangle.
#pragma once

#include <memory>

namespace engine {

class SceneObject;

class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(std::weak_ptr<SceneObject* const> target) : target_(std::move(target)) {}

    SceneObject* get() const {
        const auto alive = target_.lock();
        return alive ? *alive : nullptr;
    }
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<SceneObject* const> target_;
};

}  // namespace engine
