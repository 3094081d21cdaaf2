/*
 * Plays script commands one at a time, or a plain count of frames when there is no script. Frames
 * go through runFrames, called directly or through the callback given to the pointer driver, so
 * the frame cap and quit requests are checked in one place. Its false result passes up through
 * play and makes run stop reading commands.
 */
#include "app/HeadlessRunner.h"

#include "app/ScriptReader.h"
#include "engine/core/Runtime.h"
#include "engine/input/PointerRouter.h"

namespace app {

namespace {

// The return after the switch covers a value outside the named phases and treats it as Canceled.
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

// Joins the lambdas' call operators into one object, so std::visit picks the lambda by the
// command's type. A command type that no lambda accepts fails to compile.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
// Clang 14 cannot deduce an aggregate's template arguments by itself.
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace

// The callback captures this, so a copied or moved runner would still run and count frames on the
// old object.
HeadlessRunner::HeadlessRunner(engine::Runtime& runtime, int fps, std::optional<long> maxFrames)
    : runtime_(runtime),
      pointer_(runtime, [this](long count) { return runFrames(count); }),
      fps_(fps),
      maxFrames_(maxFrames) {}

void HeadlessRunner::run(const std::optional<InputScript>& script) {
    if (!script) {
        runFrames(maxFrames_.value_or(1));
        return;
    }
    ScriptReader reader(script->text());
    while (const std::optional<ScriptCommand> command = reader.next()) {
        if (!play(*command)) return;
    }
}

// Checks before each frame and once more at the end. With a cap of 10, runFrames(10) on a new
// runner runs all ten and already returns false, so no further command is played. A count of 0
// runs nothing but still reports whether the run may go on.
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
    return std::visit(
        Overloaded{
            [&](const WaitCommand& wait) { return runFrames(wait.framesFor(fps_)); },
            [&](const FramesCommand& frames) { return runFrames(frames.count); },
            [&](const PressCommand& press) {
                return pointer_.press(resolve(press.position, line));
            },
            [&](const MoveCommand& move) {
                // Each position is resolved only when its turn comes, after the moves before it.
                for (const ScriptPosition& position : move.positions) {
                    if (!pointer_.moveTo(resolve(position, line))) return false;
                }
                return true;
            },
            [&](const ReleaseCommand&) { return pointer_.release(); },
            [&](const ClickCommand& command) { return click(command.buttonName, line); },
            [&](const KeyCommand& key) {
                // Key and axis commands run no frame themselves, so several can be set before a
                // later command runs one.
                if (auto parsed = engine::keyFromName(key.key)) input.setKeyHeld(*parsed, key.down);
                return true;
            },
            [&](const AxisCommand& axis) {
                input.setAxis(axis.axis, static_cast<float>(axis.value));
                return true;
            },
            [&](const TouchCommand& touch) {
                // All samples are resolved before the list is handed over, so a bad cell leaves
                // the input unchanged. One frame then runs with these touches.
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
    const std::optional<glm::vec2> point = pointer_.cellPoint(cell.x, cell.y);
    if (!point) throw ScriptError(line, "no camera shows the board in this scene");
    return *point;
}

// A button that the press would not reach (switched off, under a modal
// panel) is no button to click.
bool HeadlessRunner::click(const std::string& name, int line) {
    const engine::Button* button = runtime_.pointer().pressableButton(name);
    if (!button) throw ScriptError(line, "no active button named \"" + name + "\"");
    return pointer_.click(*button);
}

}  // namespace app
