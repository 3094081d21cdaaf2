// Snake variant 5: selects and obeys the flags of variant 5.
#pragma once

#include "board/SnakeVariant.h"

class Snake5 final : public SnakeVariant<5> {
public:
    std::string_view typeName() const override { return "Snake5"; }
};
