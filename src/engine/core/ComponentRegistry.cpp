#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

void ComponentRegistry::add(Component& component) {
    setUps_.push_back(&component);
    if (component.stages_ & Tick) ticks_.push_back(&component);
    if (component.stages_ & LateTick) lateTicks_.push_back(&component);
}

void ComponentRegistry::addWorker(Component& component) {
    if (component.isWorker_) return;
    component.isWorker_ = true;
    workers_.push_back(&component);
}

// A list that held a whole board's components once (the set-ups of a scene
// just built) gives the room back when most of it has gone.
void ComponentRegistry::compact(std::vector<Component*>& list) {
    std::erase(list, nullptr);
    constexpr std::size_t smallList = 256;
    if (list.capacity() > smallList && list.size() < list.capacity() / 4) list.shrink_to_fit();
}

void ComponentRegistry::dropDestroyed() {
    auto gone = [](Component* component) { return component && component->object().isDestroyed(); };
    for (auto* list : {&setUps_, &ticks_, &lateTicks_, &workers_}) {
        std::replace_if(list->begin(), list->end(), gone, nullptr);
        compact(*list);
    }
}

// Created, enabled and on a live object that is active in the hierarchy.
bool ComponentRegistry::isLive(const Component* component) {
    if (!component || !component->created_ || !component->enabled_) return false;
    const SceneObject& object = component->object();
    return !object.isDestroyed() && object.activeInHierarchy();
}

// Components that arrive during the stage wait for the next frame.
template <class Call>
void ComponentRegistry::forEachLive(std::vector<Component*>& list, Call call) {
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = list[i];
        if (isLive(component)) call(component, list[i]);
    }
}

bool ComponentRegistry::setUpPending() const {
    return std::any_of(setUps_.begin(), setUps_.end(), [](const Component* component) {
        return isLive(component) && !component->setUpDone_;
    });
}

double ComponentRegistry::nextDueTime() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const Component* component : workers_) {
        if (component && !component->object().isDestroyed())
            soonest = std::min(soonest, component->nextDueTime());
    }
    return soonest;
}

void ComponentRegistry::runSetUps() {
    forEachLive(setUps_, [](Component* component, Component*& entry) {
        entry = nullptr;
        if (component->setUpDone_) return;
        component->setUpDone_ = true;
        component->setUp();
    });
    compact(setUps_);
}

void ComponentRegistry::runTicks() {
    forEachLive(ticks_, [](Component* component, Component*&) {
        if (component->setUpDone_) component->tick();
    });
}

void ComponentRegistry::runLateTicks() {
    forEachLive(lateTicks_, [](Component* component, Component*&) {
        if (component->setUpDone_) component->lateTick();
    });
}

// Routines and delayed calls go on while their object is inactive; they end
// only with their object.
void ComponentRegistry::runDueWork(double now, long frame) {
    const std::size_t count = workers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = workers_[i];
        if (!component || component->object().isDestroyed()) continue;
        component->runDueWork(now, frame);
        if (!component->hasPendingWork()) {
            component->isWorker_ = false;
            workers_[i] = nullptr;
        }
    }
    compact(workers_);
}

}  // namespace engine
