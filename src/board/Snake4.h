// Snake variant 4: selects and obeys the flags of variant 4.
#pragma once

#include "board/SnakeVariant.h"

class Snake4 final : public SnakeVariant<4> {
public:
    std::string_view typeName() const override { return "Snake4"; }
};
