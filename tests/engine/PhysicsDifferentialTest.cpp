// Checks the collision world against Bullet on seeded random scenes: the
// nearest ray hit and the set of overlapping trigger pairs must agree.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/PhysicsWorld.h"

namespace engine {
namespace {

// Absolute, in world units, and ten times finer than ambiguity: a ray that passes the boundary
// filters must agree far more closely than the band that excuses the others.
constexpr double distanceTolerance = 1e-4;
// Cases this close to a decision boundary (an origin on a surface, a hit at
// the distance limit, volumes barely touching) are left out: float rounding
// on either side may tip them.
constexpr double ambiguity = 1e-3;
// Bullet needs a finite end point, so rayCast cuts longer limits to this length. Colliders here
// stay within about 13 units of the origin on each axis; a larger scene needs a larger value, or
// distant hits get lost on Bullet's side only.
constexpr float farEnough = 200.0f;  // beyond every collider of the scenes

using Pair = std::pair<ColliderId, ColliderId>;

// Signed distance from a point to a volume, negative inside; an independent
// reference for which colliders hold a ray's origin.
double signedDistance(const CollisionShape& shape, glm::vec3 point) {
    if (shape.kind == CollisionShape::Kind::Sphere) {
        return double(glm::length(point - shape.center)) - double(shape.radius);
    }
    // Undoing the rotation puts the point in the box's own frame, where the faces are
    // axis-aligned. The box is symmetric, so taking absolute values below reduces the eight
    // octants to one.
    const glm::vec3 local = glm::inverse(shape.rotation) * (point - shape.center);
    const glm::vec3 excess = glm::abs(local) - shape.halfExtents;
    // Outside, the positive excesses form the vector to the nearest point of the box. Inside, this
    // is 0 and the largest (least negative) excess gives the depth to the nearest face. With half
    // extents of 1, local (0.5, 0, 0) has excess (-0.5, -1, -1) and gives -0.5, while local (2, 2,
    // 0) has excess (1, 1, -1) and gives about 1.414.
    const float outside = glm::length(glm::max(excess, glm::vec3(0.0f)));
    return double(outside + std::min(std::max({excess.x, excess.y, excess.z}), 0.0f));
}

// Random numbers from the engine's raw output only, so every platform draws
// the same scenes.
class SceneDice {
public:
    explicit SceneDice(std::uint32_t seed) : engine_(seed) {}

    float between(float low, float high) {
        // The divisor is 2^32, so the quotient is below 1 as a double; rounding to float can still
        // lift the largest draws to exactly 1, which makes high a possible result.
        return low + (high - low) * float(double(engine_()) / 4294967296.0);
    }
    bool chance(float probability) { return between(0.0f, 1.0f) < probability; }
    std::uint32_t bits() { return std::uint32_t(engine_()); }
    int layer() { return int(engine_() % 32); }

    glm::vec3 point(float extent) {
        // Braced arguments are evaluated left to right, so x, y and z take their draws in that
        // order whatever the compiler.
        return {between(-extent, extent), between(-extent, extent), between(-extent, extent)};
    }
    glm::vec3 direction() {
        // Rejection sampling: keeping only points inside the unit ball makes directions uniform,
        // where normalizing the whole cube would crowd them towards its corners. Very short
        // vectors are redrawn because dividing by a tiny length magnifies rounding. The number of
        // draws used therefore varies.
        for (;;) {
            const glm::vec3 v = point(1.0f);
            const float length = glm::length(v);
            if (length > 0.1f && length <= 1.0f) return v / length;
        }
    }
    glm::quat rotation() {
        const glm::quat q(between(-1, 1), between(-1, 1), between(-1, 1), between(-1, 1));
        // A quaternion near zero has no dependable direction to normalize, so it becomes the
        // identity (w first in this constructor).
        return glm::length(q) < 0.1f ? glm::quat(1, 0, 0, 0) : glm::normalize(q);
    }
    // The extent bounds the center only; a shape may reach beyond it by its radius or half
    // diagonal. Every branch consumes a different number of draws, so changing one probability
    // changes all later shapes of the seed.
    CollisionShape shape(float extent) {
        const glm::vec3 center = point(extent);
        if (chance(0.35f)) return CollisionShape::sphere(center, between(0.2f, 1.5f));
        const glm::vec3 half{between(0.1f, 1.5f), between(0.1f, 1.5f), between(0.1f, 1.5f)};
        // A third stay axis-aligned: shared face planes and exact ties.
        const glm::quat turn = chance(0.33f) ? glm::quat(1, 0, 0, 0) : rotation();
        return CollisionShape::box(center, half, turn);
    }

private:
    std::mt19937 engine_;
};

btVector3 toBullet(glm::vec3 v) { return btVector3(v.x, v.y, v.z); }

struct BulletHit {
    ColliderId collider = noCollider;
    double distance = 0.0;
};

// The same colliders in a Bullet collision world, indexed by our handles.
class BulletScene {
public:
    BulletScene() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {}
    // Bullet's world keeps raw pointers to its objects, so they are taken out while both sides
    // still exist. Slots that resize created for unused ids have no object, and disabled bodies
    // have already left the world.
    ~BulletScene() {
        for (auto& body : bodies_) {
            if (body.object && body.inWorld) world_.removeCollisionObject(body.object.get());
        }
    }
    // world_ points at sibling members and at objects owned by bodies_; a copy would point into
    // the source scene.
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // The handle from our world serves directly as the index, so gaps between ids become empty
    // slots. The order matters: Bullet computes an object's bounds from its shape and transform on
    // adding, so reshape comes first, and inWorld is still false then so that reshape does not
    // update a broadphase entry that does not exist yet.
    void add(ColliderId id, const CollisionShape& shape, int layer) {
        if (bodies_.size() <= id) bodies_.resize(id + 1);
        // This reference stays valid through the call to reshape, which must therefore never
        // resize bodies_.
        Body& body = bodies_[id];
        body.layerBit = std::uint32_t(1) << layer;
        body.object = std::make_unique<btCollisionObject>();
        // rayCast uses this index to get from Bullet's object back to our handle.
        body.object->setUserIndex(int(id));
        reshape(id, shape);
        world_.addCollisionObject(body.object.get());
        body.inWorld = true;
    }

    // Also works on a disabled body: the shape and transform are stored and take effect once
    // setEnabled adds it again. The assignments below free the previous shape while the object
    // still points to it, so setCollisionShape has to follow before Bullet uses the object.
    void reshape(ColliderId id, const CollisionShape& shape) {
        Body& body = bodies_[id];
        body.shape = shape;
        if (shape.kind == CollisionShape::Kind::Sphere) {
            body.collisionShape = std::make_unique<btSphereShape>(shape.radius);
        } else {
            body.collisionShape = std::make_unique<btBoxShape>(toBullet(shape.halfExtents));
        }
        const glm::quat q = shape.rotation;
        body.object->setCollisionShape(body.collisionShape.get());
        // Bullet's quaternion takes w last and glm's constructor takes it first, hence the
        // components one by one.
        body.object->setWorldTransform(
            btTransform(btQuaternion(q.x, q.y, q.z, q.w), toBullet(shape.center)));
        // Without this the broadphase would keep the old bounds, and rays through the new position
        // could miss the collider.
        if (body.inWorld) world_.updateSingleAabb(body.object.get());
    }

    void setEnabled(ColliderId id, bool enabled) {
        Body& body = bodies_[id];
        // Keeps repeated calls harmless: an object must not be added to Bullet's world twice.
        if (body.inWorld == enabled) return;
        if (enabled) {
            world_.addCollisionObject(body.object.get());
        } else {
            world_.removeCollisionObject(body.object.get());
        }
        body.inWorld = enabled;
    }

    bool isEnabled(ColliderId id) const { return bodies_[id].inWorld; }
    const CollisionShape& shapeOf(ColliderId id) const { return bodies_[id].shape; }

    // Nearest hit among Bullet's hits, leaving out colliders that hold the
    // origin (Bullet reports those at the origin).
    std::optional<BulletHit> rayCast(glm::vec3 origin, glm::vec3 unit, float maxDistance,
                                     std::uint32_t mask) {
        const float length = std::min(maxDistance, farEnough);
        const btVector3 from = toBullet(origin);
        const btVector3 to = toBullet(origin + unit * length);
        // All hits are collected because the closest one may be filtered out below, by mask or
        // because it holds the origin, and a closest-hit query would then hide the valid collider
        // behind it.
        btCollisionWorld::AllHitsRayResultCallback hits(from, to);
        // Bullet's default convex ray test is a faster approximation; the GJK cast is chosen for
        // its accuracy against distanceTolerance.
        hits.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world_.rayTest(from, to, hits);
        std::optional<BulletHit> nearest;
        for (int i = 0; i < hits.m_collisionObjects.size(); ++i) {
            const auto id = ColliderId(hits.m_collisionObjects[i]->getUserIndex());
            const Body& body = bodies_[id];
            // Disabled colliders need no test, since they are not in Bullet's world. The strict
            // comparison with 0 is no concern for rounding: compareRay has already dropped origins
            // within ambiguity of an enabled surface.
            if ((body.layerBit & mask) == 0 || signedDistance(body.shape, origin) < 0.0) continue;
            // The fraction runs along from-to, so it scales with the cut length, not with
            // maxDistance: 0.05 of an unbounded ray is 0.05 * 200 = 10 units. This holds only for
            // a direction of length 1.
            const double distance = double(hits.m_hitFractions[i]) * length;
            if (!nearest || distance < nearest->distance) nearest = BulletHit{id, distance};
        }
        return nearest;
    }

    // The deepest contact distance Bullet finds for a pair (negative when
    // they interpenetrate), or +infinity when it finds none.
    double contactDistance(ColliderId a, ColliderId b) {
        // Bullet calls this once per contact point, and a box pair can yield several; the minimum
        // is the deepest. With no call at all the distance stays infinite.
        struct Deepest : btCollisionWorld::ContactResultCallback {
            double distance = std::numeric_limits<double>::infinity();
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int,
                                     int, const btCollisionObjectWrapper*, int, int) override {
                distance = std::min(distance, double(point.getDistance()));
                return 0;
            }
        } deepest;
        world_.contactPairTest(bodies_[a].object.get(), bodies_[b].object.get(), deepest);
        return deepest.distance;
    }

private:
    // Members are destroyed in reverse order, so the object goes before the shape it points to.
    struct Body {
        CollisionShape shape;
        std::uint32_t layerBit = 1;
        std::unique_ptr<btCollisionShape> collisionShape;
        std::unique_ptr<btCollisionObject> object;
        bool inWorld = false;
    };

    // Declaration order is construction order: world_ receives pointers to the three members above
    // it, so they must stay ahead of it. In reverse, bodies_ is destroyed before world_, which is
    // why the destructor empties the world first.
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<Body> bodies_;
};

// Both worlds side by side, with the bookkeeping of what was compared.
class DifferentialScene {
public:
    // Our world hands out the id and Bullet's side adopts it, so one handle names the same
    // collider in both. Bullet is not told about triggers; triggers_ keeps that for comparePair.
    ColliderId add(const CollisionShape& shape, int layer, bool isTrigger) {
        const ColliderId id = ours_.add(shape, layer, isTrigger);
        bullet_.add(id, shape, layer);
        if (triggers_.size() <= id) triggers_.resize(id + 1);
        triggers_[id] = isTrigger;
        ids_.push_back(id);
        return id;
    }
    void move(ColliderId id, const CollisionShape& shape) {
        ours_.setShape(id, shape);
        bullet_.reshape(id, shape);
    }
    void setEnabled(ColliderId id, bool enabled) {
        ours_.setEnabled(id, enabled);
        bullet_.setEnabled(id, enabled);
    }
    bool isEnabled(ColliderId id) const { return bullet_.isEnabled(id); }
    const std::vector<ColliderId>& ids() const { return ids_; }

    void compareRay(glm::vec3 origin, glm::vec3 unit, float maxDistance, std::uint32_t mask) {
        // On a surface, rounding decides whether the collider holds the origin, and one world
        // could drop a hit that the other reports at distance 0.
        if (nearASurface(origin)) {
            ++skippedRays_;
            return;
        }
        const auto mine = ours_.rayCast(origin, unit, maxDistance, mask);
        const auto theirs = bullet_.rayCast(origin, unit, maxDistance, mask);
        // Either side's hit is enough to skip the ray: with a limit of 10, one world may report
        // 9.9999 while the other finds nothing.
        const bool nearLimit =
            std::isfinite(maxDistance) &&
            ((mine && std::abs(mine->distance - maxDistance) < ambiguity) ||
             (theirs && std::abs(theirs->distance - maxDistance) < ambiguity));
        if (nearLimit) {
            ++skippedRays_;
            return;
        }
        ++comparedRays_;
        if (theirs) ++raysThatHit_;
        // The assertion leaves this function on a mismatch, so from here on both results are set
        // or both are empty, and testing one is enough before reading both.
        ASSERT_EQ(bool(mine), bool(theirs))
            << describeRay(origin, unit, maxDistance, mask) << " ours "
            << (mine ? mine->collider : 0) << " Bullet's " << (theirs ? theirs->collider : 0);
        if (!mine) return;
        EXPECT_NEAR(mine->distance, theirs->distance, distanceTolerance)
            << describeRay(origin, unit, maxDistance, mask) << " ours " << mine->collider
            << " Bullet's " << theirs->collider << " kind "
            << int(bullet_.shapeOf(mine->collider).kind);
        // Different colliders are only fine as a tie.
        if (mine->collider != theirs->collider) {
            EXPECT_NEAR(mine->distance, theirs->distance, distanceTolerance)
                << "ours " << mine->collider << " Bullet's " << theirs->collider << " "
                << describeRay(origin, unit, maxDistance, mask);
        }
    }

    // Steps our world and checks the pairs it reports against Bullet's
    // contacts, and the events against the pairs of the step before.
    void comparePairs() {
        std::vector<Contact> events;
        // A new pair must be reported as Enter and as Stay in the same step: comparePair looks for
        // every current overlap in staying, and the loop over staying wants a pair it did not see
        // last time in entered.
        ours_.step(events);
        std::set<Pair> staying;
        std::set<Pair> entered;
        std::set<Pair> exited;
        for (const Contact& contact : events) {
            const Pair pair{contact.a, contact.b};
            // With the smaller id first, a pair has one spelling, and the sets can be compared
            // directly.
            ASSERT_LT(contact.a, contact.b);
            if (contact.phase == ContactPhase::Stay) staying.insert(pair);
            if (contact.phase == ContactPhase::Enter) entered.insert(pair);
            if (contact.phase == ContactPhase::Exit) exited.insert(pair);
        }
        // Sorted by pair, not by phase; equal neighbors pass, so Enter and Stay of one pair may
        // stand next to each other.
        EXPECT_TRUE(std::is_sorted(events.begin(), events.end(), [](const auto& l, const auto& r) {
            return Pair{l.a, l.b} < Pair{r.a, r.b};
        }));
        for (const Pair& pair : staying) {
            EXPECT_TRUE(lastPairs_.contains(pair) || entered.contains(pair));
        }
        for (const Pair& pair : lastPairs_) {
            EXPECT_TRUE(staying.contains(pair) || exited.contains(pair));
        }
        // Only after both loops above, which need the previous step's pairs.
        lastPairs_ = staying;
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            // The lookup of {a, b} in staying matches only if ids_ is ascending, as events put the
            // smaller id first. Forty colliders make 780 pairs per step.
            for (std::size_t j = i + 1; j < ids_.size(); ++j) comparePair(ids_[i], ids_[j], staying);
        }
    }

    int comparedRays() const { return comparedRays_; }
    int skippedRays() const { return skippedRays_; }
    int raysThatHit() const { return raysThatHit_; }
    int comparedPairs() const { return comparedPairs_; }
    int overlappingPairs() const { return overlappingPairs_; }
    int skippedPairs() const { return skippedPairs_; }

private:
    bool nearASurface(glm::vec3 point) const {
        for (const ColliderId id : ids_) {
            // The ray's mask is not considered, so a collider on a masked-out layer can also get a
            // ray skipped.
            if (isEnabled(id) && std::abs(signedDistance(bullet_.shapeOf(id), point)) < ambiguity) {
                return true;
            }
        }
        return false;
    }

    void comparePair(ColliderId a, ColliderId b, const std::set<Pair>& staying) {
        // Such pairs must never be reported, even when they overlap. They count neither as
        // compared nor as skipped.
        if (!isEnabled(a) || !isEnabled(b) || (!triggers_[a] && !triggers_[b])) {
            EXPECT_FALSE(staying.contains({a, b}));
            return;
        }
        const double distance = bullet_.contactDistance(a, b);
        // Infinity, for no contact, passes this test and counts as a compared pair that is apart.
        if (std::abs(distance) < ambiguity) {
            ++skippedPairs_;
            return;
        }
        ++comparedPairs_;
        if (distance < 0.0) ++overlappingPairs_;
        EXPECT_EQ(staying.contains({a, b}), distance < 0.0)
            << "pair " << a << "-" << b << " Bullet's contact distance " << distance;
    }

    static std::string describeRay(glm::vec3 origin, glm::vec3 unit, float maxDistance,
                                   std::uint32_t mask) {
        return "ray (" + std::to_string(origin.x) + ", " + std::to_string(origin.y) + ", " +
               std::to_string(origin.z) + ") dir (" + std::to_string(unit.x) + ", " +
               std::to_string(unit.y) + ", " + std::to_string(unit.z) +
               ") max " + std::to_string(maxDistance) + " mask " + std::to_string(mask);
    }

    PhysicsWorld ours_;
    BulletScene bullet_;
    std::vector<bool> triggers_;
    std::vector<ColliderId> ids_;
    // Empty before the first step, so each pair staying in that step must also enter in it.
    std::set<Pair> lastPairs_;
    int comparedRays_ = 0;
    int skippedRays_ = 0;
    int raysThatHit_ = 0;
    int comparedPairs_ = 0;
    int overlappingPairs_ = 0;
    int skippedPairs_ = 0;
};

void castRandomRays(DifferentialScene& scene, SceneDice& dice, int count) {
    for (int i = 0; i < count; ++i) {
        const float maxDistance = dice.chance(0.3f) ? unbounded : dice.between(0.0f, 15.0f);
        // Half the rays see every layer; the others carry random bits, so a given collider is
        // visible to about half of them.
        const std::uint32_t mask = dice.chance(0.5f) ? ~0u : dice.bits();
        scene.compareRay(dice.point(8.0f), dice.direction(), maxDistance, mask);
    }
}

TEST(PhysicsDifferential, RandomScenesAgreeWithBullet) {
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SceneDice dice(seed);
        DifferentialScene scene;
        for (int i = 0; i < 40; ++i) scene.add(dice.shape(6.0f), dice.layer(), dice.chance(0.5f));
        scene.comparePairs();
        castRandomRays(scene, dice, 200);
        // Some move, some switch off or on again; the step must follow.
        for (int round = 0; round < 4; ++round) {
            for (const ColliderId id : scene.ids()) {
                if (dice.chance(0.3f)) scene.move(id, dice.shape(6.0f));
                if (dice.chance(0.1f)) scene.setEnabled(id, !scene.isEnabled(id));
            }
            scene.comparePairs();
            castRandomRays(scene, dice, 50);
        }
        // Stops at the first failing seed, before the ratios below, which mean little once a
        // comparison has failed.
        if (HasFailure()) return;
        // These guard against a test that passes by comparing nothing. A scene casts 200 + 4 * 50
        // = 400 rays; 35 skipped leave 365 compared and a bound of 36, so 35 is the most that
        // passes.
        EXPECT_LT(scene.skippedRays(), scene.comparedRays() / 10);
        EXPECT_LT(scene.skippedPairs(), scene.comparedPairs() / 20 + 1);
        EXPECT_GT(scene.raysThatHit(), scene.comparedRays() / 4);
        // Summed over the five steps, so a lasting overlap counts once per step.
        EXPECT_GT(scene.overlappingPairs(), 10);
    }
}

// The game's own case: cells on a board, snake markers inside some of them,
// pointer rays from a camera above and short probes from cell to cell.
TEST(PhysicsDifferential, BoardScenesAgreeWithBullet) {
    for (std::uint32_t seed = 100; seed < 104; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SceneDice dice(seed);
        DifferentialScene scene;
        const int size = 12;
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y) {
                // Cells are 0.9 wide at a spacing of 1, so neighbors stay 0.1 apart and no two
                // cells overlap. As all of them are triggers, a marker's overlap is reported
                // whether or not the marker is one.
                scene.add(CollisionShape::box({float(x), float(y), 0}, glm::vec3(0.45f)), 16, true);
            }
        }
        std::vector<std::pair<ColliderId, CollisionShape>> markers;
        for (int i = 0; i < 24; ++i) {
            const glm::vec3 cell{float(dice.bits() % size), float(dice.bits() % size), 0};
            // However it is turned, the marker reaches at most 0.2 * sqrt(3) + 0.05, about 0.40,
            // from the cell's center on any axis, so it starts wholly inside the 0.45 half extent.
            const auto shape =
                CollisionShape::box(cell + dice.point(0.05f), glm::vec3(0.2f), dice.rotation());
            markers.emplace_back(scene.add(shape, 8, dice.chance(0.5f)), shape);
        }
        scene.comparePairs();
        for (int i = 0; i < 300; ++i) {
            const glm::vec3 target{dice.between(-1, size), dice.between(-1, size), 0};
            const glm::vec3 camera{size / 2.0f, size / 2.0f, -10};
            scene.compareRay(camera, glm::normalize(target - camera), unbounded, ~0u);
            // The probe starts inside its own cell, which must not count as a hit; the neighbor's
            // near face lies at 1 - 0.45 = 0.55, within the length of 1. At the board's edge a
            // step outwards finds no cell.
            const glm::vec3 from{float(dice.bits() % size), float(dice.bits() % size), 0};
            const glm::vec3 step = dice.chance(0.5f) ? glm::vec3(dice.chance(0.5f) ? 1 : -1, 0, 0)
                                                     : glm::vec3(0, dice.chance(0.5f) ? 1 : -1, 0);
            scene.compareRay(from, step, 1.0f, dice.chance(0.5f) ? 1u << 16 : 1u << 8);
        }
        // An exit run: markers creep along by small steps every frame.
        for (int frame = 0; frame < 10; ++frame) {
            // By reference, so the offset adds up in the stored shape: 10 * 0.13 = 1.3 units,
            // enough to leave one cell, cross the gap and enter the next, or to leave the board.
            for (auto& [marker, shape] : markers) {
                shape.center.x += 0.13f;
                scene.move(marker, shape);
            }
            scene.comparePairs();
        }
        EXPECT_GT(scene.overlappingPairs(), 50);
    }
}

}  // namespace
}  // namespace engine
