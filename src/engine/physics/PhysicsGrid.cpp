/*
 * Sorts bounding boxes into a uniform grid of cubic cells, so that a ray or a region need only
 * look at the cells it meets. rebuild() chooses the region and cell size from the entries, counts
 * what each cell will hold and then inserts them. After that insert(), erase() and update() keep
 * the lists current, and isStale() tells when another rebuild is worth its cost. Entries that
 * reach past the grid or cover too many cells are kept in the outside list. A ray is followed by
 * startWalk() and then advance(), one cell at a time.
 */
#include "engine/physics/PhysicsGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// An entry covering more cells than this is cheaper kept in the outside list.
constexpr int maxCellsPerEntry = 64;
// Keeps the cell size above zero when the median collider has no extent; the size is divided by
// throughout.
constexpr double smallestCellSize = 1e-3;
constexpr double infinity = std::numeric_limits<double>::infinity();

// Counted in double, since a far-flung region could exceed an int. A flat axis still counts as one
// layer.
double cellCount(const BoundingBox& region, double cellSize) {
    double count = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        count *= std::max(1.0, std::ceil((region.max[axis] - region.min[axis]) / cellSize));
    }
    return count;
}

// Room around the colliders so that the ones that move stay inside a while.
BoundingBox padded(const BoundingBox& region, double cellSize) {
    // A region 80 wide with cells of 1 gets 1 + 10 on each side, 102 in all.
    const glm::dvec3 pad = glm::dvec3(cellSize) + (region.max - region.min) / 8.0;
    return BoundingBox{region.min - pad, region.max + pad};
}

// Needs at least one entry, as the middle element is read unconditionally. Taking the median of
// the longest sides keeps a few giant colliders from setting the cell size.
double medianExtent(const std::vector<PhysicsGrid::Entry>& entries) {
    std::vector<double> extents;
    extents.reserve(entries.size());
    for (const auto& entry : entries) {
        const glm::dvec3 size = entry.bounds.max - entry.bounds.min;
        extents.push_back(std::max({size.x, size.y, size.z}));
    }
    const auto middle = extents.begin() + std::ptrdiff_t(extents.size() / 2);
    std::nth_element(extents.begin(), middle, extents.end());
    return *middle;
}

BoundingBox unionOf(const std::vector<PhysicsGrid::Entry>& entries) {
    // Starts inside out, so the first entry replaces both corners.
    BoundingBox all{glm::dvec3(infinity), glm::dvec3(-infinity)};
    for (const auto& entry : entries) {
        all.min = glm::min(all.min, entry.bounds.min);
        all.max = glm::max(all.max, entry.bounds.max);
    }
    return all;
}

// The bounds of each axis' lows and highs, sorted, to cut off outliers.
struct SortedSides {
    std::vector<double> lows[3];
    std::vector<double> highs[3];

    explicit SortedSides(const std::vector<PhysicsGrid::Entry>& entries) {
        for (int axis = 0; axis < 3; ++axis) {
            for (const auto& entry : entries) {
                lows[axis].push_back(entry.bounds.min[axis]);
                highs[axis].push_back(entry.bounds.max[axis]);
            }
            std::sort(lows[axis].begin(), lows[axis].end());
            std::sort(highs[axis].begin(), highs[axis].end());
        }
    }

    // The region left after dropping the `cut` lowest and highest per axis.
    BoundingBox core(std::size_t cut) const {
        BoundingBox region;
        for (int axis = 0; axis < 3; ++axis) {
            // Lows and highs are sorted separately, so the two sides may come from different
            // entries. The cut must be smaller than the number of entries.
            region.min[axis] = lows[axis][cut];
            region.max[axis] = highs[axis][highs[axis].size() - 1 - cut];
            if (region.min[axis] > region.max[axis]) {
                region.min[axis] = region.max[axis] = (region.min[axis] + region.max[axis]) / 2;
            }
        }
        return region;
    }
};

}  // namespace

double PhysicsGrid::RayWalk::cellExit() const {
    return std::min({nextCrossing.x, nextCrossing.y, nextCrossing.z});
}

// A tie goes to the lower axis: crossings (2, 2, 5) step along x first, and along y on the next
// call at the same distance.
int PhysicsGrid::RayWalk::exitAxis() const {
    if (nextCrossing.x <= nextCrossing.y && nextCrossing.x <= nextCrossing.z) return 0;
    return nextCrossing.y <= nextCrossing.z ? 1 : 2;
}

void PhysicsGrid::rebuild(const std::vector<Entry>& entries) {
    outside_.clear();
    // Old placements must go before the inserts below, or insert() would try to erase slots from
    // cells that no longer hold them.
    std::fill(placements_.begin(), placements_.end(), Placement{});
    entryCount_ = 0;
    dims_ = glm::ivec3(0);
    if (!entries.empty()) chooseLayout(entries);
    cells_.reset(std::size_t(dims_.x) * std::size_t(dims_.y) * std::size_t(dims_.z));
    // Each cell's room for the entries it is about to get, then the entries.
    for (const Entry& entry : entries) {
        CellRange range;
        if (cellRangeOf(entry.bounds, range))
            forEachCell(range, [&](std::size_t cell) { cells_.expect(cell); });
    }
    // Has to stand between counting and inserting: until then the runs claim room in an array that
    // is still empty.
    cells_.layOut();
    for (const Entry& entry : entries) insert(entry.slot, entry.bounds);
    builtFor_ = entries.size();
    // Set last, because each insert above counted as a change.
    changesSinceBuild_ = 0;
}

// Cells about the size of a typical collider, over the region the colliders
// span. A few far-off colliders would stretch that region beyond a sensible
// number of cells; they are left outside. Colliders spread everywhere get
// coarser cells instead.
void PhysicsGrid::chooseLayout(const std::vector<Entry>& entries) {
    // With 100 entries the limit is 4096 + 1600 = 5696 cells.
    const double cellLimit = 4096.0 + 16.0 * double(entries.size());
    double size = std::max(medianExtent(entries), smallestCellSize);
    BoundingBox region = unionOf(entries);
    if (cellCount(padded(region, size), size) > cellLimit) {
        const SortedSides sides(entries);
        bool trimmed = false;
        // 100 entries try cuts of 1, 2, 4, 8 and 16; fewer than eight entries are not trimmed. If
        // no cut is enough, the full region stays and the cells grow instead.
        for (std::size_t cut = 1; cut < entries.size() / 4 && !trimmed; cut *= 2) {
            const BoundingBox core = sides.core(cut);
            trimmed = cellCount(padded(core, size), size) <= cellLimit;
            if (trimmed) region = core;
        }
        while (cellCount(padded(region, size), size) > cellLimit) size *= 2.0;
    }
    region = padded(region, size);
    cellSize_ = size;
    // Cell boundaries on whole multiples of the cell size: a ray then crosses
    // the same cells however far the region reaches.
    origin_ = glm::floor(region.min / size) * size;
    // Measured from the rounded-down origin, so an axis can get one cell more than cellCount()
    // found: 0.5 to 3.2 with cells of 1 counts 3 there, but 4 from origin 0.
    for (int axis = 0; axis < 3; ++axis) {
        dims_[axis] = int(std::max(1.0, std::ceil((region.max[axis] - origin_[axis]) / size)));
    }
}

bool PhysicsGrid::isStale() const {
    // With 320 entries, more than 18 outside is crowded, and 80 changes must have gathered. A grid
    // built empty puts each entry outside and goes stale at the ninth insert.
    const bool crowdedOutside = outside_.size() > 8 + entryCount_ / 32;
    const bool outgrown = entryCount_ > 2 * builtFor_ + 16;
    // Rebuilding costs about one change per entry; spread it over many changes.
    return (crowdedOutside || outgrown) && changesSinceBuild_ >= entryCount_ / 4;
}

// Growing may move the array, so a reference from an earlier call must not be kept across this
// one.
PhysicsGrid::Placement& PhysicsGrid::placementOf(std::uint32_t slot) {
    if (slot >= placements_.size()) placements_.resize(std::size_t(slot) + 1);
    return placements_[slot];
}

void PhysicsGrid::insert(std::uint32_t slot, const BoundingBox& bounds) {
    Placement& placement = placementOf(slot);
    // A slot already present is replaced, not doubled. erase() does not resize the placements, so
    // the reference stays good.
    if (placement.present) erase(slot);
    placement.present = true;
    // The range may be half written when this returns false; it counts only while inCells is set.
    placement.inCells = cellRangeOf(bounds, placement.range);
    if (placement.inCells) {
        addToCells(slot, placement.range);
    } else {
        placement.outsideIndex = std::uint32_t(outside_.size());
        outside_.push_back(slot);
    }
    ++entryCount_;
    ++changesSinceBuild_;
}

void PhysicsGrid::erase(std::uint32_t slot) {
    if (slot >= placements_.size() || !placements_[slot].present) return;
    Placement& placement = placements_[slot];
    if (placement.inCells) {
        removeFromCells(slot, placement.range);
    } else {
        // The last outside slot fills the gap, and its placement must learn the new index. If the
        // erased slot is itself the last, this writes to its own placement, which is why the reset
        // comes afterwards.
        const std::uint32_t last = outside_.back();
        outside_[placement.outsideIndex] = last;
        placements_[last].outsideIndex = placement.outsideIndex;
        outside_.pop_back();
    }
    placement = Placement{};
    --entryCount_;
    ++changesSinceBuild_;
}

void PhysicsGrid::update(std::uint32_t slot, const BoundingBox& bounds) {
    // An entry that stays in the same cells needs no list touched, though the move still counts as
    // a change. Outside entries go through insert() again, since they may fit the grid by now.
    if (slot < placements_.size() && placements_[slot].inCells) {
        CellRange range;
        const CellRange& old = placements_[slot].range;
        if (cellRangeOf(bounds, range) && range.low == old.low && range.high == old.high) {
            ++changesSinceBuild_;
            return;
        }
    }
    insert(slot, bounds);
}

bool PhysicsGrid::cellRangeOf(const BoundingBox& bounds, CellRange& range) const {
    if (dims_.x == 0) return false;
    int cells = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const double low = (bounds.min[axis] - origin_[axis]) / cellSize_;
        const double high = (bounds.max[axis] - origin_[axis]) / cellSize_;
        // Tested before the conversion to int, which then rounds down because low is not negative.
        // A box ending exactly on the far face passes: with 10 cells, high 10 becomes cell 9.
        if (low < 0.0 || high > double(dims_[axis])) return false;
        range.low[axis] = int(low);
        range.high[axis] = std::min(int(high), dims_[axis] - 1);
        cells *= range.high[axis] - range.low[axis] + 1;
        // A box over 5 x 4 x 4 cells makes 80 and goes outside.
        if (cells > maxCellsPerEntry) return false;
    }
    return true;
}

PhysicsGrid::CellRange PhysicsGrid::clippedRange(const BoundingBox& bounds) const {
    CellRange range;
    for (int axis = 0; axis < 3; ++axis) {
        const double low = std::floor((bounds.min[axis] - origin_[axis]) / cellSize_);
        const double high = std::floor((bounds.max[axis] - origin_[axis]) / cellSize_);
        if (high < 0.0 || low >= double(dims_[axis])) return CellRange{};
        // Clamped as doubles first, because a far-off bound might not fit an int. Unlike
        // cellRangeOf(), a box reaching past the grid is cut to it rather than refused.
        range.low[axis] = int(std::max(low, 0.0));
        range.high[axis] = int(std::min(high, double(dims_[axis] - 1)));
    }
    return range;
}

// x runs fastest, then y, then z: in a 10 x 5 x 2 grid, cell (3, 2, 1) is (1 * 5 + 2) * 10 + 3 =
// 73.
std::size_t PhysicsGrid::cellIndex(glm::ivec3 cell) const {
    return (std::size_t(cell.z) * std::size_t(dims_.y) + std::size_t(cell.y)) *
               std::size_t(dims_.x) +
           std::size_t(cell.x);
}

void PhysicsGrid::addToCells(std::uint32_t slot, const CellRange& range) {
    forEachCell(range, [&](std::size_t cell) { cells_.add(cell, slot); });
}

// The range must be the one stored when the slot was added, since each list is expected to hold
// it.
void PhysicsGrid::removeFromCells(std::uint32_t slot, const CellRange& range) {
    forEachCell(range, [&](std::size_t cell) { cells_.remove(cell, slot); });
}

bool PhysicsGrid::startWalk(glm::dvec3 origin, glm::dvec3 direction, double limit,
                            RayWalk& walk) const {
    if (dims_.x == 0) return false;
    const glm::dvec3 regionMax = origin_ + glm::dvec3(dims_) * cellSize_;
    // Clips the ray to the grid, from its origin up to the limit. All distances here are multiples
    // of the direction's length.
    double enter = 0.0;
    double leave = limit;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0) {
            if (origin[axis] < origin_[axis] || origin[axis] > regionMax[axis]) return false;
            continue;
        }
        double near = (origin_[axis] - origin[axis]) / direction[axis];
        double far = (regionMax[axis] - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    if (enter > leave) return false;
    const glm::dvec3 start = origin + direction * enter;
    for (int axis = 0; axis < 3; ++axis) {
        const double at = std::floor((start[axis] - origin_[axis]) / cellSize_);
        // Rounding, or a start on the far face, can give a cell just beyond the grid.
        const int cell = int(std::clamp(at, 0.0, double(dims_[axis] - 1)));
        walk.cell[axis] = cell;
        if (direction[axis] > 0.0) {
            walk.step[axis] = 1;
            // Measured from the ray's origin, not from where it enters the grid, so it compares
            // directly with the limit. With cells of 2 from 0, a ray at x = 1 heading +1 crosses
            // at 1, 3, 5.
            walk.nextCrossing[axis] =
                (origin_[axis] + (cell + 1) * cellSize_ - origin[axis]) / direction[axis];
            walk.crossingInterval[axis] = cellSize_ / direction[axis];
        } else if (direction[axis] < 0.0) {
            walk.step[axis] = -1;
            walk.nextCrossing[axis] =
                (origin_[axis] + cell * cellSize_ - origin[axis]) / direction[axis];
            walk.crossingInterval[axis] = -cellSize_ / direction[axis];
        } else {
            walk.step[axis] = 0;
            // An axis the ray does not move along loses to any finite crossing.
            walk.nextCrossing[axis] = infinity;
            walk.crossingInterval[axis] = infinity;
        }
    }
    // advance() does not look at this; whoever walks must compare it with cellExit() to stop at
    // the limit.
    walk.end = leave;
    return true;
}

bool PhysicsGrid::advance(RayWalk& walk) const {
    const int axis = walk.exitAxis();
    walk.cell[axis] += walk.step[axis];
    // The cell has already moved off the grid when this returns false, so it must not be used as
    // an index.
    if (walk.cell[axis] < 0 || walk.cell[axis] >= dims_[axis]) return false;
    walk.nextCrossing[axis] += walk.crossingInterval[axis];
    return true;
}

}  // namespace engine
