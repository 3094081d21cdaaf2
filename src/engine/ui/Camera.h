// A camera on a scene object: looks along the object's +z with +x to the
// screen's right and +y up; gives pointer rays and projects world points.
#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

namespace engine {

class Camera : public Component {
public:
    bool orthographic = true;
    // Half the height of the view in world units (orthographic).
    float orthographicSize = 5.0f;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    float nearClip = 0.1f;
    // The game's backdrop: the clear colour a camera starts with, and the colour
    // of whatever stands on it as part of the backdrop (the screen's bars).
    static constexpr glm::vec4 defaultBackground{0.1f, 0.12f, 0.16f, 1.0f};
    // Clear colour of the view, RGBA 0..1.
    float background[4] = {defaultBackground.x, defaultBackground.y, defaultBackground.z,
                           defaultBackground.w};

    std::string_view typeName() const override { return "Camera"; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<Camera>(*this); }

    // The ray through a screen point (pixels, y upward from the bottom-left).
    Ray screenPointToRay(glm::vec2 screenPoint) const;
    // Screen pixels of a world point; z is its depth along the view.
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    // World units per screen pixel at the focal plane (orthographic).
    float worldUnitsPerPixel() const;

private:
    glm::vec2 screen() const;
    glm::vec2 halfExtentsAt(float depth) const;
};

}  // namespace engine
