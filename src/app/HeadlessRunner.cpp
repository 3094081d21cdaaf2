#include "app/HeadlessRunner.h"

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace app {

namespace {

engine::TouchPhase touchPhase(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return engine::TouchPhase::Began;
        case TouchPhase::Moved:
            return engine::TouchPhase::Moved;
        case TouchPhase::Stationary:
            return engine::TouchPhase::Stationary;
        case TouchPhase::Ended:
            return engine::TouchPhase::Ended;
        case TouchPhase::Canceled:
            return engine::TouchPhase::Canceled;
    }
    return engine::TouchPhase::Canceled;
}

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
// Clang 14 cannot deduce an aggregate's template arguments by itself.
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace

HeadlessRunner::HeadlessRunner(engine::Runtime& runtime, int fps, std::optional<long> maxFrames)
    : runtime_(runtime), fps_(fps), maxFrames_(maxFrames) {}

void HeadlessRunner::run(const std::optional<InputScript>& script) {
    if (!script) {
        runFrames(maxFrames_.value_or(1));
        return;
    }
    for (const ScriptCommand& command : script->commands()) {
        if (!play(command)) return;
    }
}

bool HeadlessRunner::runFrames(long count) {
    for (long i = 0; i < count; ++i) {
        if (runtime_.quitRequested()) return false;
        if (maxFrames_ && framesRun_ >= *maxFrames_) return false;
        runtime_.frame(1.0 / fps_);
        ++framesRun_;
    }
    return !runtime_.quitRequested() && !(maxFrames_ && framesRun_ >= *maxFrames_);
}

bool HeadlessRunner::play(const ScriptCommand& command) {
    runtime_.startPendingScene();
    engine::Input& input = runtime_.input();
    const int line = command.line;
    return std::visit(Overloaded{
                          [&](const WaitCommand& wait) { return runFrames(wait.framesFor(fps_)); },
                          [&](const FramesCommand& frames) { return runFrames(frames.count); },
                          [&](const PressCommand& press) {
                              input.setPointerPosition(resolve(press.position, line));
                              input.setPointerHeld(true);
                              return runFrames(1);
                          },
                          [&](const MoveCommand& move) {
                              for (const ScriptPosition& position : move.positions) {
                                  input.setPointerPosition(resolve(position, line));
                                  if (!runFrames(1)) return false;
                              }
                              return true;
                          },
                          [&](const ReleaseCommand&) {
                              input.setPointerHeld(false);
                              return runFrames(1);
                          },
                          [&](const ClickCommand& click) {
                              input.setPointerPosition(buttonCentre(click.buttonName, line));
                              input.setPointerHeld(true);
                              if (!runFrames(1)) return false;
                              input.setPointerHeld(false);
                              return runFrames(1);
                          },
                          [&](const KeyCommand& key) {
                              if (auto parsed = engine::keyFromName(key.key))
                                  input.setKeyHeld(*parsed, key.down);
                              return true;
                          },
                          [&](const AxisCommand& axis) {
                              input.setAxis(axis.axis, static_cast<float>(axis.value));
                              return true;
                          },
                          [&](const TouchCommand& touch) {
                              std::vector<engine::Touch> touches;
                              for (const TouchSample& sample : touch.samples) {
                                  touches.push_back({sample.fingerId, touchPhase(sample.phase),
                                                     resolve(sample.position, line)});
                              }
                              input.setTouches(std::move(touches));
                              return runFrames(1);
                          },
                          [&](const QuitCommand&) { return false; },
                      },
                      command.action);
}

glm::vec2 HeadlessRunner::resolve(const ScriptPosition& position, int line) {
    if (const auto* pixel = std::get_if<PixelPosition>(&position)) {
        return {static_cast<float>(pixel->x), static_cast<float>(pixel->y)};
    }
    const auto& cell = std::get<CellPosition>(position);
    engine::Camera* camera = runtime_.mainCamera();
    if (!camera) throw ScriptError(line, "no camera shows the board in this scene");
    const glm::vec3 screen =
        camera->worldToScreenPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f});
    return {screen.x, screen.y};
}

glm::vec2 HeadlessRunner::buttonCentre(const std::string& name, int line) {
    for (engine::SceneObject* object : runtime_.allObjects()) {
        if (object->name() != name || !object->activeInHierarchy()) continue;
        if (auto* button = object->getComponent<engine::Button>()) {
            if (button->enabled() && button->interactable) return button->screenRect().center();
        }
    }
    throw ScriptError(line, "no active button named \"" + name + "\"");
}

}  // namespace app
