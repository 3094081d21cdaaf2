// Plays a range of levels from the home screen through the real input path:
// Play, then for each level the solver's steps as presses and pointer moves,
// the wait for each exit run, and Next. Logs one line per level.
#pragma once

#include <functional>
#include <string>

#include "app/Options.h"
#include "engine/input/PointerDriver.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace levels {
class Level;
struct SolveStep;
}  // namespace levels

namespace app {

class Autoplayer {
public:
    Autoplayer(engine::Runtime& runtime, int fps, std::string levelsFolder, LevelRange range);

    // Each step from the level's Hint button (pressed through the pointer)
    // instead of a solution worked out beforehand.
    bool byHints = false;

    // Prepares the saved progress so that Play leads to the first level.
    void prepareProgress();
    // True when every level of the range was won.
    bool run();

private:
    bool playLevel(int buildIndex);
    bool playStep(const levels::Level& level, const levels::SolveStep& step, int buildIndex);
    bool waitForRunOut(const levels::Level& level, int variant);
    // Presses Hint and reads the step it shows; false when none comes.
    bool hintedStep(levels::SolveStep& step);
    bool playByHints(const levels::Level& level, int buildIndex, std::size_t& steps);
    void frames(long count);
    bool waitFor(const std::function<bool()>& ready, double seconds);
    bool clickButton(const std::string& name);
    // The screen point of a board cell (where the pointer is when no camera
    // shows the board).
    glm::vec2 cellPoint(int x, int y);
    void release();
    void fail(int buildIndex, const std::string& reason);
    engine::SceneObject* find(const std::string& name) const;

    engine::Runtime& runtime_;
    engine::PointerDriver pointer_;
    int fps_;
    std::string levelsFolder_;
    LevelRange range_;
    int heldVariant_ = 0;
};

}  // namespace app
