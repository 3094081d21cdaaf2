// A snake piece: the player presses and drags it, its head steps into free
// neighbouring cells and the trail follows; the drawn nodes glide after it.
// The five variants differ only in the flags they select and obey.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "board/BoardLayers.h"
#include "board/IPlayerBehaviour.h"
#include "engine/core/Component.h"
#include "engine/physics/Ray.h"

namespace engine {
class Animator;
class Collider;
class SceneObject;
}  // namespace engine

class CanMove;
class StepObserver;

class SnakeClass : public engine::Component, public IPlayerBehaviour {
public:
    // The cursor ring stands this much nearer the camera than its cell.
    static constexpr float cursorLift = 0.4f;

    // Designer fields.
    std::vector<engine::SceneObject*> nodes;
    float rayDistance = 0.0f;
    std::uint32_t GridLayer = 0;
    engine::SceneObject* SnakeHead = nullptr;
    std::vector<engine::SceneObject*> SnakeBody;
    engine::SceneObject* Cursor = nullptr;

    std::string_view typeName() const override = 0;

    void setUp() override;
    // The late-tick cycle.
    void lateTick() override;
    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    // The trigger-entered operation: the exit volumes.
    void onTriggerEnter(engine::Collider& other) override;

    // IPlayerBehaviour.
    void Move() final;
    void SnakeBehaviour(engine::HitRecord hit) final;
    void GettingGridProperties(engine::HitRecord hit) override;
    void GridBooleans() override;
    void RaycastCheck() final;

    virtual void HandHelper();
    virtual void SnakeSelection();
    virtual void NearestGrid();
    virtual void MovetoNearestGrid(engine::HitRecord hit);
    virtual void HitCheck(engine::HitRecord hit);
    virtual void SnakeExit();
    virtual void SmoothMovement(float time);
    virtual void MovetoWayPointR1(float time);
    virtual void MovetoEndPointR1(float time);

    void AnimationOn();
    void NodeMovement();
    void SnakeSmoothMovement();
    void VictoryCheck();

    engine::Routine DisableHand(float time);
    engine::Routine AnimationStop(float time);
    engine::Routine DisableSnake(float time);
    engine::Routine victoryPanel(float time);

    // Read by tests and the state dump.
    bool rayEnabled() const { return isRayEnabled; }
    bool finished() const { return isSnakeFinished; }
    bool moving() const { return isMoving; }
    bool escapedOnTheSpot() const { return isLeftExit; }

    // Undo, redo and hints. The observer hears every step; the level's step
    // history sets it and clears it when its scene ends.
    static inline StepObserver* stepObserver = nullptr;
    // The trail front to back: the snake object, SnakeHead, then SnakeBody.
    std::vector<glm::vec3> trailPositions() const;
    // Puts the snake on the board along `trail` at once (no glide): markers,
    // nodes and cursor in place, exit flags and pending routines dropped, its
    // group switched on again. A trail of another length is ignored.
    void placeOnBoard(const std::vector<glm::vec3>& trail);

protected:
    // The shared bodies of the five variant operations, for variant 1..5.
    void selectVariant(int variant);
    void lowerPassability(int variant);
    void raisePassability(const engine::HitRecord& hit, int variant);
    void stepWhenSelectedAndFree(const engine::HitRecord& hit, int variant);
    void stepOrShowBlocked(const engine::HitRecord& hit, int variant);

    std::vector<engine::SceneObject*> Grids;
    glm::vec3 targetPos{0.0f};
    bool isSnakeFinished = false;
    bool isLeftExit = false;
    bool isRightExit = false;
    bool isTurnRightL1 = false;
    bool isTurnRightR1 = false;
    bool isRayEnabled = false;

private:
    void BorderHit();
    // The ray from the main camera through the pointer; false without a camera.
    bool pointerRay(engine::Ray& out) const;
    void castProbe(glm::vec3 localDirection);
    bool findLevelObjects();
    void notePointerUse();

    engine::SceneObject* GridHolder = nullptr;
    bool isMoving = false;
    float speed = 15.0f;
    float cursorSpeed = 50.0f;
    engine::SceneObject* exitPathHolder = nullptr;
    engine::SceneObject* WayPointR1 = nullptr;
    engine::SceneObject* EndPointR1 = nullptr;
    engine::Ray ray;
    int layer = static_cast<int>(BoardLayers::gridMask);
    engine::Animator* anim = nullptr;
    bool isanimation = false;
    // The CanMove of each cell of Grids, found once at set-up, sorted by
    // address to tell whether a cell is one of them.
    std::vector<CanMove*> sortedGridCells;
    // The cells of Grids whose flag this snake raised since it last lowered
    // them: a variant's flags are written by its one snake only, so these are
    // the only cells of Grids where the flag can be up. The first lowering
    // after set-up still visits every cell.
    std::vector<CanMove*> raisedCells;
    bool everyCellLowered = false;
    // The pointer has moved or been pressed since this level started: until
    // then a selection carried over from the last level does not step.
    bool pointerUsedInLevel = false;
};
