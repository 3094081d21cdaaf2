/*
 * Keeps colliders in slots and answers ray casts and per-step contact events from them. Edits
 * raise the version, write to the slot and leave marks that tell the next step whose pairs to look
 * up again. Ray casts and steps first refresh the grid, then take candidate slots from it and test
 * the exact volumes. A step compares its new pair list with the previous one to tell what began,
 * went on or ended, and only then replaces the list and clears the marks.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <glm/geometric.hpp>

#include "engine/physics/CollisionVolume.h"
#include "engine/physics/PhysicsGrid.h"

namespace engine {

CollisionShape CollisionShape::box(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation) {
    CollisionShape shape;
    shape.kind = Kind::Box;
    shape.center = center;
    shape.halfExtents = halfExtents;
    shape.rotation = rotation;
    return shape;
}

CollisionShape CollisionShape::sphere(glm::vec3 center, float radius) {
    CollisionShape shape;
    shape.kind = Kind::Sphere;
    shape.center = center;
    shape.radius = radius;
    return shape;
}

namespace {

// Compares every field exactly, including those a kind does not use; the factories leave these at
// their defaults, so two equal spheres still match.
bool sameShape(const CollisionShape& a, const CollisionShape& b) {
    return a.kind == b.kind && a.center == b.center && a.rotation == b.rotation &&
           a.halfExtents == b.halfExtents && a.radius == b.radius;
}

// Turns a layer number into its mask bit, so layer 3 gives 8. The shifted value is unsigned
// because layer 31 needs the top bit. Callers run this before they touch any state, so a bad layer
// throws and leaves the world as it was.
std::uint32_t layerBit(int layer, const char* operation) {
    if (layer < 0 || layer > 31) {
        throw std::out_of_range(std::string("PhysicsWorld::") + operation + ": layer " +
                                std::to_string(layer) + " is outside 0..31");
    }
    return std::uint32_t(1) << layer;
}

}  // namespace

// Colliders live in reusable slots; handles map to slots and are never reused.
// The grid follows every change at once but is rebuilt (new cell size and
// region) only when a query finds it stale, so loading a scene costs one
// rebuild. Contacts are kept as the sorted list of the last step's pairs; a
// step tests only the colliders that changed since (moved, switched on, added,
// trigger flag flipped), and pairs between unchanged colliders carry over.
// Layers do not matter to contacts.
struct PhysicsWorld::Impl {
    // A free slot is a default Slot: its id of noCollider keeps it out of the grid and from
    // matching the handle of a past collider.
    struct Slot {
        ColliderId id = noCollider;
        void* user = nullptr;
        CollisionVolume volume;
        std::uint32_t layerBit = 1;
        bool isTrigger = false;
        bool enabled = true;
        // Its pairs must be found again at the next step.
        bool changed = false;
        // It was switched off since the last step: its old pairs have ended.
        bool interrupted = false;

        // The one test for belonging in the grid. placeInGrid, refreshGrid and findPairsOf share
        // it and so agree on which slots take part.
        bool inGrid() const { return id != noCollider && enabled && volume.isValid(); }
    };
    // The lower handle is a, and slotA goes with a. Order and equality look at the handles alone,
    // which is enough because a handle keeps one slot for life.
    struct Pair {
        ColliderId a = noCollider;
        ColliderId b = noCollider;
        std::uint32_t slotA = 0;
        std::uint32_t slotB = 0;

        bool operator<(const Pair& other) const { return a != other.a ? a < other.a : b < other.b; }
        bool operator==(const Pair& other) const { return a == other.a && b == other.b; }
    };
    // The handle stored beside the slot shows whether the slot was emptied or given to another
    // collider after it was marked.
    struct SlotRef {
        std::uint32_t slot = 0;
        ColliderId id = noCollider;
    };

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_map<ColliderId, std::uint32_t> slotOf;
    ColliderId lastId = noCollider;
    // Counts every change that can alter what a ray cast answers, and the
    // colliders removed.
    std::uint64_t version = 0;
    std::uint64_t removals = 0;
    // The version at the end of the last step.
    std::uint64_t steppedVersion = 0;
    // Mutable, like the visit marks below, because the const rayCast may rebuild a stale grid.
    mutable PhysicsGrid grid;
    std::vector<Pair> pairs;
    std::vector<SlotRef> changedSlots;
    std::vector<std::uint32_t> interruptedSlots;
    // Marks slots already looked at by the current query.
    mutable std::vector<std::uint32_t> visitMarks;
    // Number of the current query; a slot whose mark equals it has been seen. All queries share
    // it, so one must finish before the next begins.
    mutable std::uint32_t visitMark = 0;

    Slot* find(ColliderId id);
    std::uint32_t newSlot();
    void markChanged(std::uint32_t slot);
    void placeInGrid(std::uint32_t slot);
    void refreshGrid() const;
    std::uint32_t nextVisitMark() const;
    bool firstVisit(std::uint32_t slot) const;

    std::vector<Pair> pairsStillHolding() const;
    void findPairsOf(std::uint32_t slot, std::vector<Pair>& found) const;
    Pair pairOf(std::uint32_t first, std::uint32_t second) const;
    // The user value of the collider `id` if it still holds `slot`.
    void* userOf(std::uint32_t slot, ColliderId id) const;
    bool wasInterrupted(const Pair& pair) const;
    void appendEvents(const std::vector<Pair>& current, std::vector<Contact>& events) const;
    void clearStepMarks();
};

// The pointer leads into slots and is good only until add grows that vector.
PhysicsWorld::Impl::Slot* PhysicsWorld::Impl::find(ColliderId id) {
    const auto found = slotOf.find(id);
    return found == slotOf.end() ? nullptr : &slots[found->second];
}

// Takes the most recently freed slot before growing. visitMarks grows together with slots, so a
// slot number is a valid index into both.
std::uint32_t PhysicsWorld::Impl::newSlot() {
    if (!freeSlots.empty()) {
        const std::uint32_t slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    slots.emplace_back();
    visitMarks.push_back(0);
    return std::uint32_t(slots.size() - 1);
}

// Queues a collider once per step, however often it changes. Removal resets the flag, so a
// collider added to the same slot later is queued again under its own handle.
void PhysicsWorld::Impl::markChanged(std::uint32_t slot) {
    if (slots[slot].changed) return;
    slots[slot].changed = true;
    changedSlots.push_back({slot, slots[slot].id});
}

// Brings the grid in line with the slot after an edit. The enabled flag and the volume must be
// written first, since inGrid reads both.
void PhysicsWorld::Impl::placeInGrid(std::uint32_t slot) {
    if (slots[slot].inGrid()) {
        grid.update(slot, slots[slot].volume.bounds());
    } else {
        grid.erase(slot);
    }
}

// Runs before a query starts to walk the grid, as a rebuild during the walk would replace the
// cells being read.
void PhysicsWorld::Impl::refreshGrid() const {
    if (!grid.isStale()) return;
    std::vector<PhysicsGrid::Entry> entries;
    for (std::uint32_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot].inGrid()) entries.push_back({slot, slots[slot].volume.bounds()});
    }
    grid.rebuild(entries);
}

// Starts a query by moving to a new number, which outdates the older marks without clearing them.
// When the counter wraps from 4294967295 to 0, old marks could match new numbers, so they are
// cleared and counting restarts at 1; 0 stays reserved for slots not yet visited.
std::uint32_t PhysicsWorld::Impl::nextVisitMark() const {
    if (++visitMark == 0) {
        std::fill(visitMarks.begin(), visitMarks.end(), 0);
        visitMark = 1;
    }
    return visitMark;
}

// The grid hands out a slot once per cell it shares with the query, so repeats are dropped here.
// nextVisitMark must have run for this query.
bool PhysicsWorld::Impl::firstVisit(std::uint32_t slot) const {
    if (visitMarks[slot] == visitMark) return false;
    visitMarks[slot] = visitMark;
    return true;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::add(const CollisionShape& shape, int layer, bool isTrigger, void* user) {
    const std::uint32_t bit = layerBit(layer, "add");
    // Like the layer check, this comes before the first change, so a rejected call adds nothing.
    if (impl_->lastId == std::numeric_limits<ColliderId>::max()) {
        throw std::length_error("PhysicsWorld::add: collider handles are used up");
    }
    const ColliderId id = ++impl_->lastId;
    ++impl_->version;
    const std::uint32_t slot = impl_->newSlot();
    // Taken after newSlot, which may move the whole vector when it grows.
    Impl::Slot& added = impl_->slots[slot];
    added = Impl::Slot{};
    added.id = id;
    added.user = user;
    added.volume = CollisionVolume(shape);
    added.layerBit = bit;
    added.isTrigger = isTrigger;
    impl_->slotOf.emplace(id, slot);
    impl_->markChanged(slot);
    impl_->placeInGrid(slot);
    return id;
}

// Calls naming a handle that is not (or no longer) in the world do nothing.
void PhysicsWorld::remove(ColliderId id) {
    const auto found = impl_->slotOf.find(id);
    if (found == impl_->slotOf.end()) return;
    const std::uint32_t slot = found->second;
    ++impl_->version;
    ++impl_->removals;
    impl_->slotOf.erase(found);
    // The emptied slot no longer matches the handle in the stored pairs, so the next step drops
    // those pairs and reports their Exit with a null user value.
    impl_->slots[slot] = Impl::Slot{};
    impl_->grid.erase(slot);
    impl_->freeSlots.push_back(slot);
}

// An equal shape returns before the version rises, so setting a resting collider again costs no
// new ray casts or pair searches. A disabled collider takes the new shape but is neither marked
// nor placed; setEnabled does both when it comes back.
void PhysicsWorld::setShape(ColliderId id, const CollisionShape& shape) {
    Impl::Slot* collider = impl_->find(id);
    if (!collider || sameShape(collider->volume.shape(), shape)) return;
    ++impl_->version;
    collider->volume = CollisionVolume(shape);
    if (!collider->enabled) return;
    const std::uint32_t slot = impl_->slotOf.at(id);
    impl_->markChanged(slot);
    impl_->placeInGrid(slot);
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
    const std::uint32_t bit = layerBit(layer, "setLayer");
    Impl::Slot* collider = impl_->find(id);
    if (!collider || collider->layerBit == bit) return;
    // Ray answers may differ from here on, but no pair has to be found again, so nothing is
    // marked.
    ++impl_->version;
    collider->layerBit = bit;
}

void PhysicsWorld::setTrigger(ColliderId id, bool isTrigger) {
    Impl::Slot* collider = impl_->find(id);
    if (!collider || collider->isTrigger == isTrigger) return;
    ++impl_->version;
    collider->isTrigger = isTrigger;
    // The flag decides whether an overlap counts as a contact, so the pairs must be searched
    // again. The volume has not moved, so the grid is left alone.
    if (collider->enabled) impl_->markChanged(impl_->slotOf.at(id));
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    Impl::Slot* collider = impl_->find(id);
    if (!collider || collider->enabled == enabled) return;
    ++impl_->version;
    const std::uint32_t slot = impl_->slotOf.at(id);
    collider->enabled = enabled;
    // Switching off records an interruption that outlasts switching on again before the next step;
    // without it, a collider switched off and on would seem to have stayed in contact. Testing the
    // flag keeps repeated switching from queueing the slot twice.
    if (enabled) {
        impl_->markChanged(slot);
    } else if (!collider->interrupted) {
        collider->interrupted = true;
        impl_->interruptedSlots.push_back(slot);
    }
    impl_->placeInGrid(slot);
}

bool PhysicsWorld::contains(ColliderId id) const {
    return impl_->slotOf.contains(id);
}

bool PhysicsWorld::contains(ColliderId id, std::uint32_t slot) const {
    // A slot reused by another collider carries another handle and answers false. The noCollider
    // test is needed because free slots carry that id.
    return slot < impl_->slots.size() && impl_->slots[slot].id == id && id != noCollider;
}

std::uint64_t PhysicsWorld::version() const {
    return impl_->version;
}

std::uint64_t PhysicsWorld::removals() const {
    return impl_->removals;
}

// Reads the pairs of the last step without testing them again, so a partner that has since moved
// away or been disabled is still listed. It must be called before `id` is removed, and partners
// with a null user value are left out.
std::vector<void*> PhysicsWorld::partnersOf(ColliderId id) const {
    std::vector<void*> partners;
    if (!contains(id)) return partners;
    for (const Impl::Pair& pair : impl_->pairs) {
        void* other = nullptr;
        if (pair.a == id) other = impl_->userOf(pair.slotB, pair.b);
        if (pair.b == id) other = impl_->userOf(pair.slotA, pair.a);
        if (other) partners.push_back(other);
    }
    return partners;
}

std::optional<RayHit> PhysicsWorld::rayCast(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, std::uint32_t layerMask) const {
    const glm::dvec3 start(origin);
    // Worked out in double, so very long or very short float directions neither overflow nor
    // vanish when squared.
    const double length = glm::length(glm::dvec3(direction));
    // The negated comparisons also reject NaN, while an infinite maxDistance passes.
    if (layerMask == 0 || !(maxDistance >= 0.0f) || !(length > 0.0) || !std::isfinite(length) ||
        !std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(start.z)) {
        return std::nullopt;
    }
    impl_->refreshGrid();
    const glm::dvec3 unit = glm::dvec3(direction) / length;
    const double limit = maxDistance;
    // The grid walk reads this by reference and stops early on it: a hit at 4 in a cell the ray
    // leaves at 5 ends the walk, but a hit at 6 does not, since the next cell may hold a nearer
    // one.
    double nearest = std::numeric_limits<double>::infinity();
    ColliderId nearestId = noCollider;
    void* nearestUser = nullptr;
    impl_->nextVisitMark();
    impl_->grid.forEachAlongRay(start, unit, limit, nearest, [&](std::uint32_t slot) {
        if (!impl_->firstVisit(slot)) return;
        const Impl::Slot& candidate = impl_->slots[slot];
        if ((candidate.layerBit & layerMask) == 0) return;
        const std::optional<double> entry = candidate.volume.rayEntry(start, unit);
        // Entries outside the grid come at any distance and a cell can reach past the limit, so
        // each hit is checked against it here.
        if (!entry || *entry > limit) return;
        // Equal distances go to the lower handle so that answers do not depend
        // on the order the grid hands out candidates.
        if (*entry < nearest || (*entry == nearest && candidate.id < nearestId)) {
            nearest = *entry;
            nearestId = candidate.id;
            nearestUser = candidate.user;
        }
    });
    if (nearestId == noCollider) return std::nullopt;
    const glm::vec3 point(start + unit * nearest);
    return RayHit{nearestId, point, float(nearest), nearestUser};
}

void PhysicsWorld::step(std::vector<Contact>& events) {
    impl_->refreshGrid();
    // Nothing changed since the last step: every pair goes on.
    if (impl_->version == impl_->steppedVersion && impl_->changedSlots.empty() &&
        impl_->interruptedSlots.empty()) {
        impl_->appendEvents(impl_->pairs, events);
        return;
    }
    std::vector<Impl::Pair> current = impl_->pairsStillHolding();
    std::vector<Impl::Pair> found;
    for (const Impl::SlotRef changed : impl_->changedSlots) {
        // A slot emptied or reused since it was marked fails this test; a new collider in it has
        // an entry of its own.
        if (impl_->slots[changed.slot].id == changed.id) impl_->findPairsOf(changed.slot, found);
    }
    // Two changed colliders find their pair twice; carried pairs never involve
    // a changed collider, so the two lists are disjoint.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    const auto middle = current.insert(current.end(), found.begin(), found.end());
    // Both parts are sorted, and merging keeps the order appendEvents needs: (1,2), (4,6) and the
    // found (3,5) become (1,2), (3,5), (4,6).
    std::inplace_merge(current.begin(), middle, current.end());
    // Must come before the next two statements, because it compares against the old pairs and
    // reads the interrupted flags.
    impl_->appendEvents(current, events);
    impl_->pairs = std::move(current);
    impl_->clearStepMarks();
    impl_->steppedVersion = impl_->version;
}

// Keeps the old pairs whose two colliders are both present, enabled and unmarked. No volume is
// tested, since nothing that decides the overlap has changed. The order is kept, so the result is
// still sorted.
std::vector<PhysicsWorld::Impl::Pair> PhysicsWorld::Impl::pairsStillHolding() const {
    std::vector<Pair> holding;
    holding.reserve(pairs.size());
    auto unchanged = [&](std::uint32_t slot, ColliderId id) {
        const Slot& collider = slots[slot];
        // Switched off since: no longer enabled, or switched on again and changed.
        return collider.id == id && collider.enabled && !collider.changed;
    };
    for (const Pair& pair : pairs) {
        if (unchanged(pair.slotA, pair.a) && unchanged(pair.slotB, pair.b)) holding.push_back(pair);
    }
    return holding;
}

void PhysicsWorld::Impl::findPairsOf(std::uint32_t slot, std::vector<Pair>& found) const {
    const Slot& self = slots[slot];
    // A collider that changed and was then switched off is still queued; it finds no pairs, and
    // its old ones end.
    if (!self.inGrid()) return;
    nextVisitMark();
    grid.forEachNear(self.volume.bounds(), [&](std::uint32_t other) {
        if (other == slot || !firstVisit(other)) return;
        const Slot& candidate = slots[other];
        // The cheaper tests come first, and the exact volume test runs only for candidates whose
        // bounds overlap.
        if (!self.isTrigger && !candidate.isTrigger) return;
        if (!self.volume.bounds().overlaps(candidate.volume.bounds())) return;
        if (self.volume.overlaps(candidate.volume)) found.push_back(pairOf(slot, other));
    });
}

PhysicsWorld::Impl::Pair PhysicsWorld::Impl::pairOf(std::uint32_t first,
                                                    std::uint32_t second) const {
    // Swapping the slots keeps each beside its own handle. If slot 0 holds handle 9 and slot 4
    // holds handle 5, the result is a = 5, b = 9, slotA = 4, slotB = 0.
    if (slots[second].id < slots[first].id) std::swap(first, second);
    return Pair{slots[first].id, slots[second].id, first, second};
}

void* PhysicsWorld::Impl::userOf(std::uint32_t slot, ColliderId id) const {
    // The slot may have passed to another collider, whose user value must not be reported under
    // the old handle.
    return slots[slot].id == id ? slots[slot].user : nullptr;
}

bool PhysicsWorld::Impl::wasInterrupted(const Pair& pair) const {
    return slots[pair.slotA].interrupted || slots[pair.slotB].interrupted;
}

// Walks last step's pairs and this step's side by side, both sorted by (a, b).
void PhysicsWorld::Impl::appendEvents(const std::vector<Pair>& current,
                                      std::vector<Contact>& events) const {
    auto emit = [&](const Pair& pair, ContactPhase phase) {
        events.push_back(Contact{pair.a, pair.b, phase, userOf(pair.slotA, pair.a),
                                 userOf(pair.slotB, pair.b), pair.slotA, pair.slotB});
    };
    std::size_t before = 0;
    std::size_t now = 0;
    // With (1,2), (1,4) before and (1,2), (3,5) now, this gives Stay for (1,2), Exit for (1,4),
    // then Enter and Stay for (3,5).
    while (before < pairs.size() || now < current.size()) {
        if (now == current.size() || (before < pairs.size() && pairs[before] < current[now])) {
            emit(pairs[before++], ContactPhase::Exit);
            continue;
        }
        const Pair& pair = current[now++];
        // The old pair at `before` is not lower than this one, so it is either the same pair or
        // one still to come.
        const bool wentOn = before < pairs.size() && pairs[before] == pair;
        if (wentOn) ++before;
        // A collider switched off and on again since the last step ends its
        // old contacts and starts them afresh.
        if (wentOn && wasInterrupted(pair)) emit(pair, ContactPhase::Exit);
        if (!wentOn || wasInterrupted(pair)) emit(pair, ContactPhase::Enter);
        emit(pair, ContactPhase::Stay);
    }
}

// Flags are cleared by slot without checking the handle, as a slot reused since then has had its
// new collider examined in this step too.
void PhysicsWorld::Impl::clearStepMarks() {
    for (const SlotRef changed : changedSlots) slots[changed.slot].changed = false;
    for (const std::uint32_t slot : interruptedSlots) slots[slot].interrupted = false;
    changedSlots.clear();
    interruptedSlots.clear();
}

}  // namespace engine
