// Level files place the alternative pieces: names in file order, a collider
// and a look per piece, the unit piece's ray origins, the follow snake's
// template and parts, placements and the swipe detector.
#include <gtest/gtest.h>

#include "controllers/FixedDistanceMovement.h"
#include "controllers/GridPlacement.h"
#include "controllers/MoveSnakes.h"
#include "controllers/Movement.h"
#include "controllers/SnakeMovement.h"
#include "controllers/SwipeDetection.h"
#include "controllers/SwipeLogger.h"
#include "controllers/TouchMovement.h"
#include "controllers/UnitMovement.h"
#include "engine/input/PointerRouter.h"
#include "engine/physics/Collider.h"
#include "look/Look.h"
#include "look/PieceKind.h"
#include "support/GameFixture.h"

namespace {

// Loads level text through GameFixture and checks the scene that comes out of it, looking objects
// up by the names the loader gives them. Most tests share this one level, so the order of its
// piece lines matters: the first piece becomes Piece1 and the follow snake, listed sixth, becomes
// Piece6. Two small helpers reduce an object to its controller type and its look, so that a table
// can describe the pieces. The last test loads a smaller level of its own and drags a snake
// against a piece.
const char* const piecesLevel =
    "snakegrid-level 1\nsize 6 6\nexit 5,2 right\n"
    "piece keys 0,0\npiece touch 1,1\npiece unit 2,2\npiece free 3,3\npiece pointer 4,4\n"
    "piece follow 0,5 3\nplacement 5,5\nswipe release-only 30\n";

// Turns a component type into a plain function pointer, so each row of a table can ask for a
// different controller.
template <class T>
bool carries(engine::SceneObject& object) {
    return object.getComponent<T>() != nullptr;
}

// Gives -1 when the object has no look or its look has another role than Piece, so callers can
// compare the result without a null check.
int lookKind(engine::SceneObject& object) {
    const engine::Look* look = engine::Look::of(object);
    return look && look->role == engine::LookRole::Piece ? look->variant : -1;
}

TEST(PieceScene, PiecesAreNamedInFileOrderWithColliderLookAndController) {
    GameFixture game(piecesLevel);
    struct Expected {
        const char* name;
        engine::PieceKind kind;
        bool (*hasController)(engine::SceneObject&);
    };
    // Rows follow the piece lines of the level. The follow snake is left out because its look sits
    // on its body parts, and it has its own test.
    const Expected pieces[] = {
        {"Piece1", engine::PieceKind::Keys, &carries<Movement>},
        {"Piece2", engine::PieceKind::Touch, &carries<TouchMovement>},
        {"Piece3", engine::PieceKind::Unit, &carries<UnitMovement>},
        {"Piece4", engine::PieceKind::Free, &carries<MoveSnakes>},
        {"Piece5", engine::PieceKind::Pointer, &carries<FixedDistanceMovement>}};
    for (const Expected& piece : pieces) {
        SCOPED_TRACE(piece.name);
        engine::SceneObject* object = game.object(piece.name);
        // An assertion rather than an expectation, since the lines below dereference the object.
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(piece.hasController(*object));
        EXPECT_NE(object->getComponent<engine::Collider>(), nullptr);
        EXPECT_EQ(lookKind(*object), static_cast<int>(piece.kind));
        EXPECT_EQ(object->tag(), "Player");
    }
    // A level cell maps straight to world units: cell 1,1 is the point (1, 1, 0).
    EXPECT_EQ(game.position("Piece2"), glm::vec3(1, 1, 0));
    EXPECT_EQ(game.object("Piece5")->layer(), engine::PointerRouter::screenSpaceLayer);
    // The pointer piece lives on the screen-space layer, where units are pixels, so it is compared
    // with the cell's screen point, to within half a pixel.
    const glm::vec2 pointerCell = game.cellPoint(4, 4);
    EXPECT_NEAR(game.position("Piece5").x, pointerCell.x, 0.5f);
    EXPECT_NEAR(game.position("Piece5").y, pointerCell.y, 0.5f);
}

TEST(PieceScene, TheUnitPieceProbesFromFourOriginsAroundIt) {
    GameFixture game(piecesLevel);
    const UnitMovement* unit = game.component<UnitMovement>("Piece3");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(UnitMovement::instance, unit);
    // Each origin lies 0.3 from the piece's centre at (2, 2), along its own axis.
    EXPECT_EQ(unit->RightRayCastPos->position(), glm::vec3(2.3f, 2, 0));
    EXPECT_EQ(unit->LeftRayCastPos->position(), glm::vec3(1.7f, 2, 0));
    EXPECT_EQ(unit->UpRayCastPos->position(), glm::vec3(2, 2.3f, 0));
    EXPECT_EQ(unit->DownRayCastPos->position(), glm::vec3(2, 1.7f, 0));
    // As a child of the piece, the origin travels along when the piece moves.
    EXPECT_EQ(unit->RightRayCastPos->parent(), &unit->object());
}

TEST(PieceScene, TheFollowSnakeGrowsItsPartsFromAnInactiveTemplate) {
    GameFixture game(piecesLevel);
    const SnakeMovement* snake = game.component<SnakeMovement>("Piece6");
    ASSERT_NE(snake, nullptr);
    // The 3 in "follow 0,5 3" counts the head, so only two parts are grown from the template.
    ASSERT_EQ(snake->bodyParts.size(), 3u);
    EXPECT_EQ(lookKind(*snake->bodyParts[0]), static_cast<int>(engine::PieceKind::Follow));
    EXPECT_EQ(lookKind(*snake->bodyParts[2]), static_cast<int>(engine::PieceKind::FollowPart));
    EXPECT_FALSE(snake->bodyTemplate->activeSelf());
    // The snake starts in column 0, so an x above 0 means that its head has already moved during
    // loading.
    EXPECT_GT(snake->bodyParts[0]->position().x, 0.0f) << "the head heads right";
}

TEST(PieceScene, PlacementAndSwipeDetectorFollowTheFile) {
    GameFixture game(piecesLevel);
    EXPECT_NE(game.component<GridPlacement>("Placement1"), nullptr);
    EXPECT_EQ(game.position("Placement1"), glm::vec3(5, 5, 0));
    // The placement overlaps the grid cell it stands on, so it fires without any input and carries
    // Piece1 from 0,0 to 5,5.
    EXPECT_TRUE(game.runtime().log().contains("Place"));
    EXPECT_EQ(game.position("Piece1"), glm::vec3(5, 5, 0)) << "the first \"Player\" object";
    const SwipeDetection* swipe = game.component<SwipeDetection>("SwipeDetection");
    ASSERT_NE(swipe, nullptr);
    // Both values come from the line "swipe release-only 30".
    EXPECT_TRUE(swipe->detectSwipeOnlyAfterRelease);
    EXPECT_EQ(swipe->minDistanceForSwipe, 30.0f);
    EXPECT_NE(game.component<SwipeLogger>("SwipeDetection"), nullptr);
}

// Pieces block a snake as another snake would: a piece's cell reads occupied.
TEST(PieceScene, APieceBlocksASnakesStep) {
    GameFixture game(
        "snakegrid-level 1\nsize 5 3\nexit 4,1 right\nsnake 1 2,1 1,1 0,1\npiece keys 3,1\n");
    // The head at 2,1 is dragged right onto the piece at 3,1 and must stay. The second drag, up to
    // the empty cell 2,2, shows that the snake can move and that the piece alone held it back.
    game.drag({2, 1}, {3, 1});
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 1, 0));
    game.drag({2, 1}, {2, 2});
    EXPECT_EQ(game.position("Snake1"), glm::vec3(2, 2, 0));
}

}  // namespace
