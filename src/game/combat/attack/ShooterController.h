#pragma once

#include "game/combat/targeting/Target.h"

namespace kelvos {

class ShooterComponent;
class SmartEntity;
class StateComponent;

// The small rules of a shooter: what it actually shoots at, its range, its clip, and its walking.
class ShooterController final : public Object {
public:
    ShooterController();

    std::optional<Target> GetTargetToAttack(SmartEntity* entity) const;
    // A shield in the line of fire comes first, then whatever blocks the way, then the real target.
    SmartEntity* GetTroopTarget(SmartEntity* troop) const;
    SmartEntity* GetPrimaryTarget(const SmartEntity* entity) const;
    SmartEntity* GetTurretTarget(const ShooterComponent* shooter) const;
    SmartEntity* GetTroopWallCrushingTarget(SmartEntity* troop) const;
    bool ShouldAttackAlternateTarget(SmartEntity* troop, SmartEntity* alternateTarget) const;

    bool InRange(int32_t distanceSquared, const ShooterComponent* shooter) const;
    bool InRange(int32_t distanceSquared, const ShooterComponent* shooter, uint32_t maxAttackRange) const;

    void Reload(ShooterComponent* shooter) const;
    void DecreaseShotsRemainingInClip(ShooterComponent* shooter) const;
    bool NeedsReload(const ShooterComponent* shooter) const;

    void StartMoving(SmartEntity* troop) const;
    void StopMoving(StateComponent* state) const;
    void StopAttacking(StateComponent* state) const;
    void StopSearch(ShooterComponent* shooter) const;
};

}  // namespace kelvos
