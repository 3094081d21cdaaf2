/*
 * Carries out a component's enabling, its timed routines and its delayed calls by name.
 * startRoutine and invoke store the work and enter the component in the registry's worker list,
 * from which runDueWork is called in a frame. That pass first runs the delayed calls that are due,
 * then resumes the due routines. Because game code runs in the middle of both steps and may add,
 * cancel or stop work, the loops are built to bear changes to their lists.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

Runtime& Component::runtime() const {
    return object_->runtime();
}

float Component::frameTime() const {
    return runtime().deltaTime();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object there is nobody to tell, so only the flag is kept. With one, the flag is
    // already set when the object hears of the change.
    if (!object_) return;
    runtime().changes().noteStructure();
    object_->componentEnabledChanged(*this);
}

void Component::noteLookChange() {
    if (object_) runtime().changes().noteLook();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy() && !object_->isDestroyed();
}

Component::Work& Component::work() {
    if (!work_) work_ = std::make_unique<Work>();
    return *work_;
}

RoutineHandle Component::startRoutine(Routine routine) {
    // A routine without an owner passes this check; only one that belongs to a different component
    // is refused.
    if (routine.owner() && routine.owner() != this) {
        const Component& owner = *routine.owner();
        throw std::logic_error(std::string(typeName()) + " on " + object_->path() +
                               " refused a routine of " + std::string(owner.typeName()) + " on " +
                               owner.object().path() + ": start it on its own component");
    }
    routine.throwIfFailed();
    RoutineHandle handle = routine.handle();
    // A routine that ended in its first step has nothing to resume, so it is not stored and does
    // not make the component a worker.
    if (routine.done()) return handle;
    work().routines.push_back(std::move(routine));
    runtime().components().addWorker(*this);
    return handle;
}

void Component::stopAllRoutines() {
    // A routine may stop its own component's routines; its frame must outlive
    // that call, so the clearing waits until the resume pass is over.
    if (runningWork_) {
        stopRequested_ = true;
        return;
    }
    if (work_) work_->routines.clear();
}

std::size_t Component::runningRoutines() const {
    if (!work_) return 0;
    // Finished routines stay in the list until the end of a resume pass, so the size alone would
    // count too many.
    return static_cast<std::size_t>(std::count_if(work_->routines.begin(), work_->routines.end(),
                                                  [](const Routine& r) { return !r.done(); }));
}

void Component::exposeOperation(std::string name, std::function<void()> operation) {
    work().operations[std::move(name)] = std::move(operation);
}

void Component::invoke(std::string_view name, double delay) {
    if (!work_ || work_->operations.find(name) == work_->operations.end()) {
        runtime().log().error(std::string(typeName()) + ": no operation named \"" +
                              std::string(name) + "\" to call");
        return;
    }
    // A delay of 1.5 asked for at time 10 is due at 11.5. The frame number keeps a call with no
    // delay from running in the frame that asked for it.
    work_->delayed.push_back({std::string(name), runtime().time() + delay, runtime().frameCount()});
    runtime().components().addWorker(*this);
}

void Component::cancelInvoke(std::string_view name) {
    if (work_)
        std::erase_if(work_->delayed, [&](const DelayedCall& call) { return call.name == name; });
}

bool Component::isInvoking(std::string_view name) const {
    return work_ && std::any_of(work_->delayed.begin(), work_->delayed.end(),
                                [&](const DelayedCall& call) { return call.name == name; });
}

double Component::nextDueTime() const {
    // Infinity is the neutral start for the minimum and the answer when nothing waits.
    double soonest = std::numeric_limits<double>::infinity();
    if (!work_) return soonest;
    for (const DelayedCall& call : work_->delayed) soonest = std::min(soonest, call.dueTime);
    for (const Routine& routine : work_->routines) soonest = std::min(soonest, routine.wakeTime());
    return soonest;
}

void Component::runDueWork(double now, long frame) {
    // One due call at a time: a call may cancel another due one, which then
    // does not run, or schedule new ones, which wait for a later frame.
    if (!work_) return;
    const auto isDue = [&](const DelayedCall& call) {
        return call.sinceFrame < frame && now + waitTolerance >= call.dueTime;
    };
    std::vector<DelayedCall>& delayed = work_->delayed;
    // The search starts again from the front after each call, since the operation may have added
    // or erased entries and so invalidated the iterator.
    for (auto due = std::find_if(delayed.begin(), delayed.end(), isDue); due != delayed.end();
         due = std::find_if(delayed.begin(), delayed.end(), isDue)) {
        if (object_->isDestroyed()) return;
        // Copied because the erase destroys the entry. Erasing before the call lets the operation
        // schedule its own name again without the new entry being taken for the old one.
        const std::string name = due->name;
        delayed.erase(due);
        auto operation = work_->operations.find(name);
        if (operation != work_->operations.end()) operation->second();
    }
    resumeDueRoutines(now, frame);
}

// Routines started while resuming others are appended and wait their turn.
// A routine that throws ends the pass; the frames it leaves are freed anyway.
void Component::resumeDueRoutines(double now, long frame) {
    // The clean-up sits in a destructor so that it also happens when a routine throws; otherwise
    // runningWork_ would stay set and later stops would only be noted, not carried out at once.
    struct Pass {
        Component& self;
        explicit Pass(Component& component) : self(component) { self.runningWork_ = true; }
        ~Pass() {
            self.runningWork_ = false;
            std::vector<Routine>& routines = self.work_->routines;
            if (self.stopRequested_) {
                self.stopRequested_ = false;
                routines.clear();
            }
            std::erase_if(routines, [](const Routine& r) { return r.done(); });
        }
    } pass(*this);
    std::vector<Routine>& routines = work_->routines;
    const std::size_t count = routines.size();
    // A stop requested by one routine keeps the next from resuming, though the list is cleared
    // only when the pass ends.
    for (std::size_t i = 0; i < count && !stopRequested_; ++i) {
        if (object_->isDestroyed()) break;
        if (routines[i].due(now, frame)) routines[i].resume();
    }
}

}  // namespace engine
