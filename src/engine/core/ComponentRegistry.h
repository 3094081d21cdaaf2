// The runtime's lists of live components by frame stage, in the order they
// came: the set-up list takes every component; the tick and late-tick lists
// only those whose class overrides the call.
#pragma once

#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    // The frame stages a component class takes part in: those of its
    // lifecycle calls it overrides. Set-up is not among them: every component
    // goes through the set-up stage once, which is what lets it tick.
    // The trigger calls are not stages of the registry's lists, but a contact
    // skips the components that do not override its call in the same way.
    enum Stage : unsigned {
        Tick = 1u,
        LateTick = 2u,
        TriggerEnter = 4u,
        TriggerStay = 8u,
        TriggerExit = 16u,
        AllStages = Tick | LateTick | TriggerEnter | TriggerStay | TriggerExit
    };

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

    // Whether a set-up is waiting for the next frame.
    bool setUpPending() const;
    // The earliest game time a routine or delayed call is due (minus
    // infinity: one waits for the next frame; infinity: none waits).
    double nextDueTime() const;

private:
    static bool isLive(const Component* component);
    template <class Call>
    static void forEachLive(std::vector<Component*>& list, Call call);
    static void compact(std::vector<Component*>& list);

    std::vector<Component*> setUps_;
    std::vector<Component*> ticks_;
    std::vector<Component*> lateTicks_;
    std::vector<Component*> workers_;
};

}  // namespace engine
