// Plays an input script against the runtime at a fixed frame time: each
// command writes the input state and runs its frames.
#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "app/InputScript.h"
#include "engine/input/PointerDriver.h"

namespace engine {
class Runtime;
}

namespace app {

class HeadlessRunner {
public:
    // maxFrames caps the whole run; without a script the run lasts maxFrames
    // frames (one when not given).
    HeadlessRunner(engine::Runtime& runtime, int fps, std::optional<long> maxFrames);

    // Runs the script (or the bare frames); throws ScriptError on a bad
    // command, engine::SceneBuildError when a scene cannot be built.
    void run(const std::optional<InputScript>& script);

private:
    // False once the run must end (frame cap reached or quit).
    bool runFrames(long count);
    bool play(const ScriptCommand& command);
    glm::vec2 resolve(const ScriptPosition& position, int line);
    bool click(const std::string& name, int line);

    engine::Runtime& runtime_;
    engine::PointerDriver pointer_;
    int fps_;
    std::optional<long> maxFrames_;
    long framesRun_ = 0;
};

}  // namespace app
