/*
 * Drives the game frame by frame: a requested scene change comes first, then physics, the pointer,
 * component work and the removal of destroyed objects. Objects live in two scenes, an active one
 * replaced at each load and a persistent one that outlives loads; tag and button lookups cover
 * both. Colliders are found by their physics id, and a set of touching pairs decides which exit
 * calls are still owed. The preferences must be opened before they are asked for.
 */
#include "engine/Runtime.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/HostActivity.h"
#include "engine/NumberText.h"
#include "engine/PreferencesStore.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
constexpr std::uint32_t allLayers = 0xFFFFFFFFu;
constexpr int persistentBuildIndex = -1;
}  // namespace

Runtime::Runtime(RuntimeSettings settings)
    : audio_(log_),
      random_(settings.seed),
      host_(std::make_unique<DesktopHostActivity>()),
      persistent_(std::make_unique<Scene>(*this, persistentBuildIndex, "Survivors")),
      screenSize_(settings.screenSize) {
    persistent_->finishBuilding();
}

Runtime::~Runtime() {
    // Both scenes hold a reference to this object, so they go before any member is destroyed and
    // their teardown still finds physics, log and collider table alive.
    active_.reset();
    persistent_.reset();
}

PreferencesStore& Runtime::prefs() {
    if (!prefs_) throw std::logic_error("the preferences store was not opened");
    return *prefs_;
}

void Runtime::openPreferences(const std::string& dataFolder) {
    prefs_ = std::make_unique<PreferencesStore>(dataFolder, log_);
}

void Runtime::setHost(std::unique_ptr<HostActivity> host) {
    host_ = std::move(host);
}

void Runtime::callHost(std::string_view method) {
    log_.trace("host " + std::string(method));
    if (host_) host_->call(method);
}

void Runtime::loadScene(int buildIndex) {
    log_.trace("scene load " + std::to_string(buildIndex));
    // Only noted here: the running scene stays until applyPendingLoad(), and a later request
    // before then replaces this one.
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
    const auto request = std::move(*pendingLoad_);
    // Cleared before the scene starts, so a load requested while it is being built stays pending
    // for the next frame instead of being wiped.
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
    // From here until the new scene is built there is no active scene, so a lookup made by the
    // build function sees only persistent objects.
    active_.reset();
    mainCamera_ = ObjectRef();
    pressedObject_ = ObjectRef();
    pressedButton_ = ObjectRef();
    auto scene = std::make_unique<Scene>(*this, entry.buildIndex, entry.name);
    entry.build(*scene);
    active_ = std::move(scene);
    log_.trace("scene start " + std::to_string(entry.buildIndex) + " " + entry.name);
    // Runs after active_ is set, so code called from here can already find the new scene's
    // objects.
    active_->finishBuilding();
}

void Runtime::keepAcrossLoads(SceneObject& root) {
    // The whole tree moves, not just the given object: asking for a child keeps its topmost
    // ancestor and everything below that.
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
    // Survivors come last, so buttonAt() treats them as drawn over the active scene.
    all.insert(all.end(), survivors.begin(), survivors.end());
    return all;
}

void Runtime::setTimeScale(float scale) {
    if (scale == timeScale_) return;
    timeScale_ = scale;
    log_.trace("timescale " + numberText(scale));
}

void Runtime::flushDestroyed() {
    if (active_) active_->flushDestroyed();
    persistent_->flushDestroyed();
}

void Runtime::frame(double unscaledSeconds) {
    log_.setFrame(frame_);
    unscaledDeltaTime_ = static_cast<float>(unscaledSeconds);
    deltaTime_ = static_cast<float>(unscaledSeconds * timeScale_);
    // The first frame adds nothing, so it runs at time 0; with steps of 0.02 at scale 1 the next
    // ones run at 0.02 and 0.04. deltaTime_ is set on the first frame all the same.
    if (frame_ > 0) time_ += unscaledSeconds * timeScale_;
    applyPendingLoad();
    debug_.clear();
    physicsStep();
    pointerStage();
    components_.runSetUps();
    components_.runTicks();
    components_.runDueWork(time_, frame_);
    components_.runLateTicks();
    // Destroyed objects are removed only after the stages above have run.
    flushDestroyed();
    input_.endFrame();
    // Raised last, so all work within one frame sees the same number, which routine waits compare
    // with the frame they began in.
    ++frame_;
}

Camera* Runtime::mainCamera() {
    SceneObject* cached = mainCamera_.get();
    // The cached camera object is looked up again once it is gone, inactive or no longer carries
    // the tag.
    if (cached && cached->activeInHierarchy() && cached->compareTag("MainCamera")) {
        return cached->getComponent<Camera>();
    }
    SceneObject* found = findWithTag("MainCamera");
    mainCamera_ = found ? found->ref() : ObjectRef();
    return found ? found->getComponent<Camera>() : nullptr;
}

ColliderId Runtime::registerCollider(Collider& collider) {
    const ColliderId id =
        physics_.add(collider.worldShape(), collider.object().layer(), collider.isTrigger());
    // The id is the index into the table: id 5 with 3 entries grows it to 6, the gaps holding
    // nullptr.
    if (id >= colliders_.size()) colliders_.resize(id + 1, nullptr);
    colliders_[id] = &collider;
    return id;
}

void Runtime::unregisterCollider(Collider& collider) {
    const ColliderId id = collider.id();
    for (auto pair = touching_.begin(); pair != touching_.end();) {
        if (pair->first != id && pair->second != id) {
            ++pair;
            continue;
        }
        const ColliderId otherId = pair->first == id ? pair->second : pair->first;
        // Erased before the exit calls, so an Exit that physics reports later for this pair is
        // dropped in dispatchContact(). Only the other side is told here; the collider being
        // removed gets no call.
        pair = touching_.erase(pair);
        Collider* other = colliderById(otherId);
        if (!other || !other->isActiveAndEnabled()) continue;
        SceneObject& object = other->object();
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component& component = *object.components()[i];
            if (component.isActiveAndEnabled()) component.onTriggerExit(collider);
        }
    }
    physics_.remove(id);
    if (id < colliders_.size()) colliders_[id] = nullptr;
    // A pointer left in this list would be dereferenced by the next syncColliders().
    std::erase(movedColliders_, &collider);
}

void Runtime::colliderMoved(Collider& collider) {
    movedColliders_.push_back(&collider);
}

Collider* Runtime::colliderById(ColliderId id) const {
    return id < colliders_.size() ? colliders_[id] : nullptr;
}

void Runtime::syncColliders() {
    for (Collider* collider : movedColliders_) collider->syncShape();
    movedColliders_.clear();
}

HitRecord Runtime::rayCast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    // Shapes are brought up to date only when needed, here and before each physics step, so a
    // collider moved earlier in this frame is hit at its new place.
    syncColliders();
    const auto hit = physics_.rayCast(ray.origin, ray.direction, maxDistance, layerMask);
    if (!hit) return {};
    Collider* collider = colliderById(hit->collider);
    if (!collider) return {};
    return HitRecord{collider, &collider->object(), hit->point, hit->distance};
}

void Runtime::physicsStep() {
    syncColliders();
    contacts_.clear();
    physics_.step(contacts_);
    for (const Contact& contact : contacts_) dispatchContact(contact);
}

void Runtime::dispatchContact(const Contact& contact) {
    const auto pair = std::make_pair(contact.a, contact.b);
    if (contact.phase == ContactPhase::Enter) touching_.insert(pair);
    // An Exit counts only if its Enter was recorded and unregisterCollider() has not already
    // settled the pair.
    if (contact.phase == ContactPhase::Exit && touching_.erase(pair) == 0) return;
    Collider* a = colliderById(contact.a);
    Collider* b = colliderById(contact.b);
    if (!a || !b) return;
    auto send = [&](Collider& self, Collider& other) {
        SceneObject& object = self.object();
        if (object.isDestroyed() || !object.activeInHierarchy()) return;
        // The count is taken before the calls, so a component added by a handler is not called for
        // this contact.
        const std::size_t count = object.components().size();
        for (std::size_t i = 0; i < count; ++i) {
            Component& component = *object.components()[i];
            if (!component.isActiveAndEnabled()) continue;
            switch (contact.phase) {
                case ContactPhase::Enter:
                    component.onTriggerEnter(other);
                    break;
                case ContactPhase::Stay:
                    component.onTriggerStay(other);
                    break;
                case ContactPhase::Exit:
                    component.onTriggerExit(other);
                    break;
            }
        }
    };
    send(*a, *b);
    // The first call may have destroyed or switched off the other side.
    if (colliderById(contact.b) == b && colliderById(contact.a) == a) send(*b, *a);
}

// Objects come parents first, in drawing order: the last button under the
// point is the topmost, unless a modal panel drawn later covers it.
Button* Runtime::buttonAt(glm::vec2 screenPoint) const {
    Button* top = nullptr;
    for (SceneObject* object : allObjects()) {
        if (!object->activeInHierarchy()) continue;
        for (Widget* widget : object->getComponents<Widget>()) {
            if (!widget->enabled() || !widget->screenRect().contains(screenPoint)) continue;
            // Comes before the button test, so a blocking widget that is itself a button can still
            // win. With button A, then a modal panel, then button B, a point on A and the panel
            // gives nullptr, and one on B gives B.
            if (widget->blocksButtonsBelow) top = nullptr;
            auto* button = dynamic_cast<Button*>(widget);
            if (button && button->interactable) top = button;
        }
    }
    return top;
}

void Runtime::sendPointerCall(void (Component::*call)()) {
    SceneObject* object = pressedObject_.get();
    if (!object || !object->activeInHierarchy()) return;
    const std::size_t count = object->components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object->components()[i];
        if (component.isActiveAndEnabled()) (component.*call)();
    }
}

// A press goes to the topmost button under the pointer, else to the nearest
// collider under the pointer ray; drags go to the pressed collider on every
// later frame of the press and the release goes to it wherever the pointer is.
void Runtime::pointerStage() {
    const glm::vec2 pointer = input_.pointerPosition();
    if (input_.pointerPressedThisFrame()) {
        if (Button* button = buttonAt(pointer)) {
            pressedButton_ = button->object().ref();
            button->setPressed(true);
        } else if (Camera* camera = mainCamera()) {
            const HitRecord hit = rayCast(camera->screenPointToRay(pointer), unbounded, allLayers);
            // A miss stores an empty reference, so the later drag and release calls do nothing.
            pressedObject_ = hit ? hit.object->ref() : ObjectRef();
            sendPointerCall(&Component::onPointerDown);
        }
    } else if (input_.pointerHeld()) {
        sendPointerCall(&Component::onPointerDrag);
    } else if (input_.pointerReleasedThisFrame()) {
        if (SceneObject* object = pressedButton_.get()) {
            if (auto* button = object->getComponent<Button>()) {
                // The pressed state ends even when the pointer has slid off the button; only the
                // click needs the pointer still on it.
                button->setPressed(false);
                if (buttonAt(pointer) == button) button->click();
            }
        }
        // After a button press pressedObject_ is empty, so this call reaches nothing.
        sendPointerCall(&Component::onPointerUp);
        pressedButton_ = ObjectRef();
        pressedObject_ = ObjectRef();
    }
}

}  // namespace engine
