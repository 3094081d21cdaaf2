// Ray casts and trigger passes of the collision world on game-sized boards,
// next to the same rays in Bullet.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"

namespace {

using engine::CollisionShape;
using engine::Contact;
using engine::PhysicsWorld;

constexpr int gridLayer = 16;
constexpr int markerLayer = 8;
constexpr float cellHalf = 0.45f;
constexpr float markerHalf = 0.2f;

// A board of cells (trigger boxes 0.9 wide on a 1-unit grid in the z = 0
// plane) with snakes lying along every other row: up to 10 snakes of up to
// 12 markers, as many as the board holds. The corner around cell (3, 3) looks
// the same on every board size.
struct BoardLayout {
    struct Piece {
        glm::vec3 center;
        bool isMarker;
    };

    explicit BoardLayout(int size) : size(size) {
        for (int x = 0; x < size; ++x) {
            for (int y = 0; y < size; ++y) pieces.push_back({{float(x), float(y), 0.0f}, false});
        }
        const int markers = std::min(12, size - 2);
        for (int snake = 0; snake < 10 && 1 + 2 * snake < size; ++snake) {
            for (int i = 0; i < markers; ++i) {
                pieces.push_back({{float(1 + i), float(1 + 2 * snake), 0.0f}, true});
            }
        }
    }

    int size;
    std::vector<Piece> pieces;
};

// The rays of the benchmarks: a probe from the centre of cell (3, 3) to its
// neighbour, and a pointer ray from a camera above onto that cell.
const glm::vec3 probeOrigin{3, 3, 0};
const glm::vec3 probeDirection{1, 0, 0};
constexpr float probeLength = 1.0f;
const glm::vec3 cameraPosition{4.5f, 4.5f, -10};
const glm::vec3 pointerDirection = glm::normalize(glm::vec3(3.2f, 3.1f, 0) - cameraPosition);
constexpr std::uint32_t gridMask = 1u << gridLayer;

struct OurBoard {
    explicit OurBoard(int size) {
        for (const auto& piece : BoardLayout(size).pieces) {
            const float half = piece.isMarker ? markerHalf : cellHalf;
            const auto id = world.add(CollisionShape::box(piece.center, glm::vec3(half)),
                                      piece.isMarker ? markerLayer : gridLayer, !piece.isMarker);
            if (piece.isMarker) markers.push_back({id, piece.center});
        }
        std::vector<Contact> events;
        world.step(events);  // settles the grid and the first contacts
    }

    struct Marker {
        engine::ColliderId id;
        glm::vec3 center;
    };
    PhysicsWorld world;
    std::vector<Marker> markers;
};

struct BulletBoard {
    explicit BulletBoard(int size)
        : dispatcher(&configuration),
          world(&dispatcher, &broadphase, &configuration),
          cellShape(btVector3(cellHalf, cellHalf, cellHalf)),
          markerShape(btVector3(markerHalf, markerHalf, markerHalf)) {
        for (const auto& piece : BoardLayout(size).pieces) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(piece.isMarker ? &markerShape : &cellShape);
            btTransform pose;
            pose.setIdentity();
            pose.setOrigin(btVector3(piece.center.x, piece.center.y, piece.center.z));
            object->setWorldTransform(pose);
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
        }
    }
    ~BulletBoard() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
    BulletBoard(const BulletBoard&) = delete;
    BulletBoard& operator=(const BulletBoard&) = delete;

    bool rayTest(glm::vec3 origin, glm::vec3 direction, float length) {
        const btVector3 from(origin.x, origin.y, origin.z);
        const glm::vec3 end = origin + direction * length;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        world.rayTest(from, to, closest);
        return closest.hasHit();
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btBoxShape cellShape;
    btBoxShape markerShape;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

void BM_ProbeRay(benchmark::State& state) {
    const OurBoard board(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            board.world.rayCast(probeOrigin, probeDirection, probeLength, gridMask));
    }
}
BENCHMARK(BM_ProbeRay)->Arg(10)->Arg(20)->Arg(40)->Arg(80);

void BM_PointerRay(benchmark::State& state) {
    const OurBoard board(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            board.world.rayCast(cameraPosition, pointerDirection, engine::unbounded, ~0u));
    }
}
BENCHMARK(BM_PointerRay)->Arg(10)->Arg(20)->Arg(40)->Arg(80);

// A pointer ray into the gap between cells: it crosses the whole board depth.
void BM_PointerRayMissing(benchmark::State& state) {
    const OurBoard board(int(state.range(0)));
    const glm::vec3 gap = glm::normalize(glm::vec3(3.5f, 3.5f, 0) - cameraPosition);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.world.rayCast(cameraPosition, gap, engine::unbounded, ~0u));
    }
}
BENCHMARK(BM_PointerRayMissing)->Arg(40);

// Bullet's closest-hit callback also reports the probe's own cell (it holds
// the origin), so it answers a different question; the cost is comparable.
void BM_BulletProbeRay(benchmark::State& state) {
    BulletBoard board(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.rayTest(probeOrigin, probeDirection, probeLength));
    }
}
BENCHMARK(BM_BulletProbeRay)->Arg(10)->Arg(20)->Arg(40)->Arg(80);

void BM_BulletPointerRay(benchmark::State& state) {
    BulletBoard board(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.rayTest(cameraPosition, pointerDirection, 1000.0f));
    }
}
BENCHMARK(BM_BulletPointerRay)->Arg(10)->Arg(20)->Arg(40)->Arg(80);

// One trigger pass with one snake's 12 markers stepped a cell along (and back
// on the next pass), the other snakes and all cells standing still.
// Moves markers [first, first + count) along x, then runs one trigger pass.
void shiftAndStep(OurBoard& board, std::size_t first, std::size_t count, float shift,
                  std::vector<Contact>& events) {
    for (std::size_t i = first; i < first + count; ++i) {
        auto& marker = board.markers[i];
        marker.center.x += shift;
        board.world.setShape(marker.id, CollisionShape::box(marker.center, glm::vec3(markerHalf)));
    }
    events.clear();
    board.world.step(events);
    benchmark::DoNotOptimize(events.data());
}

void BM_TriggerStepOneSnakeMoves(benchmark::State& state) {
    OurBoard board(40);
    std::vector<Contact> events;
    int pass = 0;
    for (auto _ : state) {
        const int snake = pass % 10;
        const float shift = (pass / 10) % 2 == 0 ? 1.0f : -1.0f;
        shiftAndStep(board, std::size_t(snake * 12), 12, shift, events);
        ++pass;
    }
    state.counters["events"] = double(events.size());
}
BENCHMARK(BM_TriggerStepOneSnakeMoves);

// An exit run: every marker creeps a little each frame.
void BM_TriggerStepAllMarkersCreep(benchmark::State& state) {
    OurBoard board(40);
    std::vector<Contact> events;
    int pass = 0;
    for (auto _ : state) {
        const float shift = (pass / 20) % 2 == 0 ? 0.05f : -0.05f;
        shiftAndStep(board, 0, board.markers.size(), shift, events);
        ++pass;
    }
    state.counters["events"] = double(events.size());
}
BENCHMARK(BM_TriggerStepAllMarkersCreep);

void BM_TriggerStepNothingMoves(benchmark::State& state) {
    OurBoard board(40);
    std::vector<Contact> events;
    for (auto _ : state) {
        events.clear();
        board.world.step(events);
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["events"] = double(events.size());
}
BENCHMARK(BM_TriggerStepNothingMoves);

}  // namespace
