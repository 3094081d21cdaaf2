/*
 * Moves one snake over the grid and out through the exit. Each late tick lowers the passability
 * flags, raises those of the cells that four short probes reach, and then lets the pointer pick
 * one of these for a step. A step moves the piece and its trail of markers at once, while the
 * visible nodes glide after them. Trigger volumes set the exit flags, which SnakeExit() follows on
 * later ticks. Methods taking a variant number work on that variant's flag, and this class passes
 * 1.
 */
#include "board/SnakeClass.h"

#include <algorithm>

#include "board/BoardLayers.h"
#include "board/CanMove.h"
#include "board/GameManager.h"
#include "board/SnakeSelectionCheck.h"
#include "board/StepObserver.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/DebugDraw.h"
#include "flow/AudioManager.h"
#include "flow/UImanager.h"
#include "hints/HandTut.h"
#include "hints/ParticleEffects.h"

using engine::HitRecord;
using engine::SceneObject;

namespace {
constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 blue{0.0f, 0.0f, 1.0f, 1.0f};
// Trail markers taking part in a step, and nodes that glide.
constexpr int steppedBodyMarkers = 16;
constexpr int glidingNodes = 21;

// A level without a UImanager counts as running.
bool levelPaused() {
    return UImanager::instance && UImanager::instance->isPaused;
}
}  // namespace

// ---- set-up and the late-tick cycle

void SnakeClass::setUp() {
    if (!findLevelObjects()) {
        setEnabled(false);
        return;
    }
    // Every snake with a complete level does this in its own set-up; the goal is counted afresh
    // each time, not added to.
    GameManager::instance->IntitializeScore();
    Cursor->setActive(true);
    Grids.assign(GridHolder->children().begin(), GridHolder->children().end());
    sortedGridCells.clear();
    sortedGridCells.reserve(Grids.size());
    // A child without a CanMove is stored as null, so users of the list must test for it.
    for (SceneObject* cell : Grids) {
        CanMove* state = cell->getComponent<CanMove>();
        if (state) state->isOccupied = false;
        sortedGridCells.push_back(state);
    }
    // Ordered by address for the binary search in raisePassability().
    std::sort(sortedGridCells.begin(), sortedGridCells.end());
    raisedCells.clear();
    // Makes the next lowerPassability() visit every cell, since flags may be up that raisedCells
    // knows nothing of.
    everyCellLowered = false;
}

// Finds what the snake needs in its level; a level that lacks something is
// reported once and the snake stays still rather than failing in a tick.
bool SnakeClass::findLevelObjects() {
    engine::Runtime& game = runtime();
    exitPathHolder = game.findWithTag("ExitPath");
    GridHolder = game.findWithTag("AllGrids");
    if (exitPathHolder) {
        WayPointR1 = exitPathHolder->findChild("WayPointR1");
        EndPointR1 = exitPathHolder->findChild("EndPointR1");
    }
    SceneObject* parent = object().parent();
    SceneObject* grandparent = parent ? parent->parent() : nullptr;
    anim = grandparent ? grandparent->getComponent<engine::Animator>() : nullptr;
    // The first thing lacking is the one reported. Later code relies on these tests: a step writes
    // SnakeBody[0] and the glide uses nodes[0] and nodes[1] without checking.
    const char* missing = !exitPathHolder          ? "no object tagged \"ExitPath\""
                          : !GridHolder            ? "no object tagged \"AllGrids\""
                          : !WayPointR1            ? "no \"WayPointR1\" on the exit path"
                          : !EndPointR1            ? "no \"EndPointR1\" on the exit path"
                          : !anim                  ? "no animation controller on its grandparent"
                          : !GameManager::instance ? "no escape counter in the level"
                          : !SnakeHead || !Cursor  ? "no head marker or cursor"
                          : SnakeBody.empty()      ? "no body markers"
                          : nodes.size() < 2       ? "fewer than two nodes"
                                                   : nullptr;
    if (!missing) return true;
    game.log().error(std::string(typeName()) + " on " + object().path() + ": " + missing);
    return false;
}

// The order matters. The exit run moves the piece before the probes start from it; flags are
// lowered before the probes raise them, and a step is decided on the fresh ones. The glide comes
// last, so it heads for this tick's positions. Pointer use is noted even while paused.
void SnakeClass::lateTick() {
    notePointerUse();
    if (levelPaused()) return;
    SnakeExit();
    GridBooleans();
    RaycastCheck();
    NearestGrid();
    VictoryCheck();
    SnakeSmoothMovement();
}

// A pointer left resting where the last level's Next button was must not
// steer the snake that was selected there.
void SnakeClass::notePointerUse() {
    if (pointerUsedInLevel) return;
    const engine::Input& input = runtime().input();
    pointerUsedInLevel = input.pointerMovedThisFrame() || input.pointerPressedThisFrame();
}

// ---- selection and drag

void SnakeClass::onPointerDown() {
    // Raised before the pause test, so a press begun during a pause can still drag the snake once
    // play goes on.
    isRayEnabled = true;
    if (levelPaused()) return;
    SnakeSelection();
}

void SnakeClass::onPointerDrag() {
    if (levelPaused()) return;
    Move();
    HandHelper();
    BorderHit();
}

// Ends dragging but not the selection: NearestGrid() does not look at this flag, so a selected
// snake goes on following the pointer.
void SnakeClass::onPointerUp() {
    isRayEnabled = false;
}

void SnakeClass::SnakeSelection() {
    selectVariant(1);
}

// Without a main camera the result is false and `out` is left as it was.
bool SnakeClass::pointerRay(engine::Ray& out) const {
    engine::Camera* camera = runtime().mainCamera();
    if (!camera) return false;
    out = camera->screenPointToRay(runtime().input().pointerPosition());
    return true;
}

void SnakeClass::Move() {
    if (!isRayEnabled || !pointerRay(ray)) return;
    const HitRecord hit =
        runtime().rayCast(ray, engine::unbounded, static_cast<std::uint32_t>(layer));
    if (hit) GettingGridProperties(hit);
    runtime().debug().line(ray.origin, hit.point, red);
}

// Looks for border blocks alone, so pulling the pointer onto the border shakes the snake without a
// step.
void SnakeClass::BorderHit() {
    if (!isRayEnabled || !pointerRay(ray)) return;
    const HitRecord hit = runtime().rayCast(ray, engine::unbounded, BoardLayers::borderMask);
    if (hit) AnimationOn();
    runtime().debug().line(ray.origin, hit.point, red);
}

// Scenes 1 and 2 put the hand away at once, scene 3 after 0.4 seconds; elsewhere nothing happens.
void SnakeClass::HandHelper() {
    if (!UImanager::instance || !HandTut::instance) return;
    const int sceneIndex = UImanager::instance->sceneIndex;
    if (sceneIndex == 1 || sceneIndex == 2) {
        HandTut::instance->handHelperDisable();
    } else if (sceneIndex == 3) {
        startRoutine(DisableHand(0.4f));
    }
}

engine::Routine SnakeClass::DisableHand(float time) {
    co_await engine::waitSeconds(time);
    // Tested again because the hand may have gone during the wait.
    if (!HandTut::instance) co_return;
    HandTut::instance->handHelper2Disable();
    HandTut::instance->handHelperDisable();
}

void SnakeClass::AnimationOn() {
    isanimation = true;
    anim->setBool("Hit", true);
    startRoutine(AnimationStop(0.2f));
}

engine::Routine SnakeClass::AnimationStop(float time) {
    co_await engine::waitSeconds(time);
    anim->setBool("Hit", false);
    isanimation = false;
}

// ---- sensing and stepping

void SnakeClass::GridBooleans() {
    lowerPassability(1);
}

// The directions are local to the piece, so they turn with it: right, left, up and down.
void SnakeClass::RaycastCheck() {
    castProbe({1.0f, 0.0f, 0.0f});
    castProbe({-1.0f, 0.0f, 0.0f});
    castProbe({0.0f, 1.0f, 0.0f});
    castProbe({0.0f, -1.0f, 0.0f});
}

// Starts at the piece's position and reaches rayDistance. The debug line is red up to a hit and
// blue over the full length on a miss.
void SnakeClass::castProbe(glm::vec3 localDirection) {
    const glm::vec3 origin = object().position();
    const glm::vec3 direction = object().transformDirection(localDirection);
    const HitRecord hit = runtime().rayCast({origin, direction}, rayDistance, GridLayer);
    if (hit) {
        HitCheck(hit);
        runtime().debug().line(origin, hit.point, red);
    } else {
        runtime().debug().line(origin, origin + direction * rayDistance, blue);
    }
}

void SnakeClass::HitCheck(HitRecord hit) {
    raisePassability(hit, 1);
}

// Runs on every tick without needing a drag event, and takes at most one step per tick.
void SnakeClass::NearestGrid() {
    if (levelPaused() || !pointerUsedInLevel || !pointerRay(ray)) return;
    const HitRecord hit =
        runtime().rayCast(ray, engine::unbounded, static_cast<std::uint32_t>(layer));
    if (hit) MovetoNearestGrid(hit);
    runtime().debug().line(ray.origin, hit.point, red);
}

void SnakeClass::MovetoNearestGrid(HitRecord hit) {
    stepWhenSelectedAndFree(hit, 1);
}

void SnakeClass::GettingGridProperties(HitRecord hit) {
    stepOrShowBlocked(hit, 1);
}

// An escaped snake takes no further step: in the frame its head enters the
// exit, the flags its last tick raised still name the cells around the exit.
void SnakeClass::SnakeBehaviour(HitRecord hit) {
    if (isSnakeFinished) return;
    // The observer is called before any marker has moved and again when all have, so it can
    // compare the two trails.
    if (stepObserver) stepObserver->beforeStep(*this);
    isMoving = true;
    // The trail is shifted from back to front, so each position is copied before it is
    // overwritten. With the piece at x = 3, the head marker at 2 and body markers at 1 and 0, a
    // step to 4 leaves them at 4, 3, 2 and 1.
    NodeMovement();
    SnakeBody[0]->setPosition(SnakeHead->position());
    SnakeHead->setPosition(object().position());
    targetPos = hit.object->position();
    object().setPosition(targetPos);
    if (AudioManager::instance) AudioManager::instance->Move();
    if (stepObserver) stepObserver->afterStep(*this);
}

void SnakeClass::NodeMovement() {
    // Counts down so that each marker takes the old place of the one before it; counting up would
    // put them all on one spot. With three markers just k = 2 and k = 1 do anything.
    for (int k = steppedBodyMarkers - 1; k >= 1; --k) {
        if (k < static_cast<int>(SnakeBody.size())) {
            SnakeBody[static_cast<std::size_t>(k)]->setPosition(
                SnakeBody[static_cast<std::size_t>(k - 1)]->position());
        }
    }
}

// ---- undo, redo and hints

std::vector<glm::vec3> SnakeClass::trailPositions() const {
    // The order is piece, head marker, body markers, which placeOnBoard() expects back.
    std::vector<glm::vec3> trail{object().position()};
    if (SnakeHead) trail.push_back(SnakeHead->position());
    for (const SceneObject* marker : SnakeBody) trail.push_back(marker->position());
    return trail;
}

void SnakeClass::placeOnBoard(const std::vector<glm::vec3>& trail) {
    // A trail of another length is ignored: five body markers need seven positions.
    if (!SnakeHead || trail.size() != SnakeBody.size() + 2) return;
    // The exit run's switch-off and a raised hit feedback belong to the
    // position being left.
    stopAllRoutines();
    // The routine that would have lowered "Hit" has just been stopped, so it is lowered here.
    if (anim) anim->setBool("Hit", false);
    isanimation = false;
    isSnakeFinished = isLeftExit = isRightExit = isTurnRightL1 = isTurnRightR1 = false;
    // DisableSnake() may have switched the group off after an escape.
    if (SceneObject* group = object().parent()) group->setActive(true);
    object().setPosition(trail[0]);
    targetPos = trail[0];
    SnakeHead->setPosition(trail[1]);
    for (std::size_t k = 0; k < SnakeBody.size(); ++k) SnakeBody[k]->setPosition(trail[k + 2]);
    // Node k goes straight to trail[k], the same pairing the glide uses, so the body appears in
    // place instead of sliding there.
    for (std::size_t k = 0; k < nodes.size() && k < glidingNodes && k < trail.size(); ++k) {
        nodes[k]->setPosition(trail[k]);
    }
    if (Cursor) {
        Cursor->setPosition(trail[0] - glm::vec3(0.0f, 0.0f, cursorLift));
        Cursor->setActive(true);
    }
}

// ---- the variant operations

void SnakeClass::selectVariant(int variant) {
    // Selection needs a held press; onPointerDown() raises the flag just before it asks for one.
    if (isRayEnabled) SnakeSelectionCheck::select(variant);
}

// Every cell of Grids reads lowered afterwards, as if each had been visited.
void SnakeClass::lowerPassability(int variant) {
    // The first call visits the whole grid, later ones just the cells noted since the last call.
    // Code that raises this variant's flag on a grid cell must therefore add the cell to
    // raisedCells, or the flag stays up.
    if (!everyCellLowered) {
        for (CanMove* cell : sortedGridCells) {
            if (cell) cell->canMove(variant) = false;
        }
        everyCellLowered = true;
    } else {
        for (CanMove* cell : raisedCells) cell->canMove(variant) = false;
    }
    raisedCells.clear();
}

void SnakeClass::raisePassability(const HitRecord& hit, int variant) {
    // An escaped snake raises nothing, so after the next lowering it has no grid cell to step to.
    if (isSnakeFinished) return;
    CanMove* cell = hit.object->getComponent<CanMove>();
    if (!cell) return;
    cell->canMove(variant) = true;
    // Cells outside Grids are not noted, as lowering covers the grid alone. A cell noted twice
    // does no harm: it is just lowered twice.
    if (std::binary_search(sortedGridCells.begin(), sortedGridCells.end(), cell))
        raisedCells.push_back(cell);
}

// Steps when the pointer is on a cell that the probes reached and no snake marker fills, provided
// this variant is selected.
void SnakeClass::stepWhenSelectedAndFree(const HitRecord& hit, int variant) {
    if (!hit.collider || !SnakeSelectionCheck::isSelected(variant)) return;
    CanMove* cell = hit.object->getComponent<CanMove>();
    if (cell && cell->canMove(variant) && !cell->isOccupied) SnakeBehaviour(hit);
}

// The drag's counterpart, which asks for the "Grid" tag instead of a selection. A cell within
// reach but occupied shakes the snake; one out of reach does nothing.
void SnakeClass::stepOrShowBlocked(const HitRecord& hit, int variant) {
    if (!hit.object->compareTag("Grid")) return;
    CanMove* cell = hit.object->getComponent<CanMove>();
    if (!cell) return;
    if (cell->canMove(variant) && !cell->isOccupied) SnakeBehaviour(hit);
    if (cell->canMove(variant) && cell->isOccupied) AnimationOn();
}

// ---- body motion

void SnakeClass::SnakeSmoothMovement() {
    // Nothing glides until the first step, so the nodes keep their places from the level until
    // then.
    if (!isMoving) return;
    const float dt = frameTime();
    const glm::vec3 head = object().position();
    Cursor->setPosition(engine::blend(Cursor->position(), head - glm::vec3(0.0f, 0.0f, cursorLift),
                                      cursorSpeed * dt));
    nodes[0]->setPosition(engine::blend(nodes[0]->position(), head, speed * dt));
    nodes[1]->setPosition(engine::blend(nodes[1]->position(), SnakeHead->position(), speed * dt));
    // Nodes 0 and 1 follow the piece and the head marker, so node k follows body marker k - 2:
    // node 5 goes with marker 3. The loop ends when nodes or markers run out.
    for (int k = 2; k < glidingNodes && k < static_cast<int>(nodes.size()); ++k) {
        const auto marker = static_cast<std::size_t>(k - 2);
        if (marker >= SnakeBody.size()) break;
        SceneObject* node = nodes[static_cast<std::size_t>(k)];
        node->setPosition(
            engine::blend(node->position(), SnakeBody[marker]->position(), speed * dt));
    }
}

// `time` is a speed in units per second, not a duration: 10 in a frame of 0.02 seconds gives a
// step of 0.2. Front to back, each marker is drawn toward the one ahead, which has already moved
// in this call.
void SnakeClass::SmoothMovement(float time) {
    const float step = frameTime() * time;
    SnakeHead->setPosition(engine::moveTowards(SnakeHead->position(), object().position(), step));
    SnakeBody[0]->setPosition(
        engine::moveTowards(SnakeBody[0]->position(), SnakeHead->position(), step));
    for (std::size_t k = 1; k < glidingNodes && k < SnakeBody.size(); ++k) {
        SnakeBody[k]->setPosition(
            engine::moveTowards(SnakeBody[k]->position(), SnakeBody[k - 1]->position(), step));
    }
}

// ---- exit run and victory

void SnakeClass::onTriggerEnter(engine::Collider& other) {
    const SceneObject& volume = other.object();
    GameManager* counter = GameManager::instance;
    // The point is added before the check, or the last escape would not complete the count.
    // Without a GameManager both exit volumes are ignored.
    if (volume.compareTag("MoverL") && counter) {
        counter->AddScorePoints();
        counter->CheckForVictory();
        Cursor->setActive(false);
        isLeftExit = true;
        isSnakeFinished = true;
    }
    if (volume.compareTag("Mover") && counter) {
        if (AudioManager::instance) AudioManager::instance->Exit();
        counter->AddScorePoints();
        counter->CheckForVictory();
        Cursor->setActive(false);
        isRightExit = true;
        isSnakeFinished = true;
    }
    if (volume.compareTag("RightTurn")) isTurnRightL1 = true;
    if (volume.compareTag("RightTurnR1")) isTurnRightR1 = true;
    if (volume.compareTag("SnakeDisable")) startRoutine(DisableSnake(2.0f));
}

// The right exit has two legs: to the waypoint until "RightTurnR1" is entered, then to the end
// point. The piece moves at 10.5 and its markers at 10, so they trail behind it.
void SnakeClass::SnakeExit() {
    if (isRightExit && isSnakeFinished) {
        MovetoWayPointR1(10.5f);
        SmoothMovement(10.0f);
    }
    if (isTurnRightR1) {
        // Ends the first leg; otherwise the piece would be drawn back to the waypoint on every
        // tick.
        isRightExit = false;
        MovetoEndPointR1(10.5f);
        SmoothMovement(10.0f);
    }
}

void SnakeClass::MovetoWayPointR1(float time) {
    object().setPosition(
        engine::moveTowards(object().position(), WayPointR1->position(), frameTime() * time));
}

void SnakeClass::MovetoEndPointR1(float time) {
    object().setPosition(
        engine::moveTowards(object().position(), EndPointR1->position(), frameTime() * time));
}

// Switches off the parent and with it the whole snake; placeOnBoard() cancels a wait still running
// or switches the parent on again.
engine::Routine SnakeClass::DisableSnake(float time) {
    co_await engine::waitSeconds(time);
    if (SceneObject* parent = object().parent()) parent->setActive(false);
}

void SnakeClass::VictoryCheck() {
    GameManager* counter = GameManager::instance;
    if (!counter || !counter->isVictory) return;
    startRoutine(victoryPanel(0.35f));
    if (UImanager::instance) UImanager::instance->LevelVictory();
    // Lowered at once so that the first snake to see the victory is the one that announces it; the
    // others then find the flag down.
    counter->isVictory = false;
}

engine::Routine SnakeClass::victoryPanel(float time) {
    // LevelVictory() has already been called by now; the sound and confetti follow after this
    // delay, each if its manager still exists.
    co_await engine::waitSeconds(time);
    if (AudioManager::instance) AudioManager::instance->Victory();
    if (ParticleEffects::instance) ParticleEffects::instance->ConfettiEnable();
}
