// Gives a screen its keys (MenuKeys): on the home screen Back quits when
// nothing is open and the level list turns its pages at the rows' ends; in a
// level the board keeps its keys and Enter presses the cards' buttons.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

class MenuKeysBuilder {
public:
    // After the rest of the scene is built: finds its buttons and cards by name.
    static void build(engine::Scene& scene);
};

}  // namespace scenes
