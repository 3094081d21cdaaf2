// A test component that writes every engine call it receives into a shared
// list (probe name, call, frame) and can act inside any of those calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace engine::test {

class ProbeComponent : public Component {
public:
    struct Call {
        std::string probe;
        std::string call;
        long frame = 0;
    };
    using CallList = std::vector<Call>;

    ProbeComponent(std::string name, CallList& calls) : name_(std::move(name)), calls_(&calls) {}

    const std::string& name() const { return name_; }
    std::string_view typeName() const override { return "Probe"; }
    // A copy records into the same list under the same name; reactions stay behind.
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<ProbeComponent>(name_, *calls_);
    }

    // Runs `reaction` every time the call named `call` is recorded, right after
    // recording it ("tick", "triggerEnter:Cell", "pointerDown", ...). Several
    // reactions to one call run in the order added.
    void on(const std::string& call, std::function<void()> reaction) {
        reactions_[call].push_back(std::move(reaction));
    }

    void onCreate() override { record("create"); }
    void onEnable() override { record("enable"); }
    void setUp() override { record("setUp"); }
    void tick() override { record("tick"); }
    void lateTick() override { record("lateTick"); }
    void onDisable() override { record("disable"); }
    void onDestroy() override { record("destroy"); }
    void onTriggerEnter(Collider& other) override { record("triggerEnter:" + nameOf(other)); }
    void onTriggerStay(Collider& other) override { record("triggerStay:" + nameOf(other)); }
    void onTriggerExit(Collider& other) override { record("triggerExit:" + nameOf(other)); }
    void onPointerDown() override { record("pointerDown"); }
    void onPointerDrag() override { record("pointerDrag"); }
    void onPointerUp() override { record("pointerUp"); }

protected:
    void record(const std::string& call) {
        calls_->push_back({name_, call, runtime().frameCount()});
        const auto found = reactions_.find(call);
        if (found == reactions_.end()) return;
        // Copied: a reaction may add reactions through on().
        const std::vector<std::function<void()>> reactions = found->second;
        for (const auto& reaction : reactions) reaction();
    }

private:
    static std::string nameOf(const Collider& collider) { return collider.object().name(); }

    std::string name_;
    CallList* calls_;
    std::map<std::string, std::vector<std::function<void()>>> reactions_;
};

}  // namespace engine::test
