// The runtime's lists of live components by frame stage, so that a stage
// visits only the components that take part in it, in the order they came.
#pragma once

#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    // Which lifecycle calls a component class overrides.
    enum Stage : unsigned { SetUp = 1u, Tick = 2u, LateTick = 4u, AllStages = 7u };

    void add(Component& component);
    // A component that now has routines or delayed calls waiting.
    void addWorker(Component& component);
    // Drops the entries of components whose object is destroyed; called
    // before their memory goes.
    void dropDestroyed();

    void runSetUps();
    void runTicks();
    void runDueWork(double now, long frame);
    void runLateTicks();

private:
    template <class Call>
    static void forEachLive(std::vector<Component*>& list, Call call);
    static void compact(std::vector<Component*>& list);

    std::vector<Component*> setUps_;
    std::vector<Component*> ticks_;
    std::vector<Component*> lateTicks_;
    std::vector<Component*> workers_;
};

}  // namespace engine
