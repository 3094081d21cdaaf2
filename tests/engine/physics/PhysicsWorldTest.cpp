/*
 * Checks PhysicsWorld through its public calls: ray casts that return the nearest collider entered
 * from outside, and steps that report Enter, Stay and Exit for overlapping pairs with a trigger.
 * The tests place boxes and spheres, change them through their handles, and compare the answers
 * with distances worked out by hand. Ray tests mostly go through hitId and hitDistance; contact
 * tests go through the fixture's step, which turns contacts into short strings such as "Enter
 * 1-2". Those strings name handles by number, so the order in which a test adds its colliders is
 * part of what it expects. Changes to colliders show up as contact events at the next step, which
 * is compared with the one before.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/CollisionVolume.h"

namespace engine {
namespace {

// One bit for each layer from 0 to 31, so a cast with this mask passes over no collider because of
// its layer.
constexpr std::uint32_t allLayers = 0xFFFFFFFFu;
// Half the diagonal of a square with half extent 1: how far such a box reaches along an axis once
// turned by 45 degrees.
const float root2 = std::sqrt(2.0f);

// angleAxis needs a unit axis, so the axis is normalised here and callers may pass one like {1, 1,
// 1}. A zero axis has no direction and must not be passed.
glm::quat turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// Handles are printed in the order the contact holds them. The expected strings put the lower
// handle first, so they also pin down that a is below b.
std::string describe(const Contact& contact) {
    const char* phase = contact.phase == ContactPhase::Enter  ? "Enter"
                        : contact.phase == ContactPhase::Stay ? "Stay"
                                                              : "Exit";
    return std::string(phase) + " " + std::to_string(contact.a) + "-" + std::to_string(contact.b);
}

using Events = std::vector<std::string>;

// GoogleTest builds a new fixture object for each TEST_F, so a test starts with an empty world
// whose first handle is 1. Adding a collider earlier in a test shifts the numbers in its expected
// events.
class PhysicsWorldTest : public ::testing::Test {
protected:
    // Takes half extents, so the default is a unit cube with faces 0.5 from its centre: a box at x
    // = 3 is entered at 2.5 by a ray from the origin along x.
    ColliderId box(glm::vec3 center, glm::vec3 half = glm::vec3(0.5f), int layer = 0,
                   bool isTrigger = false) {
        return world.add(CollisionShape::box(center, half), layer, isTrigger);
    }
    ColliderId sphere(glm::vec3 center, float radius, int layer = 0, bool isTrigger = false) {
        return world.add(CollisionShape::sphere(center, radius), layer, isTrigger);
    }
    // The handle hit, or noCollider on a miss.
    ColliderId hitId(glm::vec3 origin, glm::vec3 direction, float maxDistance = unbounded,
                     std::uint32_t mask = allLayers) const {
        const auto hit = world.rayCast(origin, direction, maxDistance, mask);
        return hit ? hit->collider : noCollider;
    }
    // A miss gives -1, which cannot be confused with a hit, since a collider ahead of the origin
    // lies at a distance of zero or more.
    float hitDistance(glm::vec3 origin, glm::vec3 direction, float maxDistance = unbounded) const {
        const auto hit = world.rayCast(origin, direction, maxDistance, allLayers);
        return hit ? hit->distance : -1.0f;
    }
    Events step() {
        // A fresh vector for each call keeps contacts of an earlier step out of the returned
        // events.
        std::vector<Contact> contacts;
        world.step(contacts);
        Events events;
        for (const Contact& contact : contacts) events.push_back(describe(contact));
        return events;
    }
    // Cells of a board: 0.9 wide boxes on a 1-unit grid in the z = 0 plane.
    std::vector<std::vector<ColliderId>> board(int width, int height, bool isTrigger = true) {
        // Handles run up each column first: in an empty world cell (x, y) gets handle x * height +
        // y + 1, so board(3, 1) yields 1, 2 and 3. Neighbouring boxes leave a gap of 0.1, from
        // 0.45 to 0.55 past a cell's centre, so they never touch each other.
        std::vector<std::vector<ColliderId>> cells(width, std::vector<ColliderId>(height));
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                cells[x][y] = box({float(x), float(y), 0.0f}, glm::vec3(0.45f), 16, isTrigger);
            }
        }
        return cells;
    }

    PhysicsWorld world;
};

TEST_F(PhysicsWorldTest, RayReportsTheNearestOfSeveralColliders) {
    // The farthest box is added first and the nearest last, so neither the order of adding nor the
    // handle can give the right answer by accident.
    const ColliderId far = box({9, 0, 0});
    const ColliderId offAxis = box({1.5f, 2, 0});
    const ColliderId middle = sphere({6, 0, 0}, 0.5f);
    const ColliderId near = box({3, 0, 0});
    // The direction has length 2, yet the expected distance is 2.5 and not 1.25: distances are in
    // world units, not multiples of the direction vector.
    const auto hit = world.rayCast({0, 0, 0}, {2, 0, 0}, unbounded, allLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, near);
    EXPECT_FLOAT_EQ(hit->distance, 2.5f);
    EXPECT_FLOAT_EQ(hit->point.x, 2.5f);
    EXPECT_FLOAT_EQ(hit->point.y, 0.0f);
    // These casts show that the other three colliders can be hit too, so the first ray passed them
    // over because of where they stand.
    EXPECT_EQ(hitId({12, 0, 0}, {-1, 0, 0}), far);
    EXPECT_EQ(hitId({6, -5, 0}, {0, 1, 0}), middle);
    EXPECT_EQ(hitId({1.5f, -5, 0}, {0, 1, 0}), offAxis);
}

TEST_F(PhysicsWorldTest, LayerMaskSelectsTheCollidersThatCount) {
    const ColliderId onTwo = box({3, 0, 0}, glm::vec3(0.5f), 2);
    const ColliderId onLast = box({6, 0, 0}, glm::vec3(0.5f), 31);
    struct Case {
        std::uint32_t mask;
        ColliderId expected;
    };
    // A collider outside the mask does not block the ray: with bit 31 alone, the box on layer 2 is
    // passed through and the one behind it is reported. No collider is on layer 7 yet, so that
    // mask misses.
    const std::vector<Case> cases = {
        {allLayers, onTwo},    {1u << 2, onTwo}, {1u << 31, onLast},
        {1u << 7, noCollider}, {0u, noCollider}, {(1u << 31) | (1u << 7), onLast},
        {~(1u << 2), onLast},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}, unbounded, row.mask), row.expected)
            << "mask " << std::hex << row.mask;
    }
    // A layer change must count in the very next cast, both ways: found under the new bit and no
    // longer under the old one.
    world.setLayer(onTwo, 7);
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}, unbounded, 1u << 7), onTwo);
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}, unbounded, 1u << 2), noCollider);
}

TEST_F(PhysicsWorldTest, MaxDistanceBoundsWhereTheRayMayEnter) {
    const ColliderId target = box({3, 0, 0});  // entered at 2.5
    struct Case {
        float maxDistance;
        bool hits;
    };
    // The limit is inclusive: the face at 2.5 is hit with a limit of exactly 2.5 but not with
    // 2.4999. Zero, negative and NaN limits give a miss rather than an error.
    const std::vector<Case> cases = {
        {2.4999f, false},
        {2.5f, true},
        {2.5001f, true},
        {unbounded, true},
        {0.0f, false},
        {-1.0f, false},
        {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const Case& row : cases) {
        // A short direction vector: distances are world units all the same.
        EXPECT_EQ(hitId({0, 0, 0}, {0.25f, 0, 0}, row.maxDistance), row.hits ? target : noCollider)
            << "maxDistance " << row.maxDistance;
    }
}

TEST_F(PhysicsWorldTest, ColliderHoldingTheOriginIsNeverReportedButTheNextOneIs) {
    const ColliderId outer = box({0, 0, 0}, glm::vec3(5.0f));
    const ColliderId inner = box({2, 0, 0});
    const ColliderId ball = sphere({0, 0, 20}, 2.0f);
    // The origin is inside the outer box, so that box is skipped and the inner one is entered at 2
    // - 0.5 = 1.5.
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), inner);
    EXPECT_FLOAT_EQ(hitDistance({0, 0, 0}, {1, 0, 0}), 1.5f);
    // Leaving the outer box through its far side is no hit either.
    EXPECT_EQ(hitId({0, 0, 0}, {0, 1, 0}), noCollider);
    // The ball spans z = 18 to 22, well clear of the outer box, which ends at z = 5.
    EXPECT_EQ(hitId({0, 0, 0}, {0, 0, 1}), ball);
    // Starting inside the ball, the ray leaves it and meets the outer box from outside.
    EXPECT_EQ(hitId({0, 0, 19}, {0, 0, -1}), outer);
    // From z = 19 down to the outer box's face at z = 5 is 14.
    EXPECT_FLOAT_EQ(hitDistance({0, 0, 19}, {0, 0, -1}), 14.0f);
    EXPECT_EQ(hitId({0, 0, 30}, {0, 0, -1}), ball);
    world.remove(inner);
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), noCollider);
    // The same outer box is reported once the ray starts outside it, so the skipping depends on
    // the origin and not on the collider.
    EXPECT_EQ(hitId({-10, 0, 0}, {1, 0, 0}), outer);
}

TEST_F(PhysicsWorldTest, ProbeFromACellHitsTheNeighbourAndNeverItsOwnCell) {
    const auto cells = board(3, 3);
    struct Case {
        glm::vec3 direction;
        int x;
        int y;
        float distance;
    };
    // A neighbour's near face is 1 - 0.45 = 0.55 from the centre of the probing cell. The diagonal
    // probe enters at the corner, 0.55 along both x and y, so its distance is 0.55 * sqrt(2),
    // about 0.778, still within the limit of 1.
    const std::vector<Case> cases = {
        {{1, 0, 0}, 2, 1, 0.55f},  {{-1, 0, 0}, 0, 1, 0.55f},        {{0, 1, 0}, 1, 2, 0.55f},
        {{0, -1, 0}, 1, 0, 0.55f}, {{1, 1, 0}, 2, 2, 0.55f * root2},
    };
    for (const Case& row : cases) {
        const auto hit = world.rayCast({1, 1, 0}, row.direction, 1.0f, 1u << 16);
        ASSERT_TRUE(hit) << row.x << "," << row.y;
        EXPECT_EQ(hit->collider, cells[row.x][row.y]);
        EXPECT_NEAR(hit->distance, row.distance, 1e-5f);
    }
    // Snake markers stand inside cells: the probe skips the own marker as well.
    const ColliderId ownMarker = box({1, 1, 0}, glm::vec3(0.2f), 8);
    const ColliderId nextMarker = box({2, 1, 0}, glm::vec3(0.2f), 8);
    EXPECT_EQ(hitId({1, 1, 0}, {1, 0, 0}, 1.0f, 1u << 8), nextMarker);
    // No marker stands to the left, so the marker around the origin is the one candidate on layer
    // 8, and it must not be reported.
    EXPECT_EQ(hitId({1, 1, 0}, {-1, 0, 0}, 1.0f, 1u << 8), noCollider);
    // With all layers the cell on the right comes first, at 0.55, ahead of its marker at 0.8.
    EXPECT_NE(hitId({1, 1, 0}, {1, 0, 0}, 1.0f), ownMarker);
}

TEST_F(PhysicsWorldTest, OriginOnAFaceCountsAsInsideWhenPointingInAndMissesOtherwise) {
    const ColliderId cube = box({0, 0, 0});
    const ColliderId behind = box({-3, 0, 0});
    const ColliderId ahead = box({3, 0, 0});
    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        ColliderId expected;
    };
    // The cube's face is at x = 0.5. From there a ray pointing in treats the cube as already
    // entered and goes on to the box at -3. A ray that runs within the face plane touches the cube
    // without entering it, which is a miss. The row at 0.5001 shows that the smallest tested step
    // outside makes it a normal hit again.
    const std::vector<Case> cases = {
        {"on the face, pointing in", {0.5f, 0, 0}, {-1, 0, 0}, behind},
        {"on the face, pointing away", {0.5f, 0, 0}, {1, 0, 0}, ahead},
        {"on the face, running along it", {0.5f, 0, 0}, {0, 1, 0}, noCollider},
        {"on an edge, pointing in", {0.5f, 0.5f, 0}, {-1, -1, 0}, noCollider},
        {"just outside, pointing in", {0.5001f, 0, 0}, {-1, 0, 0}, cube},
        {"in the face plane, beside the cube", {0.5f, 2, 0}, {0, -1, 0}, noCollider},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(hitId(row.origin, row.direction), row.expected) << row.name;
    }
}

TEST_F(PhysicsWorldTest, RotatedBoxesAreHitOnTheirOwnFaces) {
    // The turned box has its corners at sqrt(2) on the x and y axes. At height h its left side is
    // at x = -(sqrt(2) - |h|), so a ray from x = -5 travels 5 - (sqrt(2) - |h|): about 4.786 at
    // 1.2. At 1.45 the ray passes above the corner.
    const ColliderId diamond =
        world.add(CollisionShape::box({0, 0, 0}, glm::vec3(1.0f), turn(45, {0, 0, 1})), 0, false);
    struct Case {
        float height;
        float distance;  // negative: a miss
    };
    // An upright unit box would miss at 1.2; the diamond reaches out to sqrt(2).
    const std::vector<Case> cases = {
        {0.0f, 5.0f - root2},
        {1.2f, 5.0f - (root2 - 1.2f)},
        {-0.5f, 5.0f - (root2 - 0.5f)},
        {1.45f, -1.0f},
    };
    for (const Case& row : cases) {
        const auto hit = world.rayCast({-5, row.height, 0}, {1, 0, 0}, unbounded, allLayers);
        if (row.distance < 0) {
            EXPECT_FALSE(hit) << row.height;
            continue;
        }
        ASSERT_TRUE(hit) << row.height;
        EXPECT_EQ(hit->collider, diamond);
        EXPECT_NEAR(hit->distance, row.distance, 1e-5f) << row.height;
    }
    // The next box is placed at the same spot, so the diamond has to go first or it would be hit
    // instead.
    world.remove(diamond);
    // Turned about x, the long local y axis points along world z.
    world.add(CollisionShape::box({0, 0, 0}, {0.5f, 2.0f, 0.1f}, turn(90, {1, 0, 0})), 0, false);
    // The half extents along world y and z are now 0.1 and 2.0. From -5 that gives 4.9 along y and
    // 3.0 along z; rays along y still hit at z = 1.9 and miss at 2.1.
    EXPECT_NEAR(hitDistance({0, -5, 0}, {0, 1, 0}), 4.9f, 1e-5f);
    EXPECT_NEAR(hitDistance({0, 0, -5}, {0, 0, 1}), 3.0f, 1e-5f);
    EXPECT_NEAR(hitDistance({0, -5, 1.9f}, {0, 1, 0}), 4.9f, 1e-5f);
    EXPECT_EQ(hitDistance({0, -5, 2.1f}, {0, 1, 0}), -1.0f);
    // A rotation given unnormalised counts by its direction: (w 1, z 1) is a
    // quarter turn about z, so a plank along x stands along y.
    world.add(CollisionShape::box({10, 0, 0}, {2.0f, 0.1f, 0.5f}, glm::quat(1, 0, 0, 1)), 0, false);
    // Standing along y, the plank reaches down to y = -2, which is 3 from the origin. Lying along
    // x it would be entered at 4.9.
    EXPECT_NEAR(hitDistance({10, -5, 0}, {0, 1, 0}), 3.0f, 1e-5f);
    EXPECT_EQ(hitDistance({7, 0, 0}, {0, 0, 1}), -1.0f);
}

TEST_F(PhysicsWorldTest, SpheresAreHitWhereTheRayEntersThem) {
    const ColliderId ball = sphere({0, 0, 5}, 1.0f);
    const ColliderId beyond = sphere({0, 0, 10}, 1.0f);
    struct Case {
        glm::vec3 origin;
        ColliderId expected;
        float distance;
    };
    // Off the centre line the entry moves back: at x = 0.6 the unit ball is entered at 5 - sqrt(1
    // - 0.36) = 4.2. At x = 1.01 the ray passes both balls.
    const std::vector<Case> cases = {
        {{0, 0, 0}, ball, 4.0f},           {{0.6f, 0, 0}, ball, 4.2f},
        {{1.01f, 0, 0}, noCollider, 0.0f}, {{0, 0, 5.5f}, beyond, 3.5f},  // inside the first ball
        {{0, 0, 4.0f}, beyond, 5.0f},  // on the first ball's surface, pointing in
    };
    for (const Case& row : cases) {
        const auto hit = world.rayCast(row.origin, {0, 0, 1}, unbounded, allLayers);
        EXPECT_EQ(hit ? hit->collider : noCollider, row.expected) << row.origin.x << row.origin.z;
        // The distance in a row that expects a miss is only a filler, so it is compared just when
        // something was hit.
        if (hit) {
            EXPECT_NEAR(hit->distance, row.distance, 1e-5f);
        }
    }
}

TEST_F(PhysicsWorldTest, DisabledAndRemovedCollidersAreNotHit) {
    const ColliderId near = box({3, 0, 0});
    const ColliderId far = box({6, 0, 0});
    world.setEnabled(near, false);
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), far);
    // A shape set while the collider is disabled must be kept and take effect on enabling: the box
    // now at x = 4 is entered at 3.5 instead of 2.5.
    world.setShape(near, CollisionShape::box({4, 0, 0}, glm::vec3(0.5f)));
    world.setEnabled(near, true);
    EXPECT_FLOAT_EQ(hitDistance({0, 0, 0}, {1, 0, 0}), 3.5f) << "moved while switched off";
    world.remove(near);
    EXPECT_FALSE(world.contains(near));
    EXPECT_TRUE(world.contains(far));
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), far);
    // A gone handle is inert, and is not handed out again.
    world.setEnabled(near, true);
    // If this call revived the removed box, it would stand at x = 1 and be hit before the far one.
    world.setShape(near, CollisionShape::box({1, 0, 0}, glm::vec3(0.5f)));
    world.remove(near);
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), far);
    const ColliderId next = box({2, 0, 0});
    // Handles keep rising after a removal, so a stale handle can never come to mean a newer
    // collider.
    EXPECT_GT(next, far);
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), next);
}

TEST_F(PhysicsWorldTest, UnboundedPointerRayFromTheCameraFindsTheCellBelow) {
    const auto cells = board(5, 5);
    // The point (2.1, 3.2) is within 0.45 of the cell centre (2, 3) on both axes. The near face is
    // at z = -0.45, so the way from z = -10 is 9.55.
    const auto straight = world.rayCast({2.1f, 3.2f, -10}, {0, 0, 1}, unbounded, allLayers);
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->collider, cells[2][3]);
    EXPECT_NEAR(straight->distance, 9.55f, 1e-5f);
    EXPECT_NEAR(straight->point.z, -0.45f, 1e-5f);
    EXPECT_EQ(hitId({2.5f, 3, -10}, {0, 0, 1}), noCollider) << "between two cells";
    // A perspective ray from a camera above the board's corner.
    const glm::vec3 slanted{3, 1, 10};
    // The ray reaches (3, 1, 0) after one full length of slanted. The front face at z = -0.45
    // comes after 9.55 / 10 = 0.955 of that length.
    const auto hit = world.rayCast({0, 0, -10}, slanted, unbounded, allLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, cells[3][1]);
    EXPECT_NEAR(hit->distance, 0.955f * glm::length(slanted), 1e-4f);
}

TEST_F(PhysicsWorldTest, ExactTiesGoToTheLowerHandle) {
    const ColliderId first = box({3, 0, 0});
    const ColliderId second = box({3, 0, 0});
    const ColliderId wider = box({3.5f, 0, 0}, glm::vec3(1.0f));  // same entry plane
    // All three boxes are entered at x = 2.5, the wider one because 3.5 - 1 = 2.5, so distance
    // alone cannot choose between them.
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), first);
    world.remove(first);
    box({3, 0, 0});  // takes the freed place inside the world, with a higher handle
    // The newcomer may be stored ahead of the second box, so the tie has to be settled by
    // comparing handles and not by the order of storage or visiting.
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), second);
    world.remove(second);
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), wider);
}

TEST_F(PhysicsWorldTest, MovedCollidersAreFoundWhereTheyAreNow) {
    const auto cells = board(10, 10);
    const ColliderId marker = box({2, 2, 0}, glm::vec3(0.2f), 3);
    const std::uint32_t markers = 1u << 3;
    EXPECT_EQ(hitId({0, 2, 0}, {1, 0, 0}, unbounded, markers), marker);
    world.setShape(marker, CollisionShape::box({2, 5, 0}, glm::vec3(0.2f)));
    // A hit here would mean the world still looks the marker up at its old position.
    EXPECT_EQ(hitId({0, 2, 0}, {1, 0, 0}, unbounded, markers), noCollider);
    EXPECT_EQ(hitId({0, 5, 0}, {1, 0, 0}, unbounded, markers), marker);
    // Far off the board, and back.
    world.setShape(marker, CollisionShape::box({1000, 5, 0}, glm::vec3(0.2f)));
    // The ray aims at the marker's centre and enters through its side at x = 999.8, hence the
    // factor 0.9998. The tolerance is wider because a float is coarser at distances near 1000.
    EXPECT_NEAR(hitDistance({0, 5, -10}, {1000, 0, 10}, unbounded),
                glm::length(glm::vec3(1000, 0, 10)) * 0.9998f, 1e-2f);
    EXPECT_EQ(hitId({20, 5, 0}, {1, 0, 0}, unbounded, markers), marker);
    world.setShape(marker, CollisionShape::box({7, 7, 0}, glm::vec3(0.2f)));
    EXPECT_EQ(hitId({7, 0, 0}, {0, 1, 0}, unbounded, markers), marker);
    // Without the mask the cells count again: the next cell up is 0.55 away, while the marker at y
    // = 7 is beyond the limit.
    EXPECT_EQ(hitId({7, 0, 0}, {0, 1, 0}, 1.0f), cells[7][1]);
}

TEST_F(PhysicsWorldTest, LongTiltedPlankDoesNotHideANearerCollider) {
    // The cells end at z = 0.45, so the ray at z = 3 clears them and meets only the plank and the
    // small box.
    board(10, 10);
    // The plank's bounds span several grid cells; the ray enters them near
    // x = 3.4 but reaches the plank itself only near x = 6.06, past the box.
    const ColliderId plank = world.add(
        CollisionShape::box({5, 5, 3}, {2.0f, 0.1f, 0.1f}, turn(45, {0, 0, 1})), 0, false);
    const ColliderId small = box({5, 6.2f, 3}, glm::vec3(0.2f));
    // The small box is entered at x = 4.8. A search that stopped at the first collider whose
    // bounds the ray enters would wrongly settle for the plank.
    EXPECT_EQ(hitId({2, 6.2f, 3}, {1, 0, 0}), small);
    world.remove(small);
    // At y = 6.2 the plank's centre line is at x = 6.2, or 4.2 from the origin. Its half width of
    // 0.1, cut at 45 degrees, brings the face closer by 0.1 * sqrt(2), giving about 4.059.
    EXPECT_NEAR(hitDistance({2, 6.2f, 3}, {1, 0, 0}), 4.2f - 0.1f * root2, 1e-4f);
    EXPECT_EQ(hitId({2, 6.2f, 3}, {1, 0, 0}), plank);
}

TEST_F(PhysicsWorldTest, EveryProbeOnALargeBoardFindsItsNeighbour) {
    const int size = 40;
    const auto cells = board(size, size);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            const glm::vec3 center{float(x), float(y), 0.0f};
            // Cells on the border have no neighbour on that side, so their probe must miss.
            const ColliderId right = x + 1 < size ? cells[x + 1][y] : noCollider;
            const ColliderId down = y > 0 ? cells[x][y - 1] : noCollider;
            // ASSERT ends the test at the first wrong cell; with 1600 cells one fault could
            // otherwise print thousands of failures.
            ASSERT_EQ(hitId(center, {1, 0, 0}, 1.0f), right) << x << "," << y;
            ASSERT_EQ(hitId(center, {0, -1, 0}, 1.0f), down) << x << "," << y;
            // The offset of 0.3 and -0.2 stays within the cell's half width of 0.45, so the ray
            // must find this cell and no other.
            ASSERT_EQ(hitId(center + glm::vec3(0.3f, -0.2f, -10), {0, 0, 1}), cells[x][y]);
        }
    }
}

TEST_F(PhysicsWorldTest, FarAndHugeCollidersAreFoundAlongsideTheBoard) {
    const auto cells = board(10, 10);
    const ColliderId far = box({5000, 4, 0});
    const ColliderId huge = sphere({5, 5, 2000}, 1000.0f, 3);
    EXPECT_EQ(hitId({5, 5, -10}, {0, 0, 1}), cells[5][5]);
    // The sphere begins at z = 2000 - 1000 = 1000, which is 998 from an origin at z = 2. That
    // origin is already past the board, so no cell is in the way.
    EXPECT_NEAR(hitDistance({5, 5, 2}, {0, 0, 1}), 998.0f, 1e-2f);
    EXPECT_EQ(hitId({5, 5, -10}, {0, 0, 1}, unbounded, 1u << 3), huge);
    EXPECT_EQ(hitId({5, 5, 2000}, {0, 0, -1}, unbounded, 1u << 3), noCollider) << "inside";
    // The last cell of the row ends at x = 9.45, so the ray starts beyond the board and has to
    // cross nearly 5000 empty units.
    EXPECT_EQ(hitId({9.6f, 4, 0}, {1, 0, 0}), far);
    EXPECT_EQ(hitId({5000, 4, -10}, {0, 0, 1}), far);
    // Many colliders far away: the grid adapts and answers stay right.
    std::vector<ColliderId> scattered;
    // The boxes stand at x = -3000 down to -4990. A ray from the right must meet the first one
    // added and a ray from the left the last one.
    for (int i = 0; i < 200; ++i) scattered.push_back(box({-3000.0f - 10.0f * i, 7, 0}));
    EXPECT_EQ(hitId({-2000, 7, 0}, {-1, 0, 0}), scattered.front());
    EXPECT_EQ(hitId({-6000, 7, 0}, {1, 0, 0}), scattered.back());
    EXPECT_EQ(hitId({0, 7, -10}, {0, 0, 1}), cells[0][7]);
    EXPECT_EQ(hitId({9.6f, 4, 0}, {1, 0, 0}), far);
}

TEST_F(PhysicsWorldTest, BadInputIsRefusedOrMisses) {
    EXPECT_THROW(box({0, 0, 0}, glm::vec3(0.5f), 32), std::out_of_range);
    EXPECT_THROW(box({0, 0, 0}, glm::vec3(0.5f), -1), std::out_of_range);
    // A refused add uses up no handle: this box is still 1 and the broken one below is 2, as the
    // events at the end rely on.
    const ColliderId target = box({3, 0, 0}, glm::vec3(0.5f), 1, true);
    EXPECT_THROW(world.setLayer(target, 40), std::out_of_range);
    // The throwing setLayer must leave the collider as it was, still on layer 1.
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}, unbounded, 1u << 1), target) << "layer kept";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A zero direction points nowhere and NaN compares false with everything; both must end as a
    // miss, not as a hit or an exception.
    EXPECT_EQ(hitId({0, 0, 0}, {0, 0, 0}), noCollider);
    EXPECT_EQ(hitId({nan, 0, 0}, {1, 0, 0}), noCollider);
    EXPECT_EQ(hitId({0, 0, 0}, {nan, 0, 0}), noCollider);
    // A volume with no sensible numbers is never hit and touches nothing.
    const ColliderId broken = box({3, 0, 0}, glm::vec3(nan));
    // An all-zero quaternion cannot be normalised, so it gives no usable rotation. Both bad
    // volumes sit on top of the target, which is a trigger, so an overlap counted by mistake would
    // show up as an event.
    world.add(CollisionShape::box({3, 0, 0}, glm::vec3(0.5f), glm::quat(0, 0, 0, 0)), 0, true);
    EXPECT_EQ(hitId({0, 0, 0}, {1, 0, 0}), target);
    EXPECT_EQ(step(), (Events{}));
    // A bad shape does not spoil the handle: once a proper shape is set, the collider takes part
    // again.
    world.setShape(broken, CollisionShape::box({3, 0, 0}, glm::vec3(0.5f)));
    EXPECT_EQ(step(), (Events{"Enter 1-2", "Stay 1-2"}));
}

TEST_F(PhysicsWorldTest, TriggerPairEntersStaysEveryStepAndExitsWhenApart) {
    const ColliderId cell = box({0, 0, 0}, glm::vec3(0.45f), 16, true);
    const ColliderId marker = box({0, 0, 0}, glm::vec3(0.2f), 8, false);
    ASSERT_EQ(cell, 1u);
    ASSERT_EQ(marker, 2u);
    // The step that finds a new overlap reports Enter and Stay together, so code that listens only
    // for Stay misses no step.
    EXPECT_EQ(step(), (Events{"Enter 1-2", "Stay 1-2"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(), (Events{"Stay 1-2"}));
    world.setShape(marker, CollisionShape::box({0.1f, 0, 0}, glm::vec3(0.2f)));
    EXPECT_EQ(step(), (Events{"Stay 1-2"})) << "moved but still inside";
    world.setShape(marker, CollisionShape::box({1, 0, 0}, glm::vec3(0.2f)));
    // The step that ends a contact reports Exit without a Stay, and the step after it reports
    // nothing more about the pair.
    EXPECT_EQ(step(), (Events{"Exit 1-2"}));
    EXPECT_EQ(step(), (Events{}));
}

TEST_F(PhysicsWorldTest, MarkerJumpingACellLeavesOneAndEntersTheNext) {
    board(3, 1);  // handles 1, 2, 3
    const ColliderId marker = box({0, 0, 0}, glm::vec3(0.2f), 8, false);
    EXPECT_EQ(step(), (Events{"Enter 1-4", "Stay 1-4"}));
    world.setShape(marker, CollisionShape::box({1, 0, 0}, glm::vec3(0.2f)));
    // Exit comes first here because pair 1-4 sorts before pair 2-4. The order follows the handles,
    // not the phase.
    EXPECT_EQ(step(), (Events{"Exit 1-4", "Enter 2-4", "Stay 2-4"}));
    world.setShape(marker, CollisionShape::box({2, 0, 0}, glm::vec3(0.2f)));
    EXPECT_EQ(step(), (Events{"Exit 2-4", "Enter 3-4", "Stay 3-4"}));
    // Half-way between two cells it is in both.
    world.setShape(marker, CollisionShape::box({1.5f, 0, 0}, glm::vec3(0.2f)));
    // The marker spans x = 1.3 to 1.7, reaching into the cell that ends at 1.45 and the one that
    // starts at 1.55. It was already in handle 3, so that pair just stays.
    EXPECT_EQ(step(), (Events{"Enter 2-4", "Stay 2-4", "Stay 3-4"}));
}

TEST_F(PhysicsWorldTest, EventsOfAStepAreOrderedByPair) {
    const ColliderId area = box({0, 0, 0}, glm::vec3(5.0f), 0, true);  // 1
    const ColliderId left = sphere({-2, 0, 0}, 1.0f);                  // 2
    const ColliderId right = sphere({2, 0, 0}, 1.0f, 0, true);         // 3
    const ColliderId between = box({-1, 0, 0}, glm::vec3(0.5f));       // 4
    ASSERT_EQ((std::vector<ColliderId>{area, left, right, between}),
              (std::vector<ColliderId>{1, 2, 3, 4}));
    // Pairs are sorted by the first handle and then the second, with Enter before Stay inside a
    // pair. The left sphere and the small box overlap as well, but neither is a trigger, so there
    // is no 2-4 event.
    EXPECT_EQ(step(),
              (Events{"Enter 1-2", "Stay 1-2", "Enter 1-3", "Stay 1-3", "Enter 1-4", "Stay 1-4"}));
    world.setShape(between, CollisionShape::box({1.5f, 0, 0}, glm::vec3(0.5f)));
    world.setShape(left, CollisionShape::sphere({-20, 0, 0}, 1.0f));
    // One step mixes an ended pair, two continuing ones and a new one, and they still come in pair
    // order.
    EXPECT_EQ(step(), (Events{"Exit 1-2", "Stay 1-3", "Stay 1-4", "Enter 3-4", "Stay 3-4"}));
}

TEST_F(PhysicsWorldTest, DisablingEndsContactsAndEnablingStartsThemAfresh) {
    const ColliderId cell = box({0, 0, 0}, glm::vec3(0.45f), 16, true);
    const ColliderId marker = box({0, 0, 0}, glm::vec3(0.2f));
    step();
    world.setEnabled(marker, false);
    EXPECT_EQ(step(), (Events{"Exit 1-2"}));
    EXPECT_EQ(step(), (Events{}));
    world.setEnabled(marker, true);
    EXPECT_EQ(step(), (Events{"Enter 1-2", "Stay 1-2"}));
    // Off and on again between two steps still ends the old contact.
    world.setEnabled(cell, false);
    world.setEnabled(cell, true);
    // At the time of the step the colliders look just as they did before, so the world has to
    // remember that the contact was broken in between. The pair ends and begins in one step, Exit
    // first.
    EXPECT_EQ(step(), (Events{"Exit 1-2", "Enter 1-2", "Stay 1-2"}));
    world.setEnabled(cell, false);
    world.setShape(cell, CollisionShape::box({5, 0, 0}, glm::vec3(0.45f)));
    world.setEnabled(cell, true);
    // The cell comes back at x = 5, away from the marker, so the old contact ends and no new one
    // begins.
    EXPECT_EQ(step(), (Events{"Exit 1-2"}));
}

TEST_F(PhysicsWorldTest, RemovingAColliderEndsItsContacts) {
    const ColliderId area = box({0, 0, 0}, glm::vec3(2.0f), 0, true);
    const ColliderId gone = sphere({1, 0, 0}, 0.5f);
    const ColliderId stays = sphere({-1, 0, 0}, 0.5f);
    ASSERT_EQ((std::vector<ColliderId>{area, gone, stays}), (std::vector<ColliderId>{1, 2, 3}));
    step();
    world.remove(gone);
    // The Exit still carries the handle of the removed collider, reported at the first step after
    // the removal.
    EXPECT_EQ(step(), (Events{"Exit 1-2", "Stay 1-3"}));
    box({1, 0, 0});  // a newcomer in the same place gets a new handle
    EXPECT_EQ(step(), (Events{"Stay 1-3", "Enter 1-4", "Stay 1-4"}));
    world.remove(area);
    // The area was the one trigger, so removing it ends both pairs at once and leaves the two
    // solid colliders without events.
    EXPECT_EQ(step(), (Events{"Exit 1-3", "Exit 1-4"}));
}

// The world hands back each collider's user value; one that left the world
// (its slot reused by a newcomer) reads null, and is no one's partner.
TEST_F(PhysicsWorldTest, HitsContactsAndPartnersCarryTheUserValue) {
    // Only the addresses of these variables are used, as distinct values to recognise; their
    // contents are never read.
    int areaTag = 0, goneTag = 0, newcomerTag = 0;
    const ColliderId area =
        world.add(CollisionShape::box({0, 0, 0}, glm::vec3(2.0f)), 0, true, &areaTag);
    const ColliderId gone = world.add(CollisionShape::sphere({1, 0, 0}, 0.5f), 0, false, &goneTag);
    const auto hit = world.rayCast({5, 0, 0}, {-1, 0, 0}, unbounded, allLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, &areaTag);
    std::vector<Contact> contacts;
    world.step(contacts);
    // One overlapping pair gives two contacts in its first step, Enter and then Stay.
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_EQ(contacts[0].userA, &areaTag);
    EXPECT_EQ(contacts[0].userB, &goneTag);
    EXPECT_EQ(world.partnersOf(area), (std::vector<void*>{&goneTag}));

    world.remove(gone);
    // The newcomer is far from the area and touches nothing. Its tag turning up in the checks
    // below would mean a stale contact was resolved to the newcomer in the old one's place.
    world.add(CollisionShape::sphere({30, 0, 0}, 0.5f), 0, false, &newcomerTag);
    // The removed collider must drop out of the partner list at once, before another step has run.
    EXPECT_TRUE(world.partnersOf(area).empty());
    EXPECT_TRUE(world.partnersOf(gone).empty());
    // Emptied so that the size check below counts the contacts of this step alone.
    contacts.clear();
    world.step(contacts);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].phase, ContactPhase::Exit);
    EXPECT_EQ(contacts[0].userA, &areaTag);
    EXPECT_EQ(contacts[0].userB, nullptr);
}

TEST_F(PhysicsWorldTest, OnlyPairsWithATriggerGiveEvents) {
    const ColliderId first = box({0, 0, 0});
    box({0.5f, 0, 0});
    EXPECT_EQ(step(), (Events{}));
    // The overlap itself is not new, but it starts to count as a contact once one side is a
    // trigger, so it begins with an Enter.
    world.setTrigger(first, true);
    EXPECT_EQ(step(), (Events{"Enter 1-2", "Stay 1-2"}));
    world.setTrigger(first, false);
    EXPECT_EQ(step(), (Events{"Exit 1-2"}));
}

TEST_F(PhysicsWorldTest, StaticTriggersKeepStayingWhileOthersMove) {
    board(4, 1);                                                          // 1..4, apart
    const ColliderId overlay = box({0, 0, 0}, glm::vec3(0.3f), 0, true);  // 5, static
    ASSERT_EQ(overlay, 5u);
    const ColliderId marker = box({3, 0, 0}, glm::vec3(0.2f));  // 6, moves
    // Cell 1 holds the overlay and cell 4 the marker, so there are two separate pairs, and only
    // the second changes in the loop below.
    EXPECT_EQ(step(), (Events{"Enter 1-5", "Stay 1-5", "Enter 4-6", "Stay 4-6"}));
    for (int x = 2; x >= 0; --x) {
        world.setShape(marker, CollisionShape::box({float(x), 0, 0}, glm::vec3(0.2f)));
        const Events events = step();
        // Pair 1-5 sorts first in each of these steps. Neither of its colliders moves, so its Stay
        // must not depend on movement.
        EXPECT_EQ(events.front(), "Stay 1-5") << x;
    }
    // The loop left the marker at x = 0, inside both the cell and the overlay. Nothing moved
    // since, so all three pairs only stay.
    EXPECT_EQ(step(), (Events{"Stay 1-5", "Stay 1-6", "Stay 5-6"}));
}

struct OverlapCase {
    const char* name;
    CollisionShape first;
    CollisionShape second;
    bool overlaps;
};

// Two cubes whose ridges cross like an X: only the cross product of the two
// ridge directions separates them. Tilted so that world axes do not.
std::pair<CollisionShape, CollisionShape> crossedRidges(float gap) {
    const glm::quat tilt = turn(30, {1, 1, 1});
    // Each ridge reaches sqrt(2) towards the other cube, so at a centre distance of 2 * sqrt(2)
    // they just touch. A positive gap keeps them apart and a negative one makes them cross: 0.05
    // puts the centres about 2.878 apart.
    const glm::vec3 offset = tilt * glm::vec3(2.0f * root2 + gap, 0, 0);
    // The right-hand rotation is applied first: each cube gets its own 45 degree turn, then both
    // share the tilt, which leaves their position relative to each other unchanged.
    return {CollisionShape::box({0, 0, 0}, glm::vec3(1.0f), tilt * turn(45, {0, 0, 1})),
            CollisionShape::box(offset, glm::vec3(1.0f), tilt * turn(45, {0, 1, 0}))};
}

TEST(PhysicsWorldOverlap, TouchingVolumesDoNotOverlapAndPenetratingOnesDo) {
    using Shape = CollisionShape;
    const glm::vec3 half(0.5f);
    const auto apart = crossedRidges(0.05f);
    const auto crossing = crossedRidges(-0.05f);
    const glm::quat diamond = turn(45, {0, 0, 1});
    // Touching counts as apart, with a small tolerance: boxes 1e-6 deep do not overlap, boxes 1e-3
    // deep do. In the corner rows the sphere's centre is 0.35 * sqrt(2) = 0.495 from the corner,
    // beyond the radius of 0.45, and then 0.3 * sqrt(2) = 0.424, within it. The sphere's bounds
    // overlap the box in both rows, so only the exact test tells them apart.
    const std::vector<OverlapCase> cases = {
        {"boxes sharing a face", Shape::box({0, 0, 0}, half), Shape::box({1, 0, 0}, half), false},
        {"boxes 1e-3 apart", Shape::box({0, 0, 0}, half), Shape::box({1.001f, 0, 0}, half), false},
        {"boxes 1e-3 deep", Shape::box({0, 0, 0}, half), Shape::box({0.999f, 0, 0}, half), true},
        {"boxes within tolerance", Shape::box({0, 0, 0}, half), Shape::box({0.999999f, 0, 0}, half),
         false},
        {"box inside a box", Shape::box({0, 0, 0}, half), Shape::box({0.1f, 0, 0}, half / 4.0f),
         true},
        {"spheres touching", Shape::sphere({0, 0, 0}, 0.5f), Shape::sphere({1, 0, 0}, 0.5f), false},
        {"spheres deep", Shape::sphere({0, 0, 0}, 0.5f), Shape::sphere({0.99f, 0, 0}, 0.5f), true},
        {"sphere on a box face", Shape::box({0, 0, 0}, half), Shape::sphere({1, 0, 0}, 0.5f),
         false},
        {"sphere into a box face", Shape::box({0, 0, 0}, half), Shape::sphere({0.99f, 0, 0}, 0.5f),
         true},
        {"sphere beside a box corner", Shape::box({0, 0, 0}, half),
         Shape::sphere({0.85f, 0.85f, 0}, 0.45f), false},
        {"sphere over a box corner", Shape::box({0, 0, 0}, half),
         Shape::sphere({0.8f, 0.8f, 0}, 0.45f), true},
        {"sphere inside a box", Shape::box({0, 0, 0}, half), Shape::sphere({0, 0, 0}, 0.1f), true},
        {"diamond corner on a face", Shape::box({0, 0, 0}, half, diamond),
         Shape::box({0.5f * root2 + 0.5f, 0, 0}, half), false},
        {"diamond corner into a face", Shape::box({0, 0, 0}, half, diamond),
         Shape::box({1.19f, 0, 0}, half), true},
        {"crossed ridges apart", apart.first, apart.second, false},
        {"crossed ridges crossing", crossing.first, crossing.second, true},
    };
    // The ridge cases only test the edge axes if the broadphase lets them by.
    ASSERT_TRUE(
        CollisionVolume(apart.first).bounds().overlaps(CollisionVolume(apart.second).bounds()));
    for (const OverlapCase& row : cases) {
        // Each row gets its own world, so no collider or contact of an earlier row can add events.
        PhysicsWorld world;
        // One of the two must be a trigger, or an overlap would give no event. In a first step
        // there is nothing to exit, so having events at all means the shapes overlap.
        world.add(row.first, 0, true);
        world.add(row.second, 0, false);
        std::vector<Contact> events;
        world.step(events);
        EXPECT_EQ(!events.empty(), row.overlaps) << row.name;
    }
}

}  // namespace
}  // namespace engine
