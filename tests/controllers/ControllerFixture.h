// A small board for controller tests: a main camera looking along +z over
// grid cells (trigger boxes on layer 16, tagged "Grid") placed where a test
// wants them, and the input state written directly, one frame at a time.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Camera.h"

namespace engine::test {

class ControllerFixture : public EngineFixture {
protected:
    static constexpr int gridLayer = 16;
    static constexpr std::uint32_t gridMask = 1u << gridLayer;

    static SceneObject& camera(Scene& scene) {
        SceneObject& object = scene.createObject("Main Camera");
        object.setTag("MainCamera");
        object.setPosition({0.0f, 0.0f, -10.0f});
        object.addComponent<Camera>().orthographicSize = 6.0f;
        return object;
    }
    static SceneObject& cell(Scene& scene, glm::vec3 at, std::string name = "") {
        SceneObject& object = scene.createObject(
            name.empty() ? "Grid " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y))
                         : name);
        object.setPosition(at);
        object.setTag("Grid");
        object.setLayer(gridLayer);
        object.addComponent<BoxCollider>(glm::vec3(0.9f, 0.9f, 0.2f), true);
        return object;
    }
    // A piece that the pointer can press: a solid box nearer the camera than the cells.
    static SceneObject& piece(Scene& scene, glm::vec3 at, const char* name = "Piece") {
        SceneObject& object = scene.createObject(name);
        object.setPosition(at);
        object.setTag("Player");
        object.addComponent<BoxCollider>(glm::vec3(0.6f, 0.6f, 1.0f));
        return object;
    }

    glm::vec2 screenPoint(glm::vec3 world) {
        const glm::vec3 point = runtime().mainCamera()->worldToScreenPoint(world);
        return {point.x, point.y};
    }
    float pixelsPerUnit() { return 1.0f / runtime().mainCamera()->worldUnitsPerPixel(); }

    void touch(std::vector<Touch> touches) {
        runtime().input().setTouches(std::move(touches));
        step();
    }
    void holdKey(Key key, bool held) { runtime().input().setKeyHeld(key, held); }

    std::vector<std::string> infoLines() {
        std::vector<std::string> found;
        for (const LogLine& line : runtime().log().lines()) {
            if (line.level == LogLevel::Info) found.push_back(line.text);
        }
        return found;
    }
    int countOfLog(const std::string& text) {
        int count = 0;
        for (const std::string& line : infoLines()) count += line == text;
        return count;
    }
};

}  // namespace engine::test
