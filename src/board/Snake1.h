// Snake variant 1: the piece as SnakeClass plays it.
#pragma once

#include "board/SnakeClass.h"

class Snake1 final : public SnakeClass {
public:
    std::string_view typeName() const override { return "Snake1"; }
};
