// The level's play bar and score: keeps the Undo, Redo and Hint buttons
// pressable only when they can act, shows the moves against the level's
// par, and on a win fills the victory card with moves, par and stars and
// keeps the best in the level records.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "levels/Level.h"
#include "levels/SolveResult.h"

namespace engine {
class BackgroundTask;
class Button;
class TextLabel;
}  // namespace engine

class PlayBar : public engine::Component {
public:
    static inline PlayBar* instance = nullptr;

    levels::Level level;
    engine::Button* undoButton = nullptr;
    engine::Button* redoButton = nullptr;
    engine::Button* hintButton = nullptr;
    engine::TextLabel* movesLabel = nullptr;
    engine::TextLabel* scoreLabel = nullptr;
    engine::TextLabel* starsLabel = nullptr;

    PlayBar();
    ~PlayBar() override;

    std::string_view typeName() const override { return "PlayBar"; }
    void onCreate() override { instance = this; }
    void onDestroy() override;
    void setUp() override;
    void tick() override;

    int par() const { return par_; }
    bool solvingPar() const { return parTask_ != nullptr; }
    int stars() const { return stars_; }

    static std::string starsText(int stars);
    static std::string movesText(int moves);

private:
    void recordWin();
    void collectPar();

    int par_ = 0;
    int stars_ = 0;
    int contentHash_ = 0;
    bool recorded_ = false;
    std::unique_ptr<engine::BackgroundTask> parTask_;
    std::shared_ptr<levels::SolveResult> parResult_;
};
