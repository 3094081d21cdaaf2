// Checks the collision world against Bullet on seeded random scenes: the
// nearest ray hit and the set of overlapping trigger pairs must agree.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr double distanceTolerance = 1e-4;
// Cases this close to a decision boundary (an origin on a surface, a hit at
// the distance limit, volumes barely touching) are left out: float rounding
// on either side may tip them.
constexpr double ambiguity = 1e-3;
constexpr float farEnough = 200.0f;  // beyond every collider of the scenes

using Pair = std::pair<ColliderId, ColliderId>;

// Signed distance from a point to a volume, negative inside; an independent
// reference for which colliders hold a ray's origin.
double signedDistance(const CollisionShape& shape, glm::vec3 point) {
    if (shape.kind == CollisionShape::Kind::Sphere) {
        return double(glm::length(point - shape.center)) - double(shape.radius);
    }
    const glm::vec3 local = glm::inverse(shape.rotation) * (point - shape.center);
    const glm::vec3 excess = glm::abs(local) - shape.halfExtents;
    const float outside = glm::length(glm::max(excess, glm::vec3(0.0f)));
    return double(outside + std::min(std::max({excess.x, excess.y, excess.z}), 0.0f));
}

// How deep a ray segment gets into a volume at most (negative inside). The
// signed distance of a convex volume is convex along a line, so a golden
// section search finds its least value.
double deepestAlong(const CollisionShape& shape, glm::vec3 origin, glm::vec3 unit, double length) {
    auto at = [&](double t) { return signedDistance(shape, origin + unit * float(t)); };
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double low = 0.0;
    double high = length;
    for (int i = 0; i < 80; ++i) {
        const double left = high - ratio * (high - low);
        const double right = low + ratio * (high - low);
        if (at(left) < at(right)) {
            high = right;
        } else {
            low = left;
        }
    }
    return at((low + high) / 2.0);
}

// Random numbers from the engine's raw output only, so every platform draws
// the same scenes.
class SceneDice {
public:
    explicit SceneDice(std::uint32_t seed) : engine_(seed) {}

    float between(float low, float high) {
        return low + (high - low) * float(double(engine_()) / 4294967296.0);
    }
    bool chance(float probability) { return between(0.0f, 1.0f) < probability; }
    std::uint32_t bits() { return std::uint32_t(engine_()); }
    int layer() { return int(engine_() % 32); }

    glm::vec3 point(float extent) {
        return {between(-extent, extent), between(-extent, extent), between(-extent, extent)};
    }
    glm::vec3 direction() {
        for (;;) {
            const glm::vec3 v = point(1.0f);
            const float length = glm::length(v);
            if (length > 0.1f && length <= 1.0f) return v / length;
        }
    }
    glm::quat rotation() {
        const glm::quat q(between(-1, 1), between(-1, 1), between(-1, 1), between(-1, 1));
        return glm::length(q) < 0.1f ? glm::quat(1, 0, 0, 0) : glm::normalize(q);
    }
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

// Bullet's convex casts stop within 1e-3 of the surface in its own units. Its
// mirror of the scene is built this much larger (a power of two, so exact in
// float), which brings that below the tolerance we compare with.
constexpr float bulletScale = 1024.0f;

btVector3 toBullet(glm::vec3 v) {
    return btVector3(v.x, v.y, v.z) * bulletScale;
}

struct BulletHit {
    ColliderId collider = noCollider;
    double distance = 0.0;
};

// The twelve triangles of a box's surface, in its own frame.
std::unique_ptr<btTriangleMesh> boxSurface(glm::vec3 half) {
    auto mesh = std::make_unique<btTriangleMesh>();
    auto corner = [&](int i) {
        return toBullet(
            {i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z});
    };
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& face : faces) {
        mesh->addTriangle(corner(face[0]), corner(face[1]), corner(face[2]));
        mesh->addTriangle(corner(face[0]), corner(face[2]), corner(face[3]));
    }
    return mesh;
}

// The same colliders in Bullet, indexed by our handles. Each has a convex
// shape for contact tests and a ray target in the collision world: the same
// sphere, or for a box its surface as a triangle mesh. Bullet's ray casts
// against a convex box either stop short (the default cast) or now and then
// miss a box outright (the GJK cast); against triangles they are exact.
class BulletScene {
public:
    BulletScene()
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {}
    ~BulletScene() {
        for (auto& body : bodies_) {
            if (body.rayTarget && body.inWorld) world_.removeCollisionObject(body.rayTarget.get());
        }
    }
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void add(ColliderId id, const CollisionShape& shape, int layer) {
        if (bodies_.size() <= id) bodies_.resize(id + 1);
        Body& body = bodies_[id];
        body.layerBit = std::uint32_t(1) << layer;
        body.solid = std::make_unique<btCollisionObject>();
        body.rayTarget = std::make_unique<btCollisionObject>();
        body.rayTarget->setUserIndex(int(id));
        reshape(id, shape);
        setEnabled(id, true);
    }

    void reshape(ColliderId id, const CollisionShape& shape) {
        Body& body = bodies_[id];
        const bool wasInWorld = body.inWorld;
        setEnabled(id, false);
        body.shape = shape;
        body.rayShape.reset();  // before the mesh it refers to
        body.surface.reset();
        if (shape.kind == CollisionShape::Kind::Sphere) {
            body.solidShape = std::make_unique<btSphereShape>(shape.radius * bulletScale);
        } else {
            body.solidShape = std::make_unique<btBoxShape>(toBullet(shape.halfExtents));
            body.surface = boxSurface(shape.halfExtents);
            body.rayShape = std::make_unique<btBvhTriangleMeshShape>(body.surface.get(), true);
        }
        const glm::quat q = shape.rotation;
        const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), toBullet(shape.center));
        body.solid->setCollisionShape(body.solidShape.get());
        body.solid->setWorldTransform(pose);
        btCollisionShape* rayShape = body.solidShape.get();
        if (body.rayShape) rayShape = body.rayShape.get();
        body.rayTarget->setCollisionShape(rayShape);
        body.rayTarget->setWorldTransform(pose);
        setEnabled(id, wasInWorld);
    }

    void setEnabled(ColliderId id, bool enabled) {
        Body& body = bodies_[id];
        if (body.inWorld == enabled) return;
        if (enabled) {
            world_.addCollisionObject(body.rayTarget.get());
        } else {
            world_.removeCollisionObject(body.rayTarget.get());
        }
        body.inWorld = enabled;
    }

    bool isEnabled(ColliderId id) const { return bodies_[id].inWorld; }
    const CollisionShape& shapeOf(ColliderId id) const { return bodies_[id].shape; }

    // Nearest of Bullet's hits, leaving out colliders that hold the origin
    // (Bullet reports those too: a mesh from inside, a sphere at the origin).
    std::optional<BulletHit> rayCast(glm::vec3 origin, glm::vec3 unit, float maxDistance,
                                     std::uint32_t mask) {
        const float length = std::min(maxDistance, farEnough);
        const btVector3 from = toBullet(origin);
        const btVector3 to = toBullet(origin + unit * length);
        btCollisionWorld::AllHitsRayResultCallback hits(from, to);
        hits.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world_.rayTest(from, to, hits);
        std::optional<BulletHit> nearest;
        for (int i = 0; i < hits.m_collisionObjects.size(); ++i) {
            const auto id = ColliderId(hits.m_collisionObjects[i]->getUserIndex());
            const Body& body = bodies_[id];
            if ((body.layerBit & mask) == 0 || signedDistance(body.shape, origin) < 0.0) continue;
            const double distance = double(hits.m_hitFractions[i]) * length;
            if (!nearest || distance < nearest->distance) nearest = BulletHit{id, distance};
        }
        return nearest;
    }

    // The deepest contact distance Bullet finds for a pair (negative when
    // they interpenetrate), or +infinity when it finds none.
    double contactDistance(ColliderId a, ColliderId b) {
        struct Deepest : btCollisionWorld::ContactResultCallback {
            double distance = std::numeric_limits<double>::infinity();
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int,
                                     int, const btCollisionObjectWrapper*, int, int) override {
                distance = std::min(distance, double(point.getDistance()) / bulletScale);
                return 0;
            }
        } deepest;
        world_.contactPairTest(bodies_[a].solid.get(), bodies_[b].solid.get(), deepest);
        return deepest.distance;
    }

private:
    struct Body {
        CollisionShape shape;
        std::uint32_t layerBit = 1;
        std::unique_ptr<btConvexShape> solidShape;
        std::unique_ptr<btTriangleMesh> surface;
        std::unique_ptr<btBvhTriangleMeshShape> rayShape;
        std::unique_ptr<btCollisionObject> solid;
        std::unique_ptr<btCollisionObject> rayTarget;
        bool inWorld = false;
    };

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<Body> bodies_;
};

// What a differential run compared and left out, so a run that skips most
// cases, or whose rays all miss, does not pass unnoticed.
struct Tally {
    int comparedRays = 0;
    int skippedRays = 0;
    int raysThatHit = 0;
    int comparedPairs = 0;
    int overlappingPairs = 0;
    int skippedPairs = 0;

    Tally& operator+=(const Tally& other) {
        comparedRays += other.comparedRays;
        skippedRays += other.skippedRays;
        raysThatHit += other.raysThatHit;
        comparedPairs += other.comparedPairs;
        overlappingPairs += other.overlappingPairs;
        skippedPairs += other.skippedPairs;
        return *this;
    }
};

// Both worlds side by side, with the bookkeeping of what was compared.
class DifferentialScene {
public:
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
    const CollisionShape& shapeOf(ColliderId id) const { return bullet_.shapeOf(id); }
    const std::vector<ColliderId>& ids() const { return ids_; }

    void compareRay(glm::vec3 origin, glm::vec3 unit, float maxDistance, std::uint32_t mask) {
        const auto mine = ours_.rayCast(origin, unit, maxDistance, mask);
        const auto theirs = bullet_.rayCast(origin, unit, maxDistance, mask);
        if (isAmbiguous(origin, unit, maxDistance, mine, theirs)) {
            ++tally_.skippedRays;
            return;
        }
        ++tally_.comparedRays;
        if (theirs) ++tally_.raysThatHit;
        const std::string ray = describeRay(origin, unit, maxDistance, mask);
        ASSERT_EQ(bool(mine), bool(theirs))
            << ray << ": only " << (mine ? "ours" : "Bullet's") << " hits "
            << describeShape(bullet_.shapeOf(mine ? mine->collider : theirs->collider));
        if (!mine) return;
        // Different colliders are fine only as a tie.
        EXPECT_NEAR(mine->distance, theirs->distance, distanceTolerance)
            << ray << ": ours hits " << mine->collider << ", Bullet's " << theirs->collider;
    }

    // Steps our world and checks the pairs it reports against Bullet's
    // contacts, and the events against the pairs of the step before.
    void comparePairs() {
        std::vector<Contact> events;
        ours_.step(events);
        std::set<Pair> staying;
        std::set<Pair> entered;
        std::set<Pair> exited;
        for (const Contact& contact : events) {
            const Pair pair{contact.a, contact.b};
            ASSERT_LT(contact.a, contact.b);
            if (contact.phase == ContactPhase::Stay) staying.insert(pair);
            if (contact.phase == ContactPhase::Enter) entered.insert(pair);
            if (contact.phase == ContactPhase::Exit) exited.insert(pair);
        }
        EXPECT_TRUE(std::is_sorted(events.begin(), events.end(), [](const auto& l, const auto& r) {
            return Pair{l.a, l.b} < Pair{r.a, r.b};
        }));
        for (const Pair& pair : staying) {
            EXPECT_TRUE(lastPairs_.contains(pair) || entered.contains(pair));
        }
        for (const Pair& pair : lastPairs_) {
            EXPECT_TRUE(staying.contains(pair) || exited.contains(pair));
        }
        lastPairs_ = staying;
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            for (std::size_t j = i + 1; j < ids_.size(); ++j)
                comparePair(ids_[i], ids_[j], staying);
        }
    }

    const Tally& tally() const { return tally_; }

private:
    bool isAmbiguous(glm::vec3 origin, glm::vec3 unit, float maxDistance,
                     const std::optional<RayHit>& mine,
                     const std::optional<BulletHit>& theirs) const {
        if (nearASurface(origin)) return true;
        auto nearLimit = [&](double distance) {
            return std::isfinite(maxDistance) && std::abs(distance - maxDistance) < ambiguity;
        };
        if ((mine && nearLimit(mine->distance)) || (theirs && nearLimit(theirs->distance))) {
            return true;
        }
        const bool agree =
            bool(mine) == bool(theirs) &&
            (!mine || (mine->collider == theirs->collider &&
                       std::abs(mine->distance - theirs->distance) < distanceTolerance));
        if (agree) return false;
        // A ray that only grazes a collider is decided by rounding.
        const double length = std::min(maxDistance, farEnough);
        auto grazes = [&](ColliderId id) {
            return deepestAlong(bullet_.shapeOf(id), origin, unit, length) > -ambiguity;
        };
        return (mine && grazes(mine->collider)) || (theirs && grazes(theirs->collider));
    }

    bool nearASurface(glm::vec3 point) const {
        for (const ColliderId id : ids_) {
            if (isEnabled(id) && std::abs(signedDistance(bullet_.shapeOf(id), point)) < ambiguity) {
                return true;
            }
        }
        return false;
    }

    void comparePair(ColliderId a, ColliderId b, const std::set<Pair>& staying) {
        if (!isEnabled(a) || !isEnabled(b) || (!triggers_[a] && !triggers_[b])) {
            EXPECT_FALSE(staying.contains({a, b}));
            return;
        }
        const double distance = bullet_.contactDistance(a, b);
        if (std::abs(distance) < ambiguity) {
            ++tally_.skippedPairs;
            return;
        }
        ++tally_.comparedPairs;
        if (distance < 0.0) ++tally_.overlappingPairs;
        EXPECT_EQ(staying.contains({a, b}), distance < 0.0)
            << "pair " << a << "-" << b << " Bullet's contact distance " << distance;
    }

    // Full float precision, so that a failing case can be replayed.
    static std::string describe(glm::vec3 v) {
        char text[80];
        std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
        return text;
    }
    static std::string describeShape(const CollisionShape& shape) {
        if (shape.kind == CollisionShape::Kind::Sphere) {
            char text[40];
            std::snprintf(text, sizeof text, "%.9g", shape.radius);
            return "sphere at " + describe(shape.center) + " radius " + text;
        }
        const glm::quat q = shape.rotation;
        char turn[80];
        std::snprintf(turn, sizeof turn, "(w %.9g, %.9g, %.9g, %.9g)", q.w, q.x, q.y, q.z);
        return "box at " + describe(shape.center) + " half " + describe(shape.halfExtents) +
               " turned " + turn;
    }
    static std::string describeRay(glm::vec3 origin, glm::vec3 unit, float maxDistance,
                                   std::uint32_t mask) {
        return "ray from " + describe(origin) + " along " + describe(unit) + " up to " +
               std::to_string(maxDistance) + " on mask " + std::to_string(mask);
    }

    PhysicsWorld ours_;
    BulletScene bullet_;
    std::vector<bool> triggers_;
    std::vector<ColliderId> ids_;
    std::set<Pair> lastPairs_;
    Tally tally_;
};

// Rays from anywhere, half of them aimed near some collider's centre.
void castRandomRays(DifferentialScene& scene, SceneDice& dice, int count) {
    for (int i = 0; i < count; ++i) {
        const float maxDistance = dice.chance(0.3f) ? unbounded : dice.between(0.0f, 15.0f);
        const std::uint32_t mask = dice.chance(0.5f) ? ~0u : dice.bits();
        const glm::vec3 origin = dice.point(8.0f);
        glm::vec3 direction = dice.direction();
        if (dice.chance(0.5f)) {
            const ColliderId target = scene.ids()[dice.bits() % scene.ids().size()];
            const glm::vec3 aim = scene.shapeOf(target).center + dice.point(0.5f);
            if (glm::length(aim - origin) > 0.01f) direction = glm::normalize(aim - origin);
        }
        scene.compareRay(origin, direction, maxDistance, mask);
    }
}

void expectMostCasesCompared(const Tally& total) {
    EXPECT_LT(total.skippedRays, total.comparedRays / 20);
    EXPECT_LT(total.skippedPairs, total.comparedPairs / 50);
    EXPECT_GT(total.overlappingPairs, 500);
}

TEST(PhysicsDifferential, RandomScenesAgreeWithBullet) {
    Tally total;
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SceneDice dice(seed);
        DifferentialScene scene;
        for (int i = 0; i < 40; ++i) scene.add(dice.shape(6.0f), dice.layer(), dice.chance(0.5f));
        // Long planks cover many grid cells, most of them without being there.
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 half{dice.between(2.0f, 5.0f), 0.1f, 0.2f};
            scene.add(CollisionShape::box(dice.point(4.0f), half, dice.rotation()), dice.layer(),
                      dice.chance(0.5f));
        }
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
        total += scene.tally();
        if (HasFailure()) return;
    }
    expectMostCasesCompared(total);
    EXPECT_GT(total.raysThatHit, total.comparedRays / 4);
}

// The game's own case: cells on a board, snake markers inside some of them,
// pointer rays from a camera above and short probes from cell to cell.
TEST(PhysicsDifferential, BoardScenesAgreeWithBullet) {
    Tally total;
    for (std::uint32_t seed = 100; seed < 104; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SceneDice dice(seed);
        DifferentialScene scene;
        const int size = 12;
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y) {
                scene.add(CollisionShape::box({float(x), float(y), 0}, glm::vec3(0.45f)), 16, true);
            }
        }
        std::vector<std::pair<ColliderId, CollisionShape>> markers;
        for (int i = 0; i < 24; ++i) {
            const glm::vec3 cell{float(dice.bits() % size), float(dice.bits() % size), 0};
            const auto shape =
                CollisionShape::box(cell + dice.point(0.05f), glm::vec3(0.2f), dice.rotation());
            markers.emplace_back(scene.add(shape, 8, dice.chance(0.5f)), shape);
        }
        scene.comparePairs();
        for (int i = 0; i < 300; ++i) {
            const glm::vec3 target{dice.between(-1, size), dice.between(-1, size), 0};
            const glm::vec3 camera{size / 2.0f, size / 2.0f, -10};
            scene.compareRay(camera, glm::normalize(target - camera), unbounded, ~0u);
            const glm::vec3 from{float(dice.bits() % size), float(dice.bits() % size), 0};
            const glm::vec3 step = dice.chance(0.5f) ? glm::vec3(dice.chance(0.5f) ? 1 : -1, 0, 0)
                                                     : glm::vec3(0, dice.chance(0.5f) ? 1 : -1, 0);
            scene.compareRay(from, step, 1.0f, dice.chance(0.5f) ? 1u << 16 : 1u << 8);
        }
        // An exit run: markers creep along by small steps every frame.
        for (int frame = 0; frame < 10; ++frame) {
            for (auto& [marker, shape] : markers) {
                shape.center.x += 0.13f;
                scene.move(marker, shape);
            }
            scene.comparePairs();
        }
        total += scene.tally();
        if (HasFailure()) return;
    }
    expectMostCasesCompared(total);
}

}  // namespace
}  // namespace engine
