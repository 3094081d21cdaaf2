// A snake whose level lacks what it needs says so once and stays still,
// rather than failing later in a tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "board/GameManager.h"
#include "board/Snake1.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Animator.h"

namespace {

TEST(MissingLevelPieces, ASnakeWithoutAnExitPathReportsItAndSitsStill) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("snakegrid-missing-pieces-" + std::to_string(getpid()));
    engine::Runtime runtime;
    runtime.log().setKeepLines(true);
    runtime.openPreferences(folder.string());
    runtime.buildList().add(1, "Bare", [](engine::Scene& scene) {
        scene.createObject("GameManager").addComponent<GameManager>();
        scene.createObject("AllGrids").setTag("AllGrids");
        engine::SceneObject& root = scene.createObject("Root");
        root.addComponent<engine::Animator>().addParameter("Hit");
        engine::SceneObject& group = scene.createObject("Group", &root);
        engine::SceneObject& head = scene.createObject("Snake1", &group);
        head.addComponent<engine::BoxCollider>(glm::vec3(0.6f));
        auto& snake = head.addComponent<Snake1>();
        snake.SnakeHead = &scene.createObject("SnakeHead", &group);
        snake.SnakeBody = {&scene.createObject("SnakeBody0", &group)};
        snake.nodes = {&scene.createObject("Node0", &group), &scene.createObject("Node1", &group)};
        snake.Cursor = &scene.createObject("Cursor", &group);
    });
    runtime.loadScene(1);
    for (int i = 0; i < 5; ++i) runtime.frame(1.0 / 60.0);

    int errors = 0;
    for (const engine::LogLine& line : runtime.log().lines()) {
        if (line.level == engine::LogLevel::Error) {
            ++errors;
            EXPECT_EQ(line.text, "Snake1 on Root/Group/Snake1: no object tagged \"ExitPath\"");
        }
    }
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(runtime.activeScene()->find("Snake1")->getComponent<Snake1>()->enabled());
    std::filesystem::remove_all(folder);
}

}  // namespace
