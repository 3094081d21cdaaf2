// Base of everything attached to a scene object: the lifecycle calls the
// runtime makes (creation, enable, set-up, ticks, trigger and pointer calls,
// disable, destroy), plus timed routines and delayed calls by operation name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
class Runtime;
class SceneObject;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    // Lifecycle, in order of first occurrence. Runtime.h and docs/engine.md
    // give the frame order.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void setUp() {}
    virtual void tick() {}
    virtual void lateTick() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}

    // The class name used in log lines and the state dump.
    virtual std::string_view typeName() const { return "Component"; }
    // A fresh copy of the designer fields, for copies of template objects;
    // components that cannot be copied answer nullptr.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

    SceneObject& object() const { return *object_; }
    Runtime& runtime() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The scaled duration of the previous frame, in seconds.
    float frameTime() const;

    // Takes over a routine of this component whose first step has already
    // run; a routine of another component is refused (std::logic_error), one
    // whose first step threw gives its RoutineError.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();
    std::size_t runningRoutines() const;

    // Delayed calls: run the operation exposed under `name` after `delay`
    // seconds of scaled game time. Unknown names are logged as errors.
    void invoke(std::string_view name, double delay);
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;

protected:
    // For clone(): a copy keeps the designer fields of the derived class and
    // the enabled flag, and starts with no object, routines or calls.
    Component(const Component& other) : enabled_(other.enabled_), stages_(other.stages_) {}

    // Tells the window that what this component draws looks different.
    void noteLookChange();

    // Makes an operation callable by name (delayed calls, host-style calls).
    void exposeOperation(std::string name, std::function<void()> operation);

private:
    friend class ComponentRegistry;
    friend class SceneObject;
    friend class Scene;

    struct DelayedCall {
        std::string name;
        double dueTime = 0.0;
        long sinceFrame = 0;
    };

    // Runs due delayed calls, then resumes due routines (the component
    // registry calls this in the runtime's frame).
    void runDueWork(double now, long frame);
    void resumeDueRoutines(double now, long frame);
    bool hasPendingWork() const {
        return work_ && (!work_->routines.empty() || !work_->delayed.empty());
    }
    // The earliest game time one of its routines or delayed calls is due.
    double nextDueTime() const;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool setUpDone_ = false;
    bool enableSent_ = false;
    bool runningWork_ = false;
    bool isWorker_ = false;
    bool stopRequested_ = false;
    // The frame stages this component's class takes part in (a byte, so that
    // the flags and stages share one word: a board has thousands of components).
    static_assert(ComponentRegistry::AllStages <= 0xFFu);
    std::uint8_t stages_ = ComponentRegistry::AllStages;
    // Routines, delayed calls and exposed operations: made for the first
    // component of an object that uses one (a board's cells never do).
    struct Work {
        std::vector<Routine> routines;
        std::vector<DelayedCall> delayed;
        std::map<std::string, std::function<void()>, std::less<>> operations;
    };
    Work& work();

    std::unique_ptr<Work> work_;
};

}  // namespace engine
