// Snake variant 2: selects and obeys the flags of variant 2.
#pragma once

#include "board/SnakeVariant.h"

class Snake2 final : public SnakeVariant<2> {
public:
    std::string_view typeName() const override { return "Snake2"; }
};
