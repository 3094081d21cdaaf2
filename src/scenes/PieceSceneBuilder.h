// Places a level's alternative pieces: Piece1, Piece2, ... in file order
// under "Pieces", each on its cell with a collider, its controller and its
// look; the placement objects; and the swipe detector with its listener.
#pragma once

#include "levels/Level.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

class PieceSceneBuilder {
public:
    // A touch piece snaps into the next cell once its centre comes within
    // this of that cell's edge (a cell's edge is 0.55 from the centre).
    static constexpr float touchReach = 0.3f;
    // A free piece's collider is this wide: it touches the next cell, and
    // snaps onto it, once its centre is 0.45 from where it stood.
    static constexpr float freePieceWidth = 0.2f;
    // World travel per unit of pointer travel: a little more than the way to
    // the snap, so one cell of pointer travel always takes a piece one cell on.
    static constexpr float touchCarry = 0.3f;
    static constexpr float freeCarry = 0.5f;
    // The frame rate at which touch and unit pieces keep that pace.
    static constexpr float designFrameRate = 60.0f;

    PieceSceneBuilder(engine::Scene& scene, const levels::Level& level)
        : scene_(scene), level_(level) {}
    void build();

private:
    void buildPiece(const levels::LevelPiece& entry, int number, engine::SceneObject& holder);
    engine::SceneObject& pieceObject(const levels::LevelPiece& entry, int number,
                                     engine::SceneObject& holder);
    void addTouch(engine::SceneObject& piece);
    void addUnit(engine::SceneObject& piece);
    void addFree(engine::SceneObject& piece);
    void addKeys(engine::SceneObject& piece);
    void addPointer(engine::SceneObject& piece);
    void addFollow(engine::SceneObject& piece, int length);
    void buildPlacements();
    void buildSwipe();
    float unitsPerPixel() const;

    engine::Scene& scene_;
    const levels::Level& level_;
};

}  // namespace scenes
