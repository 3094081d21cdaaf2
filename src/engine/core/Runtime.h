// The engine runtime: the active scene and the objects that survive loads,
// the clock, input, physics, audio, preferences and the frame loop that calls
// every component in the fixed frame order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/BuildList.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FramePacing.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Random.h"
#include "engine/core/SceneChanges.h"
#include "engine/core/StaticsRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/ColliderId.h"

namespace engine {

class AddressOpener;
class AudioSystem;
class Camera;
class Collider;
class Component;
class DataFolder;
class DebugDraw;
class HostActivity;
class ModuleLoader;
class PhysicsWorld;
class PictureBudget;
class PointerRouter;
class PreferencesStore;
class RayCastMemo;
class Reachability;
class Scene;
class SceneObject;
class TriggerDispatcher;
class WebDownloader;
struct HitRecord;
struct Ray;
struct RuntimeSettings;

// A scene builder's failure: the scene cannot be made (a bad file it reads).
class SceneBuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Runtime {
public:
    // The default settings are made here, not at the caller: GCC 12 at -O3
    // misreads the destruction of a defaulted settings temporary as a use of
    // uninitialised memory.
    Runtime();
    explicit Runtime(const RuntimeSettings& settings);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Services.
    Log& log() { return log_; }
    Input& input() { return input_; }
    PhysicsWorld& physics() { return *physics_; }
    AudioSystem& audio() { return *audio_; }
    DebugDraw& debug() { return *debug_; }
    SceneChanges& changes() { return changes_; }
    const SceneChanges& changes() const { return changes_; }
    Random& random() { return random_; }
    BuildList& buildList() { return buildList_; }
    StaticsRegistry& statics() { return statics_; }
    ComponentRegistry& components() { return components_; }
    PointerRouter& pointer() { return *pointer_; }
    // The engine's modules (video, downloads), each opened on first use.
    ModuleLoader& modules() { return *modules_; }
    // The preferences store; opened by openPreferences (the platform's store
    // for the folder) or given by usePreferences before the first frame.
    PreferencesStore& prefs();
    void openPreferences(const std::string& dataFolder);
    void usePreferences(const std::string& dataFolder, std::unique_ptr<PreferencesStore> store);
    // Calls a method of the host activity by name (traced as "host METHOD").
    void callHost(std::string_view method);
    // Web downloads, polled once per frame before the routines run (in
    // lockstep the poll waits for every transfer in flight); background tasks
    // of this thread are delivered by the same poll.
    WebDownloader& downloads() { return *downloads_; }
    const FramePacing& pacing() const { return pacing_; }
    // The memory budget of decoded pictures.
    PictureBudget& pictures() { return *pictures_; }
    Reachability& network() { return *network_; }
    // Hands a web or store address to the browser (traced as "open ADDRESS").
    bool openAddress(std::string_view address);
    AddressOpener& addressOpener() { return *opener_; }
    // The persistent data folder given to openPreferences.
    const DataFolder& dataFolder() const { return *dataFolder_; }

    // Scenes. A load takes effect at the start of the next frame.
    void loadScene(int buildIndex);
    void loadScene(std::string_view name);
    bool loadPending() const { return pendingLoad_.has_value(); }
    // Applies a pending load now instead of at the start of the next frame,
    // so a script can aim at the scene the next frame will show.
    void startPendingScene();
    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return *persistent_; }
    // Moves an object tree out of its scene so that it survives every load.
    void keepAcrossLoads(SceneObject& root);
    SceneObject* findWithTag(std::string_view tag) const;
    // Every live object of the active scene and of the survivors.
    std::vector<SceneObject*> allObjects() const;

    // Clock. Game time and frame time are scaled; a scale of 0 stops both.
    void frame(double unscaledSeconds);
    long frameCount() const { return frame_; }
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    // Frame time averaged over the last frames, so that one slow frame does
    // not jolt what moves by it.
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale);
    // When the game next has work without new input: the game time a
    // routine or delayed call is due; time() or less when the next frame
    // has work (a load, a set-up, a routine waiting for a frame, a download
    // or background task in flight, a requested frame), infinity when
    // nothing waits.
    double nextDueTime() const;
    // Asks for the next frame from clock-driven work outside routines (a
    // playing video): the window does not sleep before it. Holds until the
    // next frame starts.
    void requestNextFrame() { frameRequested_ = true; }
    // Moves the clock on over real seconds in which the window slept
    // because nothing was due, so that the game's waits keep their length.
    void skipIdleTime(double unscaledSeconds);

    // Screen and camera.
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 size) { screenSize_ = size; }
    // The screen takes only touches (a phone's page says so; the desktop never
    // does): screens built from then on leave out what only keys do.
    bool touchOnly() const { return touchOnly_; }
    void setTouchOnly(bool touchOnly) { touchOnly_ = touchOnly; }
    // The camera of the active object tagged "MainCamera", or nullptr.
    Camera* mainCamera();
    // Nearest collider along a ray on the layers of `layerMask`.
    HitRecord rayCast(const Ray& ray, float maxDistance, std::uint32_t layerMask);

    // Colliders (called by Collider).
    ColliderId registerCollider(Collider& collider);
    void unregisterCollider(Collider& collider);
    void colliderMoved(Collider& collider);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    void applyPendingLoad();
    void startScene(const BuildList::Entry& entry);
    void syncColliders();
    void flushDestroyed();

    // The services are held behind pointers and only declared above, so that
    // a change to one service's header rebuilds its users, not every user of
    // the runtime. Declared (built and destroyed) in the order they need.
    Log log_;
    Input input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<RayCastMemo> rayCasts_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<DebugDraw> debug_;
    SceneChanges changes_;
    Random random_;
    BuildList buildList_;
    StaticsRegistry statics_;
    ComponentRegistry components_;
    std::unique_ptr<TriggerDispatcher> triggers_;
    std::unique_ptr<PointerRouter> pointer_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<HostActivity> host_;
    // Before everything that may hold a module's objects.
    std::unique_ptr<ModuleLoader> modules_;
    std::unique_ptr<WebDownloader> downloads_;
    FramePacing pacing_;
    std::unique_ptr<Reachability> network_;
    std::unique_ptr<AddressOpener> opener_;
    std::unique_ptr<PictureBudget> pictures_;
    std::unique_ptr<DataFolder> dataFolder_;

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::optional<std::variant<int, std::string>> pendingLoad_;

    long frame_ = 0;
    bool frameRequested_ = false;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    float smoothDeltaTime_ = 0.0f;
    float timeScale_ = 1.0f;
    glm::vec2 screenSize_;
    bool touchOnly_ = false;
    bool quitRequested_ = false;

    // Colliders whose pose changed since the physics world last heard of it.
    std::vector<Collider*> movedColliders_;
    ObjectRef mainCamera_;
    Camera* mainCameraComponent_ = nullptr;
};

}  // namespace engine
