#pragma once

#include "game/core/entities/SystemBase.h"

namespace kelvos {

// Steps walking units along their paths, at most one cell per step.
class MovementSystem final : public SimSystemBase {
public:
    void Update(uint32_t dt) override;
};

}  // namespace kelvos
