#pragma once

#include "game/core/entities/SystemBase.h"

namespace kelvos {

// Aims turret heads. The angles are only shown: a turret fires wherever it is pointing.
class TrackingSystem final : public SimSystemBase {
public:
    void Update(uint32_t dt) override;
};

}  // namespace kelvos
