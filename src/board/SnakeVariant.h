// Snake variants 2 to 5: the same piece, selecting and obeying the flags of
// variant N. Each replaces exactly the five variant operations.
#pragma once

#include "board/SnakeClass.h"

template <int N>
class SnakeVariant : public SnakeClass {
public:
    void SnakeSelection() override { selectVariant(N); }
    void GridBooleans() override { lowerPassability(N); }
    void HitCheck(engine::HitRecord hit) override { raisePassability(hit, N); }
    void MovetoNearestGrid(engine::HitRecord hit) override { stepWhenSelectedAndFree(hit, N); }
    void GettingGridProperties(engine::HitRecord hit) override { stepOrShowBlocked(hit, N); }
};
