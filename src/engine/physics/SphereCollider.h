// A sphere volume: centre in the object's own axes and a radius scaled by the
// object's largest scale.
#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, bool isTrigger = false,
                            glm::vec3 center = glm::vec3(0.0f))
        : Collider(isTrigger), radius_(radius), center_(center) {}

    std::string_view typeName() const override { return "SphereCollider"; }
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<SphereCollider>(*this);
    }
    float radius() const { return radius_; }
    void setRadius(float radius);
    CollisionShape worldShape() const override;

private:
    float radius_;
    glm::vec3 center_;
};

}  // namespace engine
