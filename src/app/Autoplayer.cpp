/*
 * Plays a range of levels in the running game by pointer alone, and logs each win or the reason
 * for stopping. run() clicks its way from the home screen into each level; playLevel() takes the
 * steps from the solver or from the game's own hints and hands them to playStep(), which drags the
 * snake and checks that its head arrived. Game time passes only while frames are run, so every
 * wait here runs them itself. heldVariant_ names the snake the pointer holds, 0 for none, and
 * decides whether a step needs a new press.
 */
#include "app/Autoplayer.h"

#include <cmath>

#include "board/GameManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/store/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "levels/Level.h"
#include "levels/LevelError.h"
#include "levels/LevelReader.h"
#include "levels/Side.h"
#include "levels/Solver.h"
#include "look/Look.h"
#include "play/HintGiver.h"
#include "scenes/GameScenes.h"

namespace app {

namespace {
// Limits in game time, not wall time: waitFor() turns them into frames, so 5.0 at 60 frames a
// second is 300 frames however fast they run.
constexpr double levelArrivalSeconds = 5.0;
constexpr double runOutSeconds = 8.0;
constexpr double victorySeconds = 6.0;
constexpr double hintSeconds = 60.0;

// Whether a snake part at this position can still touch a board cell: a part's
// collider and a cell's volume are both 0.9 wide, so they meet while the centres
// are less than 0.9 apart on both axes. A part running out beside the board (a
// road that turns along its edge) still blocks the cells it brushes.
bool onBoard(const levels::Level& level, glm::vec3 position) {
    // Both bounds are exclusive. On a board 10 wide the centres run from 0 to 9, so a part at x =
    // 9.8 still counts and one at x = 10 does not.
    constexpr float reach = 0.9f;
    return position.x > -reach && position.y > -reach &&
           position.x < static_cast<float>(level.width - 1) + reach &&
           position.y < static_cast<float>(level.height - 1) + reach;
}
}  // namespace

Autoplayer::Autoplayer(engine::Runtime& runtime, int fps, std::string levelsFolder,
                       LevelRange range)
    : runtime_(runtime),
      pointer_(runtime,
               [this](long count) {
                   // The pointer runs its frames through frames() too, so they last 1 / fps_ like
                   // the others. The callback holds `this`, so the object must stay where it was
                   // built.
                   frames(count);
                   return true;
               }),
      fps_(fps),
      levelsFolder_(std::move(levelsFolder)),
      range_(range) {}

void Autoplayer::prepareProgress() {
    engine::PreferencesStore& prefs = runtime_.prefs();
    prefs.setInt("ismaxreached", 0);
    // A range from 5 stores 5 under both keys; a range from 1 stores 0 here and 1 below.
    prefs.setInt("Level", range_.first > 1 ? range_.first : 0);
    prefs.setInt("lastplayedlevel", range_.first);
}

bool Autoplayer::run() {
    frames(1);
    if (!clickButton("PlayButton")) {
        runtime_.log().error("autoplay: no Play button on the home screen");
        return false;
    }
    bool allWon = true;
    for (int index = range_.first; index <= range_.last; ++index) {
        // The first failure ends the run, because the next level is entered through this one's
        // victory window. The last level gets no Next click, so the game stays on its victory
        // window.
        if (!playLevel(index)) {
            allWon = false;
            break;
        }
        if (index < range_.last && !clickButton("NextButton")) {
            fail(index, "no Next button after the victory");
            allWon = false;
            break;
        }
    }
    return allWon;
}

bool Autoplayer::playLevel(int buildIndex) {
    const auto arrived = [&] {
        const engine::Scene* scene = runtime_.activeScene();
        return scene && scene->buildIndex() == buildIndex;
    };
    if (!waitFor(arrived, levelArrivalSeconds)) {
        fail(buildIndex, "the level did not load");
        return false;
    }
    // Counted from the arrival, so the logged frames leave out loading but include the wait for
    // the victory window.
    const long start = runtime_.frameCount();
    levels::Level level;
    try {
        level =
            levels::LevelReader::readFile(scenes::GameScenes::levelFile(levelsFolder_, buildIndex));
    } catch (const levels::LevelError& error) {
        fail(buildIndex, error.what());
        return false;
    }
    frames(1);
    // Nothing is held in a fresh level. A number left from the level before could match the first
    // step's snake, and its press would be skipped.
    heldVariant_ = 0;
    std::size_t steps = 0;
    if (byHints) {
        if (!playByHints(level, buildIndex, steps)) return false;
    } else {
        const levels::SolveResult solution = levels::Solver().solve(level);
        if (!solution.solved()) {
            fail(buildIndex, "the solver found no solution");
            return false;
        }
        for (const levels::SolveStep& step : solution.steps) {
            if (!playStep(level, step, buildIndex)) return false;
        }
        steps = solution.steps.size();
    }
    release();
    const auto won = [&] {
        // find() may return an inactive object, so finding the button is not enough: it must be
        // showing.
        engine::SceneObject* next = find("NextButton");
        return next && next->activeInHierarchy();
    };
    if (!waitFor(won, victorySeconds)) {
        fail(buildIndex, "no victory window after the last step");
        return false;
    }
    runtime_.log().info("autoplay " + std::to_string(buildIndex) +
                        " won frames=" + std::to_string(runtime_.frameCount() - start) +
                        " steps=" + std::to_string(steps));
    return true;
}

// Hint after hint until every snake is out; each hint is played as the
// solver's steps are, by pointer.
bool Autoplayer::playByHints(const levels::Level& level, int buildIndex, std::size_t& steps) {
    const std::size_t limit = 400;
    for (; steps < limit; ++steps) {
        // Tested before a hint is asked for, so after a winning 12th step the next turn returns
        // with steps at 12.
        if (GameManager::instance &&
            GameManager::instance->currentPoints >= GameManager::instance->pointsToWin) {
            return true;
        }
        levels::SolveStep step;
        if (!hintedStep(step)) {
            fail(buildIndex, "no hint for the position");
            return false;
        }
        if (!playStep(level, step, buildIndex)) return false;
    }
    fail(buildIndex, "not won after " + std::to_string(limit) + " hints");
    return false;
}

bool Autoplayer::hintedStep(levels::SolveStep& step) {
    if (!clickButton("HintButton")) return false;
    const auto shown = [&] {
        // An arrow is not read while a search is running, as it need not belong to the position
        // now asked about.
        if (HintGiver::instance && HintGiver::instance->searching()) return false;
        engine::SceneObject* arrow = find("HintArrow");
        return arrow && arrow->activeInHierarchy();
    };
    if (!waitFor(shown, hintSeconds)) return false;
    const engine::SceneObject* arrow = find("HintArrow");
    const glm::vec3 head = arrow->position();
    const engine::Look* look = engine::Look::of(*arrow);
    // The low two bits of the arrow's variant are the side to step to: variant 6 gives side 2. The
    // arrow itself stands on the head's cell.
    const auto side = static_cast<levels::Side>(look ? look->variant & 3 : 0);
    const levels::Cell headCell{static_cast<int>(std::lround(head.x)),
                                static_cast<int>(std::lround(head.y))};
    step.cell = levels::neighbour(headCell, side);
    // The arrow does not say whose head it marks, so the snake is found by comparing rounded
    // positions. Only the step's cell and variant are filled in, which is all playStep() reads.
    for (int variant = 1; variant <= levels::Level::maxSnakes; ++variant) {
        const engine::SceneObject* snake = find("Snake" + std::to_string(variant));
        if (snake && std::lround(snake->position().x) == headCell.x &&
            std::lround(snake->position().y) == headCell.y) {
            step.variant = variant;
            return true;
        }
    }
    return false;
}

// Presses the snake's head when another snake is held, then moves the
// pointer onto the step's cell for one frame.
bool Autoplayer::playStep(const levels::Level& level, const levels::SolveStep& step,
                          int buildIndex) {
    engine::SceneObject* snake = find("Snake" + std::to_string(step.variant));
    if (!snake) {
        fail(buildIndex, "no snake of variant " + std::to_string(step.variant));
        return false;
    }
    // Steps of snakes 2, 2, 3 press twice: the second step goes on with the held snake. The head
    // is read after the release, which may have run frames.
    if (heldVariant_ != step.variant) {
        release();
        const glm::vec3 head = snake->position();
        pointer_.press(cellPoint(static_cast<int>(std::lround(head.x)),
                                 static_cast<int>(std::lround(head.y))));
        heldVariant_ = step.variant;
    }
    pointer_.moveTo(cellPoint(step.cell.x, step.cell.y));
    // Read again after the move: a step the game refused leaves the head on its old cell and is
    // caught here, not some steps later.
    const glm::vec3 head = snake->position();
    if (std::lround(head.x) != step.cell.x || std::lround(head.y) != step.cell.y) {
        fail(buildIndex, "snake " + std::to_string(step.variant) + " did not step to " +
                             std::to_string(step.cell.x) + "," + std::to_string(step.cell.y));
        return false;
    }
    if (step.cell == level.exit) return waitForRunOut(level, step.variant);
    // Letting go also clears heldVariant_, so the next step presses anew even for the same snake.
    if (level.isExitLeft(step.cell)) release();
    return true;
}

// The solver frees an escaped snake's cells at once; on the board its body
// streams out along the exit path, so the next step waits for that.
bool Autoplayer::waitForRunOut(const levels::Level& level, int variant) {
    release();
    engine::SceneObject* group = find("Snake" + std::to_string(variant) + "Group");
    const auto gone = [&] {
        // A group that is absent or switched off counts as gone. Otherwise only children whose
        // names begin with "Snake" can keep the wait going.
        if (!group || !group->activeInHierarchy()) return true;
        for (engine::SceneObject* part : group->children()) {
            if (part->name().rfind("Snake", 0) == 0 && onBoard(level, part->position()))
                return false;
        }
        return true;
    };
    const bool done = waitFor(gone, runOutSeconds);
    frames(2);  // the physics step frees the cells
    return done;
}

void Autoplayer::frames(long count) {
    for (long i = 0; i < count; ++i) runtime_.frame(1.0 / fps_);
}

bool Autoplayer::waitFor(const std::function<bool()>& ready, double seconds) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame.
    const long limit = static_cast<long>(seconds * fps_);
    for (long i = 0; i < limit; ++i) {
        if (ready()) return true;
        frames(1);
    }
    return ready();
}

bool Autoplayer::clickButton(const std::string& name) {
    const engine::Button* button = runtime_.pointer().pressableButton(name);
    if (!button) return false;
    release();
    pointer_.click(*button);
    return true;
}

glm::vec2 Autoplayer::cellPoint(int x, int y) {
    // When the cell has no screen point, the pointer's present position is used, so the pointer
    // stays where it is.
    return pointer_.cellPoint(x, y).value_or(runtime_.input().pointerPosition());
}

void Autoplayer::release() {
    // Without a held pointer this runs no frame and changes nothing, so callers need not check
    // first.
    if (!runtime_.input().pointerHeld()) return;
    pointer_.release();
    heldVariant_ = 0;
}

void Autoplayer::fail(int buildIndex, const std::string& reason) {
    runtime_.log().error("autoplay " + std::to_string(buildIndex) + " FAILED " + reason);
}

engine::SceneObject* Autoplayer::find(const std::string& name) const {
    engine::SceneObject* found = nullptr;
    for (engine::SceneObject* object : runtime_.allObjects()) {
        if (object->name() != name) continue;
        // An active object wins over an inactive one of the same name found earlier; the first
        // inactive one is returned only if none is active, and null if the name is not found.
        if (object->activeInHierarchy()) return object;
        if (!found) found = object;
    }
    return found;
}

}  // namespace app
