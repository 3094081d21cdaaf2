/*
 * Turns a level description into scene objects: camera, cell triggers, wall blocks, exit route,
 * snakes, shared managers and tutorial hands. build() runs the steps in a fixed order, because
 * later ones look up by name or tag what earlier ones made and depend on the framed camera. The
 * constructor sorts a copy of the snakes, and both the snake step and the hand step read that
 * copy. Each step places its objects through BoardLayout, so cells, markers, walls and hands share
 * one coordinate mapping. Components are then linked by pointers to the objects just created.
 */
#include "scenes/LevelSceneBuilder.h"

#include <algorithm>
#include <string>

#include "board/BoardLayers.h"
#include "board/CanMove.h"
#include "board/GameManager.h"
#include "board/Snake1.h"
#include "board/Snake2.h"
#include "board/Snake3.h"
#include "board/Snake4.h"
#include "board/Snake5.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/SoundEmitter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Camera.h"
#include "engine/ui/LineDrawer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/Widget.h"
#include "flow/AudioManager.h"
#include "hints/HandTut.h"
#include "hints/LineRendererPoints.h"
#include "hints/ParticleEffects.h"
#include "look/Look.h"
#include "scenes/BoardFraming.h"
#include "scenes/BoardLayout.h"
#include "scenes/LevelWidgetsBuilder.h"
#include "scenes/PieceSceneBuilder.h"
#include "scenes/PlayBarBuilder.h"
#include "scenes/SavingNoticeBuilder.h"
#include "scenes/SnakePalette.h"

using engine::SceneObject;

namespace scenes {

namespace {

// Gives names such as "2,3", or "-1,0" for a border cell outside the board.
std::string cellName(levels::Cell cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

// Returns the shared SnakeClass base, so that buildSnake can fill in the fields without knowing
// the variant. A number outside 2 to 5 falls back to Snake1.
SnakeClass& addSnakeComponent(SceneObject& object, int variant) {
    switch (variant) {
        case 2:
            return object.addComponent<Snake2>();
        case 3:
            return object.addComponent<Snake3>();
        case 4:
            return object.addComponent<Snake4>();
        case 5:
            return object.addComponent<Snake5>();
        default:
            return object.addComponent<Snake1>();
    }
}

// Only a snake's body passes a variant here; the other roles keep 0.
void look(SceneObject& object, engine::LookRole role, int variant = 0) {
    object.addComponent<engine::Look>(role, variant);
}

// Markers carry the same "Player" tag as the pieces, so a search by that tag depends on creation
// order. Their collider is added without the trigger flag that the grid cells set.
SceneObject& marker(engine::Scene& scene, std::string name, levels::Cell cell, SceneObject& parent,
                    glm::vec3 colliderSize) {
    SceneObject& object = scene.createObject(std::move(name), &parent);
    object.setPosition(BoardLayout::cellPosition(cell));
    object.setTag("Player");
    object.addComponent<engine::BoxCollider>(colliderSize);
    return object;
}

}  // namespace

// The scene and the level are held by reference and must outlive the builder. The snakes are
// copied, so sorting them leaves the level as it was.
LevelSceneBuilder::LevelSceneBuilder(engine::Scene& scene, const levels::Level& level,
                                     bool lastOfFolder)
    : scene_(scene), level_(level), snakes_(level.snakes), lastOfFolder_(lastOfFolder) {
    // Stable, so snakes of equal variant keep their listed order: variants 3, 1, 3 become 1, 3, 3.
    // buildHands relies on this order for its first and last snake.
    std::ranges::stable_sort(snakes_, {}, &levels::LevelSnake::variant);
}

void LevelSceneBuilder::build() {
    buildCamera();
    buildCells();
    buildBorder();
    buildExitPath();
    // Framed once the board stands, for what is placed by its screen point.
    scene_.find("Main Camera")->getComponent<BoardFraming>()->frame();
    // Needs the framed camera: drag speeds come from its world units per pixel, and a pointer
    // piece starts on its cell's screen point.
    PieceSceneBuilder(scene_, level_).build();
    buildSnakes();
    buildSingletons();
    buildHands();
    // Must follow buildSingletons, as the top bar fetches the AudioManager object by name and uses
    // it without a null check.
    LevelWidgetsBuilder(scene_).build();
    PlayBarBuilder(scene_, level_, lastOfFolder_).build();
    SavingNoticeBuilder::build(scene_);
}

// BoardFraming places and sizes the camera once the board stands, and again
// after every frame.
void LevelSceneBuilder::buildCamera() {
    // build() finds this object by its name, the piece builder by its tag, so both strings must
    // stay in step with those lookups.
    SceneObject& object = scene_.createObject("Main Camera");
    object.setTag("MainCamera");
    const glm::vec3 centre = BoardLayout(level_).boardCentre();
    // The camera stands on the negative z side, so lowering an object's z, as buildHands does,
    // brings it nearer to the viewer.
    object.setPosition({centre.x, centre.y, -10.0f});
    object.addComponent<engine::Camera>();
    object.addComponent<BoardFraming>();
}

// Cells are trigger boxes a little smaller than the unit grid, so that a probe
// ray from a cell's centre reaches the next cell and never the one after.
void LevelSceneBuilder::buildCells() {
    SceneObject& allGrids = scene_.createObject("AllGrids");
    allGrids.setTag("AllGrids");
    for (int y = 0; y < level_.height; ++y) {
        for (int x = 0; x < level_.width; ++x) {
            const levels::Cell cell{x, y};
            // Holes get no grid trigger; buildBorder puts a wall block there instead.
            if (!level_.onBoard(cell)) continue;
            SceneObject& object = scene_.createObject("Grid " + cellName(cell), &allGrids);
            object.setPosition(BoardLayout::cellPosition(cell));
            object.setTag("Grid");
            object.setLayer(BoardLayers::grid);
            // On the unit grid a box reaches 0.45 to each side of its centre. Seen from a cell's
            // centre, the next box spans 0.55 to 1.45 and the one after starts at 1.55, so a probe
            // of length 1.0 hits only the next. Widening the boxes or lengthening probeDistance
            // has to keep that gap.
            object.addComponent<engine::BoxCollider>(glm::vec3(0.9f, 0.9f, 0.2f), true);
            object.addComponent<CanMove>();
            look(object, engine::LookRole::Cell);
        }
    }
}

// One border block on every off-board cell of the ring around the board and
// on every hole.
void LevelSceneBuilder::buildBorder() {
    SceneObject& border = scene_.createObject("Border");
    // Both loops run one step past the board on each side, so onBoard is asked about negative
    // coordinates too. A 4 by 3 board without holes visits 6 by 5 = 30 positions and gets 18
    // blocks.
    for (int y = -1; y <= level_.height; ++y) {
        for (int x = -1; x <= level_.width; ++x) {
            const levels::Cell cell{x, y};
            if (level_.onBoard(cell)) continue;
            SceneObject& block = scene_.createObject("Border " + cellName(cell), &border);
            block.setPosition(BoardLayout::cellPosition(cell));
            block.setLayer(BoardLayers::border);
            // Full unit size, unlike the cells, so that neighbouring blocks meet without a gap.
            block.addComponent<engine::BoxCollider>(glm::vec3(1.0f, 1.0f, 0.2f));
            look(block, engine::LookRole::Wall);
        }
    }
}

// Makes a tagged trigger box and returns it so that the caller can give it a look. Volumes whose
// result is dropped, such as the turn and the disable point, get no Look component.
SceneObject& LevelSceneBuilder::volume(const char* name, const char* tag, glm::vec3 position,
                                       glm::vec3 size, SceneObject* parent) {
    SceneObject& object = scene_.createObject(name, parent);
    object.setPosition(position);
    object.setTag(tag);
    object.addComponent<engine::BoxCollider>(size, true);
    return object;
}

void LevelSceneBuilder::buildExitPath() {
    const BoardLayout layout(level_);
    const glm::vec3 exitCell = BoardLayout::cellPosition(level_.exit);
    SceneObject& path = scene_.createObject("ExitPath");
    path.setTag("ExitPath");
    path.setPosition(exitCell);
    SceneObject& wayPoint = scene_.createObject("WayPointR1", &path);
    wayPoint.setPosition(layout.wayPoint());
    SceneObject& endPoint = scene_.createObject("EndPointR1", &path);
    endPoint.setPosition(layout.endPoint());
    look(volume("Mover", "Mover", exitCell, glm::vec3(0.9f), &path), engine::LookRole::ExitCell);
    volume("RightTurnR1", "RightTurnR1", layout.wayPoint(), glm::vec3(1.0f), &path);
    volume("SnakeDisable", "SnakeDisable", layout.disablePoint(), glm::vec3(1.0f), &path);
    // A level may list no left exit cells, and then no MoverL exists. Several of them share one
    // name and tag, so a lookup by either cannot tell them apart.
    for (const levels::Cell& cell : level_.exitLeft) {
        look(volume("MoverL", "MoverL", BoardLayout::cellPosition(cell), glm::vec3(0.9f), &path),
             engine::LookRole::ExitLeftCell);
    }
    auto& line = path.addComponent<engine::LineDrawer>();
    look(path, engine::LookRole::Road);
    line.width = 0.5f;
    line.color = {0.93f, 0.93f, 0.88f, 0.35f};
    auto& points = path.addComponent<LineRendererPoints>();
    // The order is the route: exit cell, way point, end point. The path object can serve as the
    // first point because it was placed on the exit cell above.
    points.Points = {&path, &wayPoint, &endPoint};
}

void LevelSceneBuilder::buildSnakes() {
    SceneObject& allSnakes = scene_.createObject("AllSnakes");
    allSnakes.setTag("AllSnakes");
    for (const levels::LevelSnake& entry : snakes_) buildSnake(entry, allSnakes);
}

// Each snake is a root (its animation controller), a group (switched off at
// the end of its exit run) and, in the group, the snake object on the head
// cell, the trail markers, the drawn nodes and the cursor.
void LevelSceneBuilder::buildSnake(const levels::LevelSnake& entry, SceneObject& allSnakes) {
    // The entry must have at least two cells, since the first two are read directly for the head
    // object and the SnakeHead marker.
    const std::string variant = std::to_string(entry.variant);
    SceneObject& root = scene_.createObject("Snake" + variant + "Root", &allSnakes);
    root.addComponent<engine::Animator>().addParameter("Hit");
    SceneObject& group = scene_.createObject("Snake" + variant + "Group", &root);

    SceneObject& head =
        marker(scene_, "Snake" + variant, entry.cells[0], group, {0.6f, 0.6f, 1.0f});
    SnakeClass& snake = addSnakeComponent(head, entry.variant);
    snake.rayDistance = probeDistance;
    snake.GridLayer = BoardLayers::gridMask;
    // SnakeHead is the marker on the second cell; the first cell belongs to the object that
    // carries the snake component.
    snake.SnakeHead = &marker(scene_, "SnakeHead", entry.cells[1], group, glm::vec3(0.6f));
    // Markers are numbered from 0 starting at the third cell: a snake of five cells gets
    // SnakeBody0 to SnakeBody2. One of two cells gets none.
    for (std::size_t i = 2; i < entry.cells.size(); ++i) {
        snake.SnakeBody.push_back(&marker(scene_, "SnakeBody" + std::to_string(i - 2),
                                          entry.cells[i], group, glm::vec3(0.6f)));
    }
    // Unlike the body markers, the nodes cover every cell from the head on, so the drawn line runs
    // the snake's full length. They are plain positions without colliders.
    for (std::size_t i = 0; i < entry.cells.size(); ++i) {
        SceneObject& node = scene_.createObject("Node" + std::to_string(i), &group);
        node.setPosition(BoardLayout::cellPosition(entry.cells[i]));
        snake.nodes.push_back(&node);
    }
    SceneObject& cursor = scene_.createObject("Cursor", &group);
    cursor.setPosition(BoardLayout::cellPosition(entry.cells[0]) -
                       glm::vec3(0.0f, 0.0f, SnakeClass::cursorLift));
    cursor.setActive(false);
    look(cursor, engine::LookRole::Cursor);
    snake.Cursor = &cursor;

    auto& body = group.addComponent<engine::LineDrawer>();
    look(group, engine::LookRole::Body, entry.variant);
    body.width = 0.62f;
    body.color = SnakePalette::colour(entry.variant);
    // Set after the loop above, when the node list is complete. The line sits on the group, so
    // switching the group off takes the drawn body with it.
    group.addComponent<LineRendererPoints>().Points = snake.nodes;
}

void LevelSceneBuilder::buildSingletons() {
    engine::Runtime& runtime = scene_.runtime();
    scene_.createObject("GameManager").addComponent<GameManager>();

    SceneObject& sound = scene_.createObject("AudioManager");
    // The emitter and the AudioManager get the same mixer, so a change the manager makes to it
    // also reaches the emitter's output.
    engine::AudioMixer& effects = runtime.audio().mixer("Effects");
    sound.addComponent<engine::SoundEmitter>().output = &effects;
    auto& audio = sound.addComponent<AudioManager>();
    audio.audioMixerEffects = &effects;
    audio.moveSound.name = "moveSound";
    audio.exitSound.name = "exitSound";
    audio.hitSound.name = "hitSound";
    audio.clickSound.name = "clickSound";
    audio.victorySound.name = "victorySound";
    audio.victoryPanelSound.name = "victoryPanelSound";

    SceneObject& effectsHolder = scene_.createObject("ParticleEffects");
    SceneObject& confetti = scene_.createObject("Confetti", &effectsHolder);
    confetti.setPosition(BoardLayout(level_).boardCentre());
    confetti.addComponent<engine::ParticleEffect>();
    effectsHolder.addComponent<ParticleEffects>().confetti = &confetti;
}

// The first hand points at the first snake's head and the cell it can enter;
// a second hand, hidden at the start, at the last snake's head.
void LevelSceneBuilder::buildHands() {
    // With one hand asked for, only HandHelper is made. With two or more and a single snake, front
    // and back are the same entry, so both hands point at that snake.
    if (level_.hands < 1 || snakes_.empty()) return;
    SceneObject& holder = scene_.createObject("HandTut");
    auto& hands = holder.addComponent<HandTut>();
    auto makeHand = [&](const char* name, const levels::LevelSnake& snake) -> SceneObject& {
        SceneObject& hand = scene_.createObject(name, &holder);
        look(hand, engine::LookRole::Hand);
        hand.setPosition(BoardLayout::cellPosition(snake.cells[0]) - glm::vec3(0.0f, 0.0f, 1.0f));
        SceneObject& target = scene_.createObject("HandTarget", &hand);
        look(target, engine::LookRole::HandTarget);
        // Steps on from the head by the offset between second cell and head: with the head on 3,2
        // and the second cell on 2,2 the target lands on 4,2.
        target.setPosition(BoardLayout::cellPosition(snake.cells[0]) +
                           (BoardLayout::cellPosition(snake.cells[0]) -
                            BoardLayout::cellPosition(snake.cells[1])));
        return hand;
    };
    hands.HandHelper = makeHand("HandHelper", snakes_.front()).ref();
    if (level_.hands >= 2) hands.HandHelper2 = makeHand("HandHelper2", snakes_.back()).ref();
}

}  // namespace scenes
