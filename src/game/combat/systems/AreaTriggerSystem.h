#pragma once

#include "game/core/entities/SystemBase.h"

namespace kelvos {

class ShooterComponent;

// Tells traps, defended buildings and turrets about the troops in their range.
class AreaTriggerSystem final : public SimSystemBase {
public:
    void Update(uint32_t dt) override;

private:
    // Kept between steps only for its storage.
    std::vector<Ref<ShooterComponent>> reevaluatedShooters;
};

}  // namespace kelvos
