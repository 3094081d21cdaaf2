// Hears every step a snake takes, just before and just after it moves: the
// level's step history listens here to offer undo and to count moves.
#pragma once

class SnakeClass;

class StepObserver {
public:
    virtual ~StepObserver() = default;
    virtual void beforeStep(SnakeClass& snake) = 0;
    virtual void afterStep(SnakeClass& snake) = 0;
};
