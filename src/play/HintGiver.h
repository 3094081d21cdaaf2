// Hints: the next step of a shortest solution from the current position (of
// some win where the search for a shortest one runs out), found by the level
// solver, drawn over the board until the position changes.
// A position the level can no longer be won from says so and points at Undo.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "levels/Level.h"
#include "levels/SolveResult.h"
#include "play/BoardPosition.h"

namespace engine {
class BackgroundTask;
class SceneObject;
class TextLabel;
}  // namespace engine

class HintGiver : public engine::Component {
public:
    static inline HintGiver* instance = nullptr;
    // Positions the solver may store within the frame that asks (about 20 ms,
    // as much as the hardest start of the pack needs); a search that needs
    // more goes on off the frame loop.
    static constexpr std::size_t frameStateBudget = 60'000;
    // Positions a search off the frame loop may store (about 200 MB).
    static constexpr std::size_t searchStateLimit = 4'000'000;
    // Positions whose next step is kept, at most, before they are dropped.
    static constexpr std::size_t maxKnownSteps = 100'000;

    // Designer fields: the level as its file reads, the arrow (its look's
    // variant is the side to step to) and the message line.
    levels::Level level;
    engine::SceneObject* arrow = nullptr;
    engine::SceneObject* messagePanel = nullptr;
    engine::TextLabel* message = nullptr;
    // Shown with the message of a lost position: its own Undo button.
    engine::SceneObject* undoOffer = nullptr;
    std::size_t stateBudget = frameStateBudget;

    HintGiver();
    ~HintGiver() override;

    std::string_view typeName() const override { return "HintGiver"; }
    void onCreate() override { instance = this; }
    void onDestroy() override;
    void setUp() override;
    void tick() override;

    void showHint();
    // The arrow beats three times in this long, then stands still.
    static constexpr float pulseSeconds = 1.5f;
    bool searching() const { return task_ != nullptr; }
    bool lost() const { return lost_; }

    // The level as it stands in `position`: escaped snakes gone, snakes that
    // left on the spot turned into holes. Empty when a trail cannot be read
    // as cells; `snakeOf` gives each entry's snake index.
    static std::optional<levels::Level> levelAt(const levels::Level& level,
                                                const BoardPosition& position,
                                                std::vector<int>& snakeOf);

private:
    // The next step of a shortest solution, for positions on solutions found.
    struct KnownStep {
        int variant = 0;
        levels::Cell cell;
    };

    std::optional<levels::SolveResult> known(const levels::Level& now) const;
    void remember(const levels::Level& now, const levels::SolveResult& result);
    engine::Routine awaitSearch(std::shared_ptr<levels::SolveResult> result,
                                std::vector<int> snakeOf, levels::Level now);
    void show(const levels::SolveResult& result, const std::vector<int>& snakeOf);
    void hide();

    void pulse();

    std::unique_ptr<engine::BackgroundTask> task_;
    std::optional<BoardPosition> shownFor_;
    std::map<std::string, KnownStep> knownSteps_;
    bool startKnown_ = false;
    bool lost_ = false;
    // Seconds since the arrow appeared: it pulses (its scale) for a moment,
    // then rests.
    float pulseAge_ = 0.0f;
};
