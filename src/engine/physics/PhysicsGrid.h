// The collision world's broadphase: a uniform grid over the region where the
// colliders are, walked cell by cell along rays, plus a list for the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/CellLists.h"
#include "engine/physics/CollisionVolume.h"

namespace engine {

// Entries are collider slots with their bounds. An entry lives in every cell
// its bounds touch; one that sticks out of the grid or would cover too many
// cells goes to the outside list, which every query visits. The grid adapts
// its cell size and region when it is rebuilt, which the world does once the
// outside list or the entry count outgrows the last build.
class PhysicsGrid {
public:
    struct Entry {
        std::uint32_t slot = 0;
        BoundingBox bounds;
    };

    void rebuild(const std::vector<Entry>& entries);
    void insert(std::uint32_t slot, const BoundingBox& bounds);
    void erase(std::uint32_t slot);
    void update(std::uint32_t slot, const BoundingBox& bounds);
    // True when a rebuild would pay off: many entries outside, or many more
    // entries than the cell size was chosen for.
    bool isStale() const;

    // Visits every entry whose cells meet `bounds` (duplicates possible).
    template <typename Visit>
    void forEachNear(const BoundingBox& bounds, Visit&& visit) const;

    // Visits the entries along a unit-direction ray up to `limit`, outside
    // ones first, then cell by cell in ray order; stops once `nearest` (which
    // `visit` lowers as it finds hits) lies before the far side of the cell
    // just visited. Duplicates possible.
    template <typename Visit>
    void forEachAlongRay(glm::dvec3 origin, glm::dvec3 direction, double limit,
                         const double& nearest, Visit&& visit) const;

private:
    struct CellRange {
        glm::ivec3 low{0};
        glm::ivec3 high{-1};
    };
    struct Placement {
        CellRange range;
        std::uint32_t outsideIndex = 0;
        bool present = false;
        bool inCells = false;
    };
    // Where a ray stands in the grid: its cell and when it crosses the next
    // boundary on each axis (3D digital differential analyser).
    struct RayWalk {
        glm::ivec3 cell{0};
        glm::ivec3 step{0};
        glm::dvec3 nextCrossing{0.0};
        glm::dvec3 crossingInterval{0.0};
        double end = 0.0;

        double cellExit() const;
        int exitAxis() const;
    };

    bool startWalk(glm::dvec3 origin, glm::dvec3 direction, double limit, RayWalk& walk) const;
    bool advance(RayWalk& walk) const;
    bool cellRangeOf(const BoundingBox& bounds, CellRange& range) const;
    CellRange clippedRange(const BoundingBox& bounds) const;
    std::size_t cellIndex(glm::ivec3 cell) const;
    // Calls `call(index)` for each cell of `range`, x fastest.
    template <typename Call>
    void forEachCell(const CellRange& range, Call&& call) const;
    void addToCells(std::uint32_t slot, const CellRange& range);
    void removeFromCells(std::uint32_t slot, const CellRange& range);
    void chooseLayout(const std::vector<Entry>& entries);
    Placement& placementOf(std::uint32_t slot);

    glm::dvec3 origin_{0.0};
    double cellSize_ = 1.0;
    glm::ivec3 dims_{0};
    CellLists cells_;
    std::vector<std::uint32_t> outside_;
    std::vector<Placement> placements_;
    std::size_t entryCount_ = 0;
    std::size_t builtFor_ = 0;
    std::size_t changesSinceBuild_ = 0;
};

template <typename Visit>
void PhysicsGrid::forEachNear(const BoundingBox& bounds, Visit&& visit) const {
    for (std::size_t i = 0; i < outside_.size(); ++i) visit(outside_[i]);
    forEachCell(clippedRange(bounds), [&](std::size_t cell) {
        for (const std::uint32_t slot : cells_[cell]) visit(slot);
    });
}

template <typename Call>
void PhysicsGrid::forEachCell(const CellRange& range, Call&& call) const {
    for (int z = range.low.z; z <= range.high.z; ++z) {
        for (int y = range.low.y; y <= range.high.y; ++y) {
            for (int x = range.low.x; x <= range.high.x; ++x) call(cellIndex({x, y, z}));
        }
    }
}

template <typename Visit>
void PhysicsGrid::forEachAlongRay(glm::dvec3 origin, glm::dvec3 direction, double limit,
                                  const double& nearest, Visit&& visit) const {
    for (std::size_t i = 0; i < outside_.size(); ++i) visit(outside_[i]);
    RayWalk walk;
    if (!startWalk(origin, direction, limit, walk)) return;
    // Hits found exactly on a cell boundary must not hide an equal hit of a
    // lower handle in the next cell, hence the small allowance.
    const double allowance = 1e-6 * cellSize_;
    do {
        for (const std::uint32_t slot : cells_[cellIndex(walk.cell)]) visit(slot);
        const double exit = walk.cellExit();
        if (nearest + allowance < exit || exit >= walk.end) return;
    } while (advance(walk));
}

}  // namespace engine
