// The strip behind a level screen's bar, the top bar or the play bar: the
// screen's full width, as tall as the camera keeps the board clear of
// (engine::ViewFit::barHeight), in the screen's backdrop colour, so that the
// run-out of a left or right exit passes under the bar's buttons.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/ui/Camera.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace scenes {

class WidgetFactory;

class BarStrip {
public:
    enum class Edge { Top, Bottom };

    static constexpr glm::vec4 colour = engine::Camera::defaultBackground;

    static void add(WidgetFactory& make, engine::SceneObject& canvas, const std::string& name,
                    Edge edge);
};

}  // namespace scenes
