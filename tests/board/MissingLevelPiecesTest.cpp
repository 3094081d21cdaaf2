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

// Builds a small scene by hand, once for each missing piece, and checks that the snake logs
// exactly one error and ends up disabled. Each value here names the piece that buildWithout skips,
// and the test's table pairs it with the message expected. The scene is registered as a level, so
// it is built through loadScene as part of a bare runtime, with no board or pointer input.
enum class Leave { exitPath, wayPoint, headMarker, cursor, bodyMarkers, secondNode };

// A hand-built level with everything a snake needs but the one piece left out.
void buildWithout(engine::Scene& scene, Leave left) {
    scene.createObject("GameManager").addComponent<GameManager>();
    scene.createObject("AllGrids").setTag("AllGrids");
    if (left != Leave::exitPath) {
        engine::SceneObject& path = scene.createObject("ExitPath");
        path.setTag("ExitPath");
        // The end point stays in place, so the tagged path is still found and only the way point
        // lookup can fail.
        if (left != Leave::wayPoint) scene.createObject("WayPointR1", &path);
        scene.createObject("EndPointR1", &path);
    }
    engine::SceneObject& root = scene.createObject("Root");
    root.addComponent<engine::Animator>().addParameter("Hit");
    engine::SceneObject& group = scene.createObject("Group", &root);
    engine::SceneObject& head = scene.createObject("Snake1", &group);
    head.addComponent<engine::BoxCollider>(glm::vec3(0.6f));
    auto& snake = head.addComponent<Snake1>();
    // The snake's fields are filled after addComponent returns, so its check has to run later than
    // that call, or complete snakes would be reported too.
    if (left != Leave::headMarker) snake.SnakeHead = &scene.createObject("SnakeHead", &group);
    if (left != Leave::bodyMarkers) snake.SnakeBody = {&scene.createObject("SnakeBody0", &group)};
    snake.nodes = {&scene.createObject("Node0", &group)};
    // Two nodes are the minimum, so skipping this one leaves a single node.
    if (left != Leave::secondNode) snake.nodes.push_back(&scene.createObject("Node1", &group));
    if (left != Leave::cursor) snake.Cursor = &scene.createObject("Cursor", &group);
}

TEST(MissingLevelPieces, ASnakeMissingAPieceReportsItAndSitsStill) {
    struct Case {
        Leave left;
        const char* error;
    };
    const Case cases[] = {
        {Leave::exitPath, "no object tagged \"ExitPath\""},
        {Leave::wayPoint, "no \"WayPointR1\" on the exit path"},
        {Leave::headMarker, "no head marker or cursor"},
        {Leave::cursor, "no head marker or cursor"},
        {Leave::bodyMarkers, "no body markers"},
        {Leave::secondNode, "fewer than two nodes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The process id keeps test processes running side by side apart; cases within one process
        // share the folder, so each removes it at the end.
        const auto folder = std::filesystem::temp_directory_path() /
                            ("snakegrid-missing-pieces-" + std::to_string(getpid()));
        engine::Runtime runtime;
        runtime.log().setKeepLines(true);
        runtime.openPreferences(folder.string());
        runtime.buildList().add(1, "Bare",
                                [&c](engine::Scene& scene) { buildWithout(scene, c.left); });
        runtime.loadScene(1);
        // Several frames give a snake that complained on every tick the chance to push the count
        // above one.
        for (int i = 0; i < 5; ++i) runtime.frame(1.0 / 60.0);

        int errors = 0;
        for (const engine::LogLine& line : runtime.log().lines()) {
            if (line.level == engine::LogLevel::Error) {
                ++errors;
                // The text starts with the component and its path in the scene, so an error from
                // another object fails here as well.
                EXPECT_EQ(line.text, std::string("Snake1 on Root/Group/Snake1: ") + c.error);
            }
        }
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(runtime.activeScene()->find("Snake1")->getComponent<Snake1>()->enabled());
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
