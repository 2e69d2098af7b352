#pragma once

#include "game/combat/attack/AbstractAttackController.h"

namespace kelvos {

class BoardCell;
class SmartEntity;

// Decides each step whether a troop can shoot, must walk on, or needs a new target.
class TroopAttackController final : public AbstractAttackController {
public:
    TroopAttackController();

    void UpdateTroop(SmartEntity* troop);
    // Stops the attack and makes the shooter search again.
    void RefreshTarget(SmartEntity* troop) { OnTargetIsNull(troop); }
    // Drops a defender's target that is out of sight of its post. The troop update does not use it.
    void EnsureTetheredDistance(SmartEntity* troop);

private:
    void OnBeforeAttack(SmartEntity* troop) override;

    void EnsurePrimaryTarget(SmartEntity* troop);
    void UpdateTroopShield(SmartEntity* troop);
    void CrushNearbyWalls(SmartEntity* troop);
    bool IsTargetInRangeForAttack(SmartEntity* troop, SmartEntity* target, bool isLastTile, bool isHealer) const;
    bool HasLineOfSight(SmartEntity* troop, SmartEntity* target, bool isHealer);
    void UpdateShieldInLineOfShoot(SmartEntity* troop, SmartEntity* target, bool isHealer);

    bool StopAttackingIfAttacking(SmartEntity* troop);
    void OnTargetIsNull(SmartEntity* troop);
    void OnTargetIsDead(SmartEntity* troop);
    void OnTargetIsOutOfRange(SmartEntity* troop, bool forceRetarget);
    void FollowLockedTarget(SmartEntity* troop);

    // Where the line of fire of the troop being updated meets a shield.
    Ref<BoardCell> hitShieldCell;
};

}  // namespace kelvos
