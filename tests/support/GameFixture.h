// A game on the headless runtime for scenario tests: levels written from
// text into a temporary level folder, the real scene builders, frames of
// 1/60 s, and input given through the same state the front end writes.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include <glm/vec2.hpp>

#include "board/SnakeSelectionCheck.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDriver.h"
#include "engine/input/PointerRouter.h"
#include "engine/media/AudioSystem.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "flow/LevelManager.h"
#include "flow/UImanager.h"
#include "scenes/GameScenes.h"

class GameFixture {
public:
    static constexpr double frameSeconds = 1.0 / 60.0;

    // Levels by build index; the game starts on `startScene`.
    explicit GameFixture(std::map<int, std::string> levels, int startScene = 1,
                         std::filesystem::path dataFolder = {})
        : folder_(freshFolder()), dataFolder_(dataFolder.empty() ? folder_ / "data" : dataFolder) {
        std::filesystem::create_directories(folder_ / "levels");
        for (const auto& [index, text] : levels) writeLevel(index, text);
        start(startScene);
    }
    explicit GameFixture(const std::string& level, int buildIndex = 1)
        : GameFixture(std::map<int, std::string>{{buildIndex, level}}, buildIndex) {}

    ~GameFixture() {
        pointer_.reset();
        runtime_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::Scene& scene() { return *runtime_->activeScene(); }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }

    void frames(int count) {
        for (int i = 0; i < count; ++i) runtime_->frame(frameSeconds);
    }
    void runSeconds(double seconds) { frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The screen point where board cell (x, y) is drawn.
    glm::vec2 cellPoint(int x, int y) { return pointer_->cellPoint(x, y).value(); }
    void press(glm::ivec2 cell) { pointer_->press(cellPoint(cell.x, cell.y)); }
    void moveTo(glm::ivec2 cell) { pointer_->moveTo(cellPoint(cell.x, cell.y)); }
    void pressPixel(glm::vec2 point) { pointer_->press(point); }
    void movePixel(glm::vec2 point) { pointer_->moveTo(point); }
    void release() { pointer_->release(); }
    // Press on `from`, move through the cells in order, release.
    void drag(glm::ivec2 from, std::initializer_list<glm::ivec2> path) {
        press(from);
        for (const glm::ivec2& cell : path) moveTo(cell);
        release();
    }
    void drag(glm::ivec2 from, glm::ivec2 to) { drag(from, {to}); }

    // A key held for one frame and let go for the next.
    void tapKey(engine::Key key) {
        runtime_->input().setKeyHeld(key, true);
        frames(1);
        runtime_->input().setKeyHeld(key, false);
        frames(1);
    }

    // Presses and releases the button of that name that a press reaches;
    // false if there is none (switched off, under a modal window).
    bool click(const std::string& name) {
        const engine::Button* button = runtime_->pointer().pressableButton(name);
        return button && pointer_->click(*button);
    }

    engine::SceneObject* object(const std::string& nameOrPath) {
        return runtime_->activeScene()->find(nameOrPath);
    }
    template <class T>
    T* component(const std::string& objectName) {
        engine::SceneObject* found = object(objectName);
        return found ? found->getComponent<T>() : nullptr;
    }
    glm::vec3 position(const std::string& objectName) { return object(objectName)->position(); }

    long frameOfLog(const std::string& text) const { return runtime_->log().frameOf(text); }
    long frameOfSound(const std::string& clip) const { return runtime_->audio().frameOf(clip); }
    int soundCount(const std::string& clip) const { return runtime_->audio().countOf(clip); }
    int traceCount(const std::string& text) const {
        int count = 0;
        for (const engine::LogLine& line : runtime_->log().lines()) count += line.text == text;
        return count;
    }
    long frame() const { return runtime_->frameCount(); }

    // A second run of the game on the same data folder, as after a relaunch.
    void relaunch(int startScene) {
        pointer_.reset();
        runtime_.reset();
        start(startScene);
    }

private:
    static std::filesystem::path freshFolder() {
        static int counter = 0;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        return std::filesystem::temp_directory_path() /
               ("snakegrid-test-" + std::to_string(getpid()) + "-" + std::to_string(stamp) + "-" +
                std::to_string(++counter));
    }
    void writeLevel(int index, const std::string& text) {
        std::ofstream(scenes::GameScenes::levelFile((folder_ / "levels").string(), index)) << text;
    }
    void start(int startScene) {
        engine::RuntimeSettings settings;
        settings.screenSize = {1080.0f, 1920.0f};
        settings.seed = 7;
        runtime_ = std::make_unique<engine::Runtime>(settings);
        runtime_->log().setKeepLines(true);
        runtime_->log().setTracing(true);
        pointer_.emplace(*runtime_, [this](long count) {
            frames(static_cast<int>(count));
            return true;
        });
        runtime_->openPreferences(dataFolder_.string());
        scenes::GameScenes::registerAll(*runtime_, (folder_ / "levels").string());
        runtime_->statics().resetAll();  // as in a new process
        runtime_->loadScene(startScene);
        frames(1);
    }

    std::filesystem::path folder_;
    std::filesystem::path dataFolder_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::optional<engine::PointerDriver> pointer_;
};
