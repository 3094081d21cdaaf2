// A runtime for scenario tests: a fresh data folder, a test scene whose builder
// each test supplies, frames stepped at 1/60 s, the log kept and traced, and
// the calls of every probe in one list.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "ProbeComponent.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

class EngineFixture : public ::testing::Test {
public:
    // A new empty folder under the temp folder, which the caller removes: the
    // fixture's data folder, and a scratch folder for tests with no runtime.
    static std::filesystem::path makeDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "snakegrid-enginetest-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
        return pattern;
    }

protected:
    static constexpr int testSceneIndex = 1;
    static constexpr const char* testSceneName = "Test";
    static constexpr double frameSeconds = 1.0 / 60.0;

    using Builder = std::function<void(Scene&)>;

    // The defaults come from one kept object: a defaulted settings temporary
    // here trips GCC 12's maybe-uninitialized at -O3.
    EngineFixture() : EngineFixture(defaultSettings()) {}
    explicit EngineFixture(const RuntimeSettings& settings)
        : dataFolder_(makeDataFolder()), runtime_(std::make_unique<Runtime>(settings)) {
        runtime_->log().setKeepLines(true);
        runtime_->log().setTracing(true);
        runtime_->openPreferences(dataFolder_.string());
        runtime_->buildList().add(testSceneIndex, testSceneName, [this](Scene& scene) {
            if (builder_) builder_(scene);
        });
    }

    ~EngineFixture() override {
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
    }

    static const RuntimeSettings& defaultSettings() {
        static const RuntimeSettings settings;
        return settings;
    }

    Runtime& runtime() { return *runtime_; }
    Scene& scene() { return *runtime_->activeScene(); }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    // Builds the test scene with `builder` in frame 0 and runs that frame.
    void start(Builder builder) {
        builder_ = std::move(builder);
        runtime_->loadScene(testSceneIndex);
        step();
    }

    void addScene(int buildIndex, std::string name, Builder builder) {
        runtime_->buildList().add(buildIndex, std::move(name), std::move(builder));
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime_->frame(frameSeconds);
    }

    // The number the next frame will have.
    long nextFrame() const { return runtime_->frameCount(); }

    // An object named `name` carrying a probe of the same name.
    ProbeComponent& addProbe(Scene& scene, const std::string& name, SceneObject* parent = nullptr) {
        return scene.createObject(name, parent).addComponent<ProbeComponent>(name, calls);
    }

    // Pointer input, one frame each.
    void press(glm::vec2 screenPoint) {
        runtime_->input().setPointerPosition(screenPoint);
        runtime_->input().setPointerHeld(true);
        step();
    }
    void dragTo(glm::vec2 screenPoint) {
        runtime_->input().setPointerPosition(screenPoint);
        step();
    }
    void release() {
        runtime_->input().setPointerHeld(false);
        step();
    }

    std::vector<std::string> callsOf(std::string_view probe) const {
        std::vector<std::string> found;
        for (const auto& call : calls) {
            if (call.probe == probe) found.push_back(call.call);
        }
        return found;
    }
    std::vector<std::string> callsOf(std::string_view probe, long frame) const {
        std::vector<std::string> found;
        for (const auto& call : calls) {
            if (call.probe == probe && call.frame == frame) found.push_back(call.call);
        }
        return found;
    }
    // Every call of every probe as "PROBE CALL", in the order made.
    std::vector<std::string> allCalls() const {
        std::vector<std::string> found;
        for (const auto& call : calls) found.push_back(call.probe + " " + call.call);
        return found;
    }
    std::vector<std::string> allCalls(long frame) const {
        std::vector<std::string> found;
        for (const auto& call : calls) {
            if (call.frame == frame) found.push_back(call.probe + " " + call.call);
        }
        return found;
    }
    std::vector<long> framesOf(std::string_view probe, std::string_view call) const {
        std::vector<long> found;
        for (const auto& made : calls) {
            if (made.probe == probe && made.call == call) found.push_back(made.frame);
        }
        return found;
    }
    long firstFrameOf(std::string_view probe, std::string_view call) const {
        const auto frames = framesOf(probe, call);
        return frames.empty() ? -1 : frames.front();
    }
    int countOf(std::string_view probe, std::string_view call) const {
        return static_cast<int>(framesOf(probe, call).size());
    }

    ProbeComponent::CallList calls;

private:
    std::filesystem::path dataFolder_;
    std::unique_ptr<Runtime> runtime_;
    Builder builder_;
};

}  // namespace engine::test
