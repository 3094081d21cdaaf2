// A box volume: centre and size in the object's own axes, scaled and turned
// with the object.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    explicit BoxCollider(glm::vec3 size = glm::vec3(1.0f), bool isTrigger = false,
                         glm::vec3 center = glm::vec3(0.0f))
        : Collider(isTrigger), size_(size), center_(center) {}

    std::string_view typeName() const override { return "BoxCollider"; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<BoxCollider>(*this);
    }
    glm::vec3 size() const { return size_; }
    glm::vec3 center() const { return center_; }
    void setSize(glm::vec3 size);
    void setCenter(glm::vec3 center);
    CollisionShape worldShape() const override;

private:
    glm::vec3 size_;
    glm::vec3 center_;
};

}  // namespace engine
