// What Escape (or a device's Back key) does: on the home screen it quits; in a
// level it toggles the pause by pressing the level's Resume or Pause button.
#pragma once

namespace engine {
class Button;
class Runtime;
}  // namespace engine

namespace frontend {

class KeyShortcuts {
public:
    static constexpr int homeBuildIndex = 0;

    static void back(engine::Runtime& runtime);

private:
    static engine::Button* activeButton(engine::Runtime& runtime, const char* name);
    static bool shown(engine::Runtime& runtime, const char* name);
};

}  // namespace frontend
