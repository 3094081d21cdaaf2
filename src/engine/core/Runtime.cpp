/*
 * Runs the game one frame at a time and owns the services its scenes share. loadScene and
 * colliderMoved record requests, which frame() acts on in a fixed order: pending load, set-ups,
 * physics, pointer, ticks, background work, due work, late ticks and the flush of destroyed
 * objects. Two scenes exist side by side: the active one, replaced on each load, and a persistent
 * one that lasts as long as the runtime. Between frames, nextDueTime tells when work is next due
 * and skipIdleTime moves the clock over the gap.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/BackgroundTasks.h"
#include "engine/core/HostActivity.h"
#include "engine/core/ModuleLoader.h"
#include "engine/core/NumberText.h"
#include "engine/core/RuntimeSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/PictureBudget.h"
#include "engine/net/AddressOpener.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebDownloader.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HitRecord.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RayCastMemo.h"
#include "engine/physics/TriggerDispatcher.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DebugDraw.h"

namespace engine {

namespace {
constexpr int persistentBuildIndex = -1;
}  // namespace

Runtime::Runtime() : Runtime(RuntimeSettings()) {}

Runtime::Runtime(const RuntimeSettings& settings)
    : physics_(std::make_unique<PhysicsWorld>()),
      rayCasts_(std::make_unique<RayCastMemo>()),
      audio_(std::make_unique<AudioSystem>(log_)),
      debug_(std::make_unique<DebugDraw>()),
      random_(settings.seed),
      triggers_(std::make_unique<TriggerDispatcher>(*physics_)),
      pointer_(std::make_unique<PointerRouter>(*this)),
      host_(std::make_unique<DesktopHostActivity>()),
      modules_(std::make_unique<ModuleLoader>(settings.moduleFolder)),
      downloads_(std::make_unique<WebDownloader>(log_, *modules_, settings.downloads)),
      pacing_(settings.pacing),
      network_(std::make_unique<Reachability>(settings.network)),
      opener_(std::make_unique<AddressOpener>(log_, settings.openCommand)),
      pictures_(std::make_unique<PictureBudget>(log_, settings.pictureBudgetBytes)),
      dataFolder_(std::make_unique<DataFolder>()),
      persistent_(std::make_unique<Scene>(*this, persistentBuildIndex, "Survivors")),
      screenSize_(settings.screenSize) {
    persistent_->finishBuilding();
}

Runtime::~Runtime() {
    // Both scenes go while the services are still alive, since calls made during teardown, such as
    // unregisterCollider, need triggers_ and physics_.
    active_.reset();
    persistent_.reset();
}

PreferencesStore& Runtime::prefs() {
    if (!prefs_) throw std::logic_error("the preferences store was not opened");
    return *prefs_;
}

void Runtime::openPreferences(const std::string& dataFolder) {
    usePreferences(dataFolder, PreferencesStore::openFolder(dataFolder, log_));
}

void Runtime::usePreferences(const std::string& dataFolder,
                             std::unique_ptr<PreferencesStore> store) {
    *dataFolder_ = DataFolder(dataFolder);
    // The previous store is destroyed here, so a reference got earlier from prefs() dangles.
    prefs_ = std::move(store);
}

bool Runtime::openAddress(std::string_view address) {
    return opener_->open(address);
}

void Runtime::callHost(std::string_view method) {
    log_.trace("host " + std::string(method));
    host_->call(method);
}

// Only the last request before the load counts: loadScene(2) followed by loadScene("Menu") traces
// both and starts "Menu" alone.
void Runtime::loadScene(int buildIndex) {
    log_.trace("scene load " + std::to_string(buildIndex));
    pendingLoad_ = buildIndex;
}

void Runtime::loadScene(std::string_view name) {
    log_.trace("scene load " + std::string(name));
    pendingLoad_ = std::string(name);
}

void Runtime::startPendingScene() {
    log_.setFrame(frame_);
    applyPendingLoad();
}

void Runtime::applyPendingLoad() {
    if (!pendingLoad_) return;
    // The request is taken out before it is carried out, so a load asked for while the scene is
    // being built stays pending for the next frame, and an unknown scene throws once instead of on
    // every frame.
    const auto request = std::move(*pendingLoad_);
    pendingLoad_.reset();
    const BuildList::Entry* entry = std::holds_alternative<int>(request)
                                        ? buildList_.byIndex(std::get<int>(request))
                                        : buildList_.byName(std::get<std::string>(request));
    if (!entry) {
        const std::string what = std::holds_alternative<int>(request)
                                     ? "build index " + std::to_string(std::get<int>(request))
                                     : "\"" + std::get<std::string>(request) + "\"";
        throw SceneBuildError("no scene " + what + " in the build list");
    }
    startScene(*entry);
}

void Runtime::startScene(const BuildList::Entry& entry) {
    if (active_) active_->destroyAll();
    active_.reset();
    mainCamera_ = ObjectRef();
    pointer_->reset();
    auto scene = std::make_unique<Scene>(*this, entry.buildIndex, entry.name);
    // active_ is still empty here, so Runtime::findWithTag called from a build function sees only
    // the persistent scene.
    entry.build(*scene);
    active_ = std::move(scene);
    log_.trace("scene start " + std::to_string(entry.buildIndex) + " " + entry.name);
    active_->finishBuilding();
}

void Runtime::keepAcrossLoads(SceneObject& root) {
    // Climbs to the top of the tree, so naming a child moves its parents and siblings too.
    SceneObject* top = &root;
    while (top->parent()) top = top->parent();
    top->scene().moveTo(*top, *persistent_);
}

SceneObject* Runtime::findWithTag(std::string_view tag) const {
    if (active_) {
        if (SceneObject* found = active_->findWithTag(tag)) return found;
    }
    return persistent_->findWithTag(tag);
}

std::vector<SceneObject*> Runtime::allObjects() const {
    std::vector<SceneObject*> all;
    if (active_) all = active_->objectsInHierarchyOrder();
    const auto survivors = persistent_->objectsInHierarchyOrder();
    all.insert(all.end(), survivors.begin(), survivors.end());
    return all;
}

void Runtime::setTimeScale(float scale) {
    if (scale == timeScale_) return;
    timeScale_ = scale;
    log_.trace("timescale " + numberText(scale));
}

double Runtime::nextDueTime() const {
    // Work beside the frame loop completes only in a frame's poll.
    const bool besideInFlight =
        downloads_->inFlight() > 0 || BackgroundTasks::onThisThread().inFlight() > 0;
    if (pendingLoad_ || components_.setUpPending() || besideInFlight || frameRequested_)
        return time_;
    return components_.nextDueTime();
}

// Adds to the same clock as frame(), so seconds skipped here must not be passed to frame() again.
// 2 s at a scale of 0.5 move time_ by 1; the frame number and deltaTime_ stay.
void Runtime::skipIdleTime(double unscaledSeconds) {
    if (unscaledSeconds > 0.0) time_ += unscaledSeconds * timeScale_;
}

void Runtime::flushDestroyed() {
    if (active_) active_->flushDestroyed();
    persistent_->flushDestroyed();
}

void Runtime::frame(double unscaledSeconds) {
    log_.setFrame(frame_);
    // Cleared first, so that a request made during this frame still holds when nextDueTime is
    // asked afterwards.
    frameRequested_ = false;
    deltaTime_ = static_cast<float>(unscaledSeconds * timeScale_);
    // Moves a fifth of the way to the new value: from 0.020, a delta of 0.030 gives 0.022.
    smoothDeltaTime_ =
        frame_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
    // Frame 0 does not advance the clock: with no idle time skipped, two calls of frame(0.5) at
    // scale 1 run at times 0 and 0.5.
    if (frame_ > 0) time_ += unscaledSeconds * timeScale_;
    applyPendingLoad();
    debug_->clear();
    // Set-ups waiting from before this frame (all of a new scene's) run before
    // the physics step, so that its contact calls see what they set up.
    components_.runSetUps();
    syncColliders();
    triggers_->step();
    pointer_->route();
    // A second pass for components added by the trigger and pointer calls, so that they are set up
    // before their first tick.
    components_.runSetUps();
    components_.runTicks();
    // Lockstep finishes outstanding work inside the frame, while the other branch only collects
    // what is ready; both come before runDueWork, so due work runs after those completions.
    if (pacing_.lockstep) {
        downloads_->finishAll();
        BackgroundTasks::onThisThread().finishAll(pacing_.taskBoundSeconds, log_);
    } else {
        downloads_->poll();
        BackgroundTasks::onThisThread().poll();
    }
    components_.runDueWork(time_, frame_);
    components_.runLateTicks();
    flushDestroyed();
    input_.endFrame();
    ++frame_;
}

Camera* Runtime::mainCamera() {
    SceneObject* cached = mainCamera_.get();
    if (cached && cached->activeInHierarchy() && cached->compareTag("MainCamera")) {
        // Components stay with their object for its life.
        if (!mainCameraComponent_) mainCameraComponent_ = cached->getComponent<Camera>();
        return mainCameraComponent_;
    }
    // Reached when the cached object is gone, inactive or no longer tagged; a search that finds
    // nothing is repeated on the next call.
    SceneObject* found = findWithTag("MainCamera");
    mainCamera_ = found ? found->ref() : ObjectRef();
    mainCameraComponent_ = found ? found->getComponent<Camera>() : nullptr;
    return mainCameraComponent_;
}

ColliderId Runtime::registerCollider(Collider& collider) {
    return physics_->add(collider.worldShape(), collider.object().layer(), collider.isTrigger(),
                         &collider);
}

void Runtime::unregisterCollider(Collider& collider) {
    // Triggers are told while physics_ still holds the collider. The erase drops every queued
    // copy, through which syncColliders would otherwise reach a destroyed collider.
    triggers_->colliderLeaving(collider);
    physics_->remove(collider.id());
    std::erase(movedColliders_, &collider);
}

void Runtime::colliderMoved(Collider& collider) {
    movedColliders_.push_back(&collider);
}

void Runtime::syncColliders() {
    for (Collider* collider : movedColliders_) collider->syncShape();
    movedColliders_.clear();
}

HitRecord Runtime::rayCast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    // Pending moves are applied first, so a ray cast in mid-frame meets colliders where they are
    // now.
    syncColliders();
    const auto hit =
        rayCasts_->rayCast(*physics_, ray.origin, ray.direction, maxDistance, layerMask);
    if (!hit) return {};
    auto* collider = static_cast<Collider*>(hit->user);
    return HitRecord{collider, &collider->object(), hit->point, hit->distance};
}

}  // namespace engine
