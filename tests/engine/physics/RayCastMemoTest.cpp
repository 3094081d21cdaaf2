// The ray cast memory answers as the world does: a remembered answer is used
// only while no change to the world could alter it.
#include "engine/physics/RayCastMemo.h"

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// A cast takes a mask with one bit for each layer, while a collider is given a layer number, so
// bit 16 here matches the 16 passed to world.add.
constexpr std::uint32_t gridLayer = 1u << 16;

class RayCastMemoTest : public ::testing::Test {
protected:
    RayCastMemoTest() { far_ = world.add(cell(2.0f), 16, true); }

    static CollisionShape cell(float x, float y = 0.0f) {
        return CollisionShape::box({x, y, 0}, glm::vec3(0.45f));
    }
    std::optional<RayHit> cast() {
        return memo.rayCast(world, {0, 0, 0}, {1, 0, 0}, 3.0f, gridLayer);
    }
    // Reduces the answer to the collider's id, with an empty optional for a miss, so that a step
    // can compare hits and misses alike.
    std::optional<ColliderId> hitNow() {
        const std::optional<RayHit> hit = cast();
        return hit ? std::optional(hit->collider) : std::nullopt;
    }

    PhysicsWorld world;
    RayCastMemo memo;
    ColliderId far_ = noCollider;
};

// Each change alters the answer, so an answer kept past it shows.
TEST_F(RayCastMemoTest, EachChangeToTheWorldIsSeenByTheNextCast) {
    // The first case fills this in when it runs. The lambdas hold it by reference and the expected
    // answers are functions, because the id is not known yet when the table is built.
    ColliderId near = noCollider;
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<std::optional<ColliderId>()> expected;
    };
    const auto nearOne = [&] { return std::optional(near); };
    const auto farOne = [&] { return std::optional(far_); };
    const auto none = [] { return std::optional<ColliderId>(); };
    // The cases run in order on one world, each starting from what the one before left, so a case
    // cannot be moved or dropped alone.
    const Case cases[] = {
        {"a nearer collider added", [&] { near = world.add(cell(1.0f), 16, true); }, nearOne},
        {"it moved away", [&] { world.setShape(near, cell(1.0f, 5.0f)); }, farOne},
        {"it came back", [&] { world.setShape(near, cell(1.0f)); }, nearOne},
        {"it was switched off", [&] { world.setEnabled(near, false); }, farOne},
        {"switched on again", [&] { world.setEnabled(near, true); }, nearOne},
        {"put on another layer", [&] { world.setLayer(near, 3); }, farOne},
        {"back on the grid layer", [&] { world.setLayer(near, 16); }, nearOne},
        {"removed", [&] { world.remove(near); }, farOne},
        {"the far one removed", [&] { world.remove(far_); }, none},
    };
    EXPECT_EQ(hitNow(), far_);
    for (const Case& step : cases) {
        hitNow();  // remembered before the change
        step.apply();
        EXPECT_EQ(hitNow(), step.expected()) << step.change;
    }
}

TEST_F(RayCastMemoTest, ARememberedAnswerIsOnlyForTheSameQuery) {
    world.add(cell(-1.0f), 16, true);
    ASSERT_TRUE(cast());
    const auto back = memo.rayCast(world, {0, 0, 0}, {-1, 0, 0}, 3.0f, gridLayer);
    ASSERT_TRUE(back);
    // The forward cast is asked again after the backward one. Equal ids would mean that the
    // direction was not part of what is remembered.
    EXPECT_NE(back->collider, cast()->collider);
    // Same start and direction, but the ray now ends at x = 1, short of the box centred at x = 2,
    // so the hit remembered for length 3 must not be given.
    EXPECT_FALSE(memo.rayCast(world, {0, 0, 0}, {1, 0, 0}, 1.0f, gridLayer));
    EXPECT_FALSE(memo.rayCast(world, {0, 0, 0}, {1, 0, 0}, 3.0f, 1u << 17));
    EXPECT_TRUE(memo.rayCast(world, {0, 0, 0}, {1, 0, 0}, 3.0f, gridLayer));
}

// Many queries in one state: each still gets its own answer, however they
// share the memory's places.
TEST_F(RayCastMemoTest, ManyQueriesKeepTheirOwnAnswers) {
    // Nothing in the world changes between the rounds, so the second one may be answered from
    // memory.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 600; ++i) {
            // Every third query is the same one at y = 0, which hits; the others pass beside the
            // box. For example i = 3 gives y = 0 and a hit, i = 4 gives y = 4 and a miss.
            const float y = i % 3 == 0 ? 0.0f : static_cast<float>(i);
            const auto hit = memo.rayCast(world, {0, y, 0}, {1, 0, 0}, 3.0f, gridLayer);
            EXPECT_EQ(hit.has_value(), y == 0.0f) << i;
        }
    }
}

}  // namespace
}  // namespace engine
