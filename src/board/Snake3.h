// Snake variant 3: selects and obeys the flags of variant 3.
#pragma once

#include "board/SnakeVariant.h"

class Snake3 final : public SnakeVariant<3> {
public:
    std::string_view typeName() const override { return "Snake3"; }
};
