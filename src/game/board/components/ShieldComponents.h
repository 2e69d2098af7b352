#pragma once

#include "game/core/entities/Entity.h"

namespace kelvos {

class SmartEntity;

// A building that projects a dome. The dome is an entity of its own, with its own health.
class ShieldGeneratorComponent final : public ComponentBase {
public:
    int32_t CurrentRadius() const { return currentRadius; }
    void SetCurrentRadius(int32_t radius);

    int32_t PointsRange = 0;
    int32_t RadiusSquared = 0;
    Ref<SmartEntity> ShieldBorderEntity;

private:
    int32_t currentRadius = 0;
};

// The dome of a shield generator.
class ShieldBorderComponent final : public ComponentBase {
public:
    Ref<SmartEntity> ShieldGeneratorEntity;
};

// A troop's personal shield: up until its health runs out, back after a cool-down.
class TroopShieldComponent final : public ComponentBase {
public:
    // The troop must have its health and shield health already.
    TroopShieldComponent(SmartEntity* troop, uint32_t coolDownSeconds);

    bool IsActive() const { return activiated; }
    void Activiate();
    void Deactiviate();
    void OnRemove() override;

private:
    Ref<SmartEntity> troop;
    uint32_t coolDownInterval;
    bool activiated = false;
    uint32_t timerID = 0;
};

}  // namespace kelvos
