// The ray-probed and free drag controllers on a hand-built board: probe rays
// and their order, drags by pointer travel, flags, snaps and placements.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "ControllerFixture.h"
#include "controllers/GridPlacement.h"
#include "controllers/MoveSnakes.h"
#include "controllers/TouchMovement.h"
#include "controllers/UnitMovement.h"
#include "engine/ui/DebugDraw.h"

namespace engine::test {
namespace {

// Each test builds a small board in a lambda given to start(), lets the controller probe or drag,
// and then reads back the piece's position, the debug lines or the log. The fixtures keep raw
// pointers to the piece and its controller, and every new start() call sets them again. A drag
// test presses on the piece before it moves the pointer, since travel counts from the press. The
// four controllers differ in what a ray hit does: TouchMovement moves the piece onto the cell,
// MoveSnakes sets a flag, and UnitMovement leaves the piece where it is.
const glm::vec4 red{1, 0, 0, 1};
const glm::vec4 blue{0, 0, 1, 1};

// Compares axis by axis with a tolerance of 1e-4, because positions here come from products such
// as 120 * 0.15 / 60, which are not exact in float.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TouchMovementTest : public ControllerFixture {
protected:
    // The ray length and layer are set inside the set-up lambda, so they are in place before the
    // first probe, whose result the tests read straight after this call.
    void startWith(std::vector<glm::vec3> cells, float rayDistance, glm::vec3 pieceAt = {}) {
        start([=, this](Scene& scene) {
            camera(scene);
            for (const glm::vec3& at : cells) cell(scene, at);
            piece_ = &piece(scene, pieceAt);
            touch_ = &piece_->addComponent<TouchMovement>();
            touch_->rayDistance = rayDistance;
            touch_->GridLayer = gridMask;
        });
    }
    SceneObject* piece_ = nullptr;
    TouchMovement* touch_ = nullptr;
};

// Right, then left from where the right ray put it: the last hit decides.
TEST_F(TouchMovementTest, SnapsRayByRayInTheOrderRightLeftUpDown) {
    // The right ray starts at 0 and moves the piece to 1. The left ray then starts at 1 with
    // length 2 and reaches the other cell's near face at -0.55, so the piece ends at -1.
    startWith({{1, 0, 0}, {-1, 0, 0}}, 2.0f);
    expectNear(piece_->position(), {-1, 0, 0});
    const auto& lines = runtime().debug().lines();
    ASSERT_EQ(lines.size(), 4u);
    // Each origin is the piece's position when that ray was cast, so the list also records the two
    // snaps: 0, then 1, then -1 for both vertical rays.
    const glm::vec3 origins[] = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}};
    // Red marks a hit and blue a miss. The up and down rays are blue although they start inside
    // the cell at -1, so a cell around the origin does not count as a hit.
    const glm::vec4 colours[] = {red, red, blue, blue};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectNear(lines[i].from, origins[i]);
        EXPECT_EQ(lines[i].color, colours[i]);
    }
    // A hit is drawn only up to the hit point: the cell centre at 1 less its half width of 0.45
    // gives 0.55. The up ray misses and runs its full length of 2.
    expectNear(lines[0].to, {0.55f, 0, 0});
    expectNear(lines[2].to, {-1, 2, 0});
}

TEST_F(TouchMovementTest, NoHitLeavesThePieceWhereTheDragPutIt) {
    // The only cell is far beyond the ray length of 1, so all four rays miss and the off-grid
    // start position must survive unrounded.
    startWith({{5, 5, 0}}, 1.0f, {0.3f, 0.2f, 0.5f});
    step(3);
    expectNear(piece_->position(), {0.3f, 0.2f, 0.5f});
    const auto& lines = runtime().debug().lines();
    // Still four lines after three more frames: the list holds the probes of one frame and does
    // not pile up.
    ASSERT_EQ(lines.size(), 4u);
    for (const DebugLine& line : lines) {
        EXPECT_EQ(line.color, blue);
        EXPECT_NEAR(glm::distance(line.from, line.to), 1.0f, 1e-4f)
            << "a miss is drawn full length";
    }
}

TEST_F(TouchMovementTest, ASnapSetsZToTheCell) {
    // The cell's near face lies at 0.8 - 0.45 = 0.35, within the ray length of 0.5. The piece
    // takes over the cell's whole position, so z goes from 0.25 to 0.3.
    startWith({{0.8f, 0, 0.3f}}, 0.5f, {0, 0, 0.25f});
    expectNear(piece_->position(), {0.8f, 0, 0.3f});
}

// World travel = pixels x dragSpeed x frame time, on both axes, z kept.
TEST_F(TouchMovementTest, DragFollowsThePointerScaledByFrameTime) {
    for (const double seconds : {1.0 / 60.0, 1.0 / 30.0}) {
        SCOPED_TRACE(seconds);
        // No cells and a ray length of 0 keep snapping out of the way, so only the drag can move
        // the piece.
        startWith({}, 0.0f, {0, 0, 0.25f});
        press(screenPoint({0, 0, 0}));
        runtime().input().setPointerPosition(screenPoint({0, 0, 0}) + glm::vec2(120, -60));
        // The frame is run directly with its own length. At 1/60 s the 120 pixels give 120 * 0.15
        // / 60 = 0.3 units, at 1/30 s they give 0.6.
        runtime().frame(seconds);
        const float scale = 0.15f * static_cast<float>(seconds);
        expectNear(piece_->position(), {120 * scale, -60 * scale, 0.25f});
        release();
    }
}

// Sets up a piece with four child objects as ray origins and one cell to its right. The axis flags
// are left alone here, so a test has to open an axis before a drag can move the piece.
class UnitMovementTest : public ControllerFixture {
protected:
    void startUnit(bool withUpOrigin = true) {
        start([=, this](Scene& scene) {
            camera(scene);
            cell(scene, {1, 0, 0});
            piece_ = &piece(scene, {0, 0, 0});
            unit_ = &piece_->addComponent<UnitMovement>();
            unit_->rayDistance = 1.0f;
            unit_->GridLayer = gridMask;
            // The origins are children of the piece, 0.3 from its centre. The piece stands at
            // zero, so an offset and a world position are the same here.
            auto origin = [&](const char* name, glm::vec3 at) {
                SceneObject& object = scene.createObject(name, piece_);
                object.setPosition(at);
                return &object;
            };
            unit_->RightRayCastPos = origin("Right", {0.3f, 0, 0});
            unit_->LeftRayCastPos = origin("Left", {-0.3f, 0, 0});
            if (withUpOrigin) unit_->UpRayCastPos = origin("Up", {0, 0.3f, 0});
            unit_->DownRayCastPos = origin("Down", {0, -0.3f, 0});
        });
    }
    // Presses the piece, moves the pointer by `travel` pixels in one frame.
    void dragBy(glm::vec2 travel) {
        // Travel is relative to the current pointer position, so repeated calls add up. The press
        // itself is up to the test, which must call press() before the first drag.
        runtime().input().setPointerPosition(runtime().input().pointerPosition() + travel);
        step();
    }
    SceneObject* piece_ = nullptr;
    UnitMovement* unit_ = nullptr;
};

TEST_F(UnitMovementTest, PublishesItselfAtSetUpAndLeavesWithItsScene) {
    startUnit();
    EXPECT_EQ(UnitMovement::instance, unit_);
    scene().destroy(*piece_);
    // The published pointer is checked only after a further frame, once the destruction has run
    // its course.
    step();
    EXPECT_EQ(UnitMovement::instance, nullptr);
}

TEST_F(UnitMovementTest, MovesOnlyOnTheOpenAxes) {
    struct Case {
        bool up, down, left, right;
        bool movesX, movesY;
    };
    // The flags open an axis, not a direction: with only isDown set, the upward travel of 90
    // pixels still moves the piece up, and with only isLeft set it still moves right.
    const Case cases[] = {
        {false, false, false, false, false, false}, {true, false, false, false, false, true},
        {false, true, false, false, false, true},   {false, false, true, false, true, false},
        {false, false, false, true, true, false},   {true, false, false, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.up << c.down << c.left << c.right);
        startUnit();
        press(screenPoint({0, 0, 0}));
        unit_->isUp = c.up;
        unit_->isDown = c.down;
        unit_->isLeft = c.left;
        unit_->isRight = c.right;
        dragBy({60, 90});
        // At one frame of 1/60 s a pixel is worth 0.0025 units, so 60 pixels make 0.15 and 90 make
        // 0.225.
        const float scale = 0.15f / 60.0f;
        expectNear(piece_->position(), {c.movesX ? 60 * scale : 0, c.movesY ? 90 * scale : 0, 0});
        release();
    }
}

TEST_F(UnitMovementTest, TravelMadeWhileClosedIsDropped) {
    startUnit();
    press(screenPoint({0, 0, 0}));
    // The controller follows the pointer even while both axes are closed. If it did not, these 200
    // pixels would land as a jump of 0.5 as soon as isRight is set.
    dragBy({200, 0});
    expectNear(piece_->position(), {0, 0, 0});
    unit_->isRight = true;
    dragBy({0, 0});
    expectNear(piece_->position(), {0, 0, 0});
    // Only the 40 pixels travelled since the previous frame count, which gives 0.1.
    dragBy({40, 0});
    expectNear(piece_->position(), {40 * 0.15f / 60.0f, 0, 0});
}

TEST_F(UnitMovementTest, DirectionDetectionComparesWithTheLastRelease) {
    startUnit();
    press(screenPoint({0, 0, 0}));
    unit_->isRight = true;
    // The drag leaves the piece at x = -0.25, and the release makes that the reference. The first
    // call below finds no difference and logs nothing.
    dragBy({-100, 0});
    release();
    unit_->DirectionDetection();
    EXPECT_EQ(countOfLog("SwipeDirection is Left") + countOfLog("SwipeDirection is Right"), 0);
    // Moving the piece by hand, with no pointer involved, shows that the piece's own position is
    // compared: 0.25 lies right of the reference at -0.25, and -0.75 lies left of it.
    piece_->setPosition(piece_->position() + glm::vec3(0.5f, 0, 0));
    unit_->DirectionDetection();
    piece_->setPosition(piece_->position() - glm::vec3(1.0f, 0, 0));
    unit_->DirectionDetection();
    EXPECT_EQ(infoLines(),
              (std::vector<std::string>{"SwipeDirection is Right", "SwipeDirection is Left"}));
}

TEST_F(UnitMovementTest, ProbesFromItsOriginObjectsAndSkipsAMissingOne) {
    startUnit(false);
    const auto& lines = runtime().debug().lines();
    // An origin that is not set leaves its ray out altogether instead of drawing a miss, so the
    // down ray moves up to index 2.
    ASSERT_EQ(lines.size(), 3u);
    expectNear(lines[0].from, {0.3f, 0, 0});
    EXPECT_EQ(lines[0].color, red);
    expectNear(lines[1].from, {-0.3f, 0, 0});
    EXPECT_EQ(lines[1].color, blue);
    expectNear(lines[2].from, {0, -0.3f, 0});
    // The right ray did hit the cell, yet the piece stays: for this controller a hit is no snap.
    expectNear(piece_->position(), {0, 0, 0});
}

class MoveSnakesTest : public ControllerFixture {
protected:
    void startWith(std::vector<glm::vec3> cells, glm::vec3 pieceAt = {}, bool trigger = false) {
        start([=, this](Scene& scene) {
            camera(scene);
            for (const glm::vec3& at : cells) cell(scene, at);
            piece_ = &piece(scene, pieceAt);
            if (trigger) piece_->getComponent<BoxCollider>()->setTrigger(true);
            free_ = &piece_->addComponent<MoveSnakes>();
            free_->rayDistance = 1.0f;
            free_->GridLayer = gridMask;
            // All flags start out true, so a false one afterwards must have been written by the
            // probe.
            free_->CanMoveRight = free_->CanMoveLeft = free_->CanMoveUp = free_->CanMoveDown = true;
        });
    }
    // The order right, left, up, down must match the flag lists in the test cases.
    std::vector<bool> flags() const {
        return {free_->CanMoveRight, free_->CanMoveLeft, free_->CanMoveUp, free_->CanMoveDown};
    }
    SceneObject* piece_ = nullptr;
    MoveSnakes* free_ = nullptr;
};

TEST_F(MoveSnakesTest, OneTickRewritesAllFourFlags) {
    struct Case {
        std::vector<glm::vec3> cells;
        std::vector<bool> flags;
    };
    // With a ray length of 1 a neighbour at distance 1 is hit at 0.55, while a cell at distance 2
    // begins at 1.55 and is out of reach.
    const Case cases[] = {
        {{{0, -1, 0}}, {false, false, false, true}},
        {{{1, 0, 0}, {0, 1, 0}}, {true, false, true, false}},
        {{{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}}, {true, true, true, true}},
        {{{2, 0, 0}}, {false, false, false, false}}};
    for (const Case& c : cases) {
        startWith(c.cells);
        EXPECT_EQ(flags(), c.flags);
        EXPECT_EQ(piece_->position(), glm::vec3(0, 0, 0));
    }
}

TEST_F(MoveSnakesTest, SnapsOntoAGridCellItEntersZIncluded) {
    start([this](Scene& scene) {
        camera(scene);
        cell(scene, {1, 0, 0.3f});
        // A trigger as large as a cell but not made by cell(), to show that overlapping just any
        // trigger does not snap the piece.
        SceneObject& other = scene.createObject("NotACell");
        other.setPosition({-1, 0, 0});
        other.addComponent<BoxCollider>(glm::vec3(0.9f), true);
        // The piece starts clear of both boxes, so each overlap begins in a frame the test
        // chooses.
        piece_ = &piece(scene, {5, 5, 0});
        free_ = &piece_->addComponent<MoveSnakes>();
    });
    piece_->setPosition({-0.8f, 0, 0});
    step();
    expectNear(piece_->position(), {-0.8f, 0, 0});
    piece_->setPosition({0.8f, 0, 0.2f});
    step();
    expectNear(piece_->position(), {1, 0, 0.3f});
}

// Mouse X decides whether x moves, Mouse Y whether anything is stored: travel
// made while Mouse Y is past the threshold adds up and lands later.
TEST_F(MoveSnakesTest, DragRuleLogsMouseXAndStoresOnlyWhileLevel) {
    startWith({});
    press(screenPoint({0, 0, 0}));
    const glm::vec2 start = screenPoint({0, 0, 0});
    auto dragTo = [&](float dx, float mouseX, float mouseY) {
        runtime().input().setAxis("Mouse X", mouseX);
        runtime().input().setAxis("Mouse Y", mouseY);
        runtime().input().setPointerPosition(start + glm::vec2(dx, 0));
        step();
    };
    // This drag rule ignores frame time: a pixel is worth 0.15 units, so 10 pixels give 1.5.
    dragTo(10, 0.5f, 0.0f);
    EXPECT_NEAR(piece_->position().x, 1.5f, 1e-4f);
    dragTo(30, 0.5f, 0.2f);
    EXPECT_NEAR(piece_->position().x, 1.5f, 1e-4f);
    // The last stored pointer offset is still 10, so this frame applies 30 pixels: 1.5 + 4.5 = 6.
    dragTo(40, 0.5f, 0.0f);
    EXPECT_NEAR(piece_->position().x, 6.0f, 1e-4f);
    // Mouse X is too small to move the piece, but Mouse Y is level, so the pointer is stored and
    // these 5 pixels are lost. The next frame adds just 1 pixel, or 0.15.
    dragTo(45, 0.01f, 0.0f);
    EXPECT_NEAR(piece_->position().x, 6.0f, 1e-4f);
    dragTo(46, 0.5f, 0.0f);
    EXPECT_NEAR(piece_->position().x, 6.15f, 1e-4f);
    EXPECT_EQ(piece_->position().y, 0.0f);
    EXPECT_EQ(infoLines(), (std::vector<std::string>{"0.5", "0.5", "0.5", "0.01", "0.5"}));
}

class GridPlacementTest : public ControllerFixture {
protected:
    void startPlacement(bool withPlayer) {
        start([=, this](Scene& scene) {
            camera(scene);
            if (withPlayer) player_ = &piece(scene, {7, 7, 0}, "Player");
            SceneObject& other = scene.createObject("Wall");
            other.setPosition({-3, 0, 0});
            other.addComponent<BoxCollider>(glm::vec3(0.9f), true);
            cell(scene, {3, 0, 0.3f});
            placer_ = &scene.createObject("Placement");
            // The placer starts away from both the wall and the cell, so nothing is placed until a
            // test moves it.
            placer_->setPosition({0, 3, 0});
            placer_->addComponent<BoxCollider>(glm::vec3(0.5f));
            placer_->addComponent<GridPlacement>();
        });
    }
    SceneObject* player_ = nullptr;
    SceneObject* placer_ = nullptr;
};

TEST_F(GridPlacementTest, PlacesThePlayerOnAGridCellItTouches) {
    startPlacement(true);
    placer_->setPosition({-3, 0, 0});
    step();
    EXPECT_EQ(countOfLog("Place"), 0);
    placer_->setPosition({3, 0, 0});
    step();
    EXPECT_EQ(infoLines(), std::vector<std::string>{"Place"});
    // The player takes the cell's position, z of 0.3 included, not that of the placer, which is at
    // z 0.
    expectNear(player_->position(), {3, 0, 0.3f});
    // Stepping off the cell for a frame ends the contact, so coming back counts as a new one and
    // places again.
    placer_->setPosition({0, 3, 0});
    step();
    placer_->setPosition({3, 0, 0});
    step();
    EXPECT_EQ(countOfLog("Place"), 2);
}

TEST_F(GridPlacementTest, WithoutAPlayerItStillLogsPlace) {
    startPlacement(false);
    placer_->setPosition({3, 0, 0});
    // With no player to move, the contact must still get through to the log line without failing.
    step();
    EXPECT_EQ(infoLines(), std::vector<std::string>{"Place"});
}

}  // namespace
}  // namespace engine::test
