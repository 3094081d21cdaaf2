// The operations every snake piece offers, in their slot order.
#pragma once

#include "engine/physics/HitRecord.h"

class IPlayerBehaviour {
public:
    virtual ~IPlayerBehaviour() = default;
    virtual void Move() = 0;
    virtual void SnakeBehaviour(engine::HitRecord hit) = 0;
    virtual void GettingGridProperties(engine::HitRecord hit) = 0;
    virtual void GridBooleans() = 0;
    virtual void RaycastCheck() = 0;
};
