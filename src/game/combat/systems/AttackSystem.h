#pragma once

#include "game/core/entities/SystemBase.h"

namespace kelvos {

// Steps buffs, troops, special attacks and turrets, in that order.
class AttackSystem final : public SimSystemBase {
public:
    void Update(uint32_t dt) override;
};

}  // namespace kelvos
