/*
 * Builds the movable pieces of a level, its placement spots and its swipe detector. Each piece
 * starts as a bare object on its cell, and its kind then selects the one add function that gives
 * it a collider and a movement component. Several of these turn pixels into world units through
 * the main camera, so the camera must exist and be framed before build() runs. A follow piece
 * differs from the others in that its tag, look and collider sit on a child.
 */
#include "scenes/PieceSceneBuilder.h"

#include <string>

#include "board/BoardLayers.h"
#include "controllers/FixedDistanceMovement.h"
#include "controllers/GridPlacement.h"
#include "controllers/MoveSnakes.h"
#include "controllers/Movement.h"
#include "controllers/SnakeMovement.h"
#include "controllers/SwipeDetection.h"
#include "controllers/SwipeLogger.h"
#include "controllers/TouchMovement.h"
#include "controllers/UnitMovement.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/VectorMath.h"
#include "engine/input/EndDragEvent.h"
#include "engine/input/PointerRouter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Camera.h"
#include "look/Look.h"
#include "look/PieceKind.h"
#include "play/RoamFence.h"
#include "scenes/BoardLayout.h"

using engine::SceneObject;
using Kind = levels::LevelPiece::Kind;

namespace scenes {

namespace {

// A piece's collider lies inside its cell only, like a snake's markers.
const glm::vec3 pieceSize{0.6f, 0.6f, 1.0f};

// The switch has no default, so a compiler can warn when a new kind is left out. The last return
// covers a value outside the enumerators.
engine::PieceKind lookKind(Kind kind) {
    switch (kind) {
        case Kind::Touch:
            return engine::PieceKind::Touch;
        case Kind::Unit:
            return engine::PieceKind::Unit;
        case Kind::Free:
            return engine::PieceKind::Free;
        case Kind::Keys:
            return engine::PieceKind::Keys;
        case Kind::Pointer:
            return engine::PieceKind::Pointer;
        case Kind::Follow:
            return engine::PieceKind::Follow;
    }
    return engine::PieceKind::Touch;
}

// The kind travels as the Look's integer variant, under the one role Piece.
void look(SceneObject& object, engine::PieceKind kind) {
    object.addComponent<engine::Look>(engine::LookRole::Piece, static_cast<int>(kind));
}

}  // namespace

// Pieces come before the snakes: a placement moves the first object tagged
// "Player", which is then Piece1 rather than a snake's marker.
void PieceSceneBuilder::build() {
    // Without pieces no empty holder is made. Numbers start at 1 and follow the level's order.
    if (!level_.pieces.empty()) {
        SceneObject& holder = scene_.createObject("Pieces");
        int number = 0;
        for (const levels::LevelPiece& entry : level_.pieces) buildPiece(entry, ++number, holder);
    }
    buildPlacements();
    buildSwipe();
}

void PieceSceneBuilder::buildPiece(const levels::LevelPiece& entry, int number,
                                   SceneObject& holder) {
    SceneObject& piece = pieceObject(entry, number, holder);
    switch (entry.kind) {
        case Kind::Touch:
            return addTouch(piece);
        case Kind::Unit:
            return addUnit(piece);
        case Kind::Free:
            return addFree(piece);
        case Kind::Keys:
            return addKeys(piece);
        case Kind::Pointer:
            return addPointer(piece);
        case Kind::Follow:
            return addFollow(piece, entry.length);
    }
}

SceneObject& PieceSceneBuilder::pieceObject(const levels::LevelPiece& entry, int number,
                                            SceneObject& holder) {
    SceneObject& piece = scene_.createObject("Piece" + std::to_string(number), &holder);
    piece.setPosition(BoardLayout::cellPosition(entry.cell));
    // For a follow piece this object is only the parent; addFollow puts the "Player" tag and the
    // look on its Head child.
    if (entry.kind != Kind::Follow) {
        piece.setTag("Player");
        look(piece, lookKind(entry.kind));
    }
    return piece;
}

// Reads the camera's scale at the moment of the call, so speeds worked out from it are fixed at
// build time. Without a camera it falls back to 0.01, which makes 100 pixels one unit.
float PieceSceneBuilder::unitsPerPixel() const {
    const SceneObject* camera = scene_.findWithTag("MainCamera");
    const engine::Camera* view = camera ? camera->getComponent<engine::Camera>() : nullptr;
    return view ? view->worldUnitsPerPixel() : 0.01f;
}

void PieceSceneBuilder::addTouch(SceneObject& piece) {
    piece.addComponent<engine::BoxCollider>(pieceSize);
    auto& touch = piece.addComponent<TouchMovement>();
    touch.rayDistance = touchReach;
    touch.GridLayer = BoardLayers::gridMask;
    // The three drag speeds are scaled differently: here by touchCarry and the frame rate, in
    // addUnit by the frame rate alone, in addFree by freeCarry alone. A change to one formula does
    // not carry over to the others.
    touch.dragSpeed = touchCarry * unitsPerPixel() * designFrameRate;
}

// The four ray origins stand just inside the piece's edges.
void PieceSceneBuilder::addUnit(SceneObject& piece) {
    piece.addComponent<engine::BoxCollider>(pieceSize);
    auto& unit = piece.addComponent<UnitMovement>();
    unit.rayDistance = 0.5f;
    unit.GridLayer = BoardLayers::gridMask;
    unit.dragSpeed = unitsPerPixel() * designFrameRate;
    // The origins are children with local offsets, so they move along with the piece. A ray of 0.5
    // starting 0.3 from the centre ends 0.8 out, past the next cell's near side at 0.55 and short
    // of the following one at 1.55.
    auto origin = [&](const char* name, glm::vec3 offset) {
        SceneObject& object = scene_.createObject(name, &piece);
        object.setLocalPosition(offset);
        return &object;
    };
    unit.RightRayCastPos = origin("RightRayCastPos", {0.3f, 0.0f, 0.0f});
    unit.LeftRayCastPos = origin("LeftRayCastPos", {-0.3f, 0.0f, 0.0f});
    unit.UpRayCastPos = origin("UpRayCastPos", {0.0f, 0.3f, 0.0f});
    unit.DownRayCastPos = origin("DownRayCastPos", {0.0f, -0.3f, 0.0f});
}

void PieceSceneBuilder::addFree(SceneObject& piece) {
    // Takes its width from its own constant and shares only the depth with the other pieces.
    piece.addComponent<engine::BoxCollider>(glm::vec3(freePieceWidth, freePieceWidth, pieceSize.z));
    auto& free = piece.addComponent<MoveSnakes>();
    free.rayDistance = 1.0f;
    free.GridLayer = BoardLayers::gridMask;
    free.dragSpeed = freeCarry * unitsPerPixel();
}

void PieceSceneBuilder::addKeys(SceneObject& piece) {
    piece.addComponent<engine::BoxCollider>(pieceSize);
    // One cell per step in x and y; the zero keeps the piece at its depth.
    piece.addComponent<Movement>().gridSize = {1.0f, 1.0f, 0.0f};
}

// A pointer piece follows the pointer in screen pixels as they are, so it
// lives on the screen-space layer, where world units are pixels: it starts on
// the screen point of its cell. The end of a drag is bound to OnEndDrag.
void PieceSceneBuilder::addPointer(SceneObject& piece) {
    const SceneObject* camera = scene_.findWithTag("MainCamera");
    // Without a camera the piece keeps its board position. The depth of the screen point is
    // dropped, leaving z at 0.
    if (const auto* view = camera ? camera->getComponent<engine::Camera>() : nullptr) {
        const glm::vec3 screen = view->worldToScreenPoint(piece.position());
        piece.setPosition({screen.x, screen.y, 0.0f});
    }
    piece.setLayer(engine::PointerRouter::screenSpaceLayer);
    // The same 0.6 cell width expressed in pixels: at 0.01 units per pixel it is 60.
    const float pixels = pieceSize.x / unitsPerPixel();
    piece.addComponent<engine::BoxCollider>(glm::vec3(pixels, pixels, 1.0f));
    auto& mover = piece.addComponent<FixedDistanceMovement>();
    // The listener holds a reference to the mover, which is valid as long as that component lives;
    // both sit on the same piece.
    piece.addComponent<engine::EndDragEvent>().listener =
        [&mover](const engine::PointerEvent& event) { mover.OnEndDrag(event); };
}

// The head faces +x with its up toward the camera, so steering turns it in
// the board's plane; the parts are copies of an inactive template. The follow
// gap: a part jumps once it is about 0.8 cells behind at 60 frames a second.
void PieceSceneBuilder::addFollow(SceneObject& piece, int length) {
    SceneObject& head = scene_.createObject("Head", &piece);
    head.setPosition(piece.position());
    head.setRotation(engine::lookRotation({1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}));
    head.setTag("Player");
    head.addComponent<engine::BoxCollider>(pieceSize);
    look(head, engine::PieceKind::Follow);
    SceneObject& part = scene_.createObject("BodyPart", &piece);
    part.setPosition(piece.position());
    look(part, engine::PieceKind::FollowPart);
    part.setActive(false);
    auto& snake = piece.addComponent<SnakeMovement>();
    // The list starts with the head alone, and startSize passes on the length the level asks for.
    // The template stays out of the list.
    snake.bodyParts = {&head};
    snake.bodyTemplate = &part;
    snake.startSize = length;
    // With a frame rate of 60 this is 0.8 * 2 / 60, about 0.027.
    snake.minDist = 0.8f * 2.0f / designFrameRate;
    // The board holds the roaming head, so it stays in the camera's view.
    auto& fence = piece.addComponent<RoamFence>();
    fence.head = &head;
    // Cell centres lie on whole coordinates, so the board's edges are half a cell further out: a
    // board 6 wide runs from -0.5 to 5.5.
    fence.low = glm::vec2(-0.5f);
    fence.high = {static_cast<float>(level_.width) - 0.5f,
                  static_cast<float>(level_.height) - 0.5f};
}

void PieceSceneBuilder::buildPlacements() {
    int number = 0;
    for (const levels::Cell& cell : level_.placements) {
        SceneObject& object = scene_.createObject("Placement" + std::to_string(++number));
        object.setPosition(BoardLayout::cellPosition(cell));
        // A cube of 0.3 is half as wide as a piece's collider and stays well inside its cell.
        object.addComponent<engine::BoxCollider>(glm::vec3(0.3f, 0.3f, 0.3f));
        object.addComponent<GridPlacement>();
        look(object, engine::PieceKind::Placement);
    }
}

void PieceSceneBuilder::buildSwipe() {
    // The swipe settings are optional, and this check must come before they are read below. A
    // level without them gets neither the detector nor the logger.
    if (!level_.swipe) return;
    SceneObject& object = scene_.createObject("SwipeDetection");
    auto& detection = object.addComponent<SwipeDetection>();
    detection.detectSwipeOnlyAfterRelease = level_.swipe->releaseOnly;
    detection.minDistanceForSwipe = level_.swipe->minDistance;
    object.addComponent<SwipeLogger>();
}

}  // namespace scenes
