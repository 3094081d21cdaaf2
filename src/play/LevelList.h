// The home screen's level list: the pack in pages of 30 with each level's
// stars; every level up to the furthest one reached is playable (loaded
// directly, as a restart loads), the rest are locked.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class SceneObject;
class TextLabel;
}  // namespace engine

class LevelList : public engine::Component {
public:
    static constexpr int perPage = 30;

    // Designer fields: the modal panel, one button per level (index 0 is
    // level 1) with a stars label each and the dark pill behind it, and the
    // page's caption and buttons.
    engine::SceneObject* panel = nullptr;
    std::vector<engine::Button*> levelButtons;
    std::vector<engine::TextLabel*> starLabels;
    std::vector<engine::SceneObject*> starPills;
    engine::TextLabel* pageLabel = nullptr;
    engine::Button* previousPage = nullptr;
    engine::Button* nextPage = nullptr;
    int totalLevels = 0;

    std::string_view typeName() const override { return "LevelList"; }
    void setUp() override;

    // Opens at the page of the furthest level reached, with the keyboard's
    // focus on that level.
    void open();
    void close();
    void turnPage(int by);
    void play(int level);
    bool isOpen() const;
    // Turns the page that way when there is one; false at either end.
    bool turnIfCan(int by);

    // The furthest level the saved progress and the records reach.
    int furthestReached();
    int page() const { return page_; }

private:
    void showPage(int page);
    void refresh();

    int page_ = 0;
    int furthest_ = 1;
};
