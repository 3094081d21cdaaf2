// Writes the state dump of a run: frame, time, scene, every object of the
// active scene and the survivors, the preferences and the game's statics.
#pragma once

#include <string>

namespace engine {
class Runtime;
}

namespace app {

class StateDump {
public:
    static std::string text(engine::Runtime& runtime);
    // False when the file cannot be written.
    static bool write(engine::Runtime& runtime, const std::string& path);
};

}  // namespace app
