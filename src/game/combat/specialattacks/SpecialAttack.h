#pragma once

#include "game/board/TeamType.h"
#include "game/combat/buffs/BuffVisualPriority.h"
#include "game/core/math/IntPosition.h"

namespace kelvos {

class Buff;
class BuffTypeVO;
class ShieldGeneratorComponent;
class SmartEntity;
class SpecialAttackTypeVO;
class SpecialAttackView;
class TrapComponent;

// One starship that was called in: a strike, a drop ship with troops, or a ship that drops an object.
class SpecialAttack final : public Object {
public:
    SpecialAttack(SpecialAttackTypeVO* type, kelvos::TeamType teamType, IntPosition boardPosition, bool playerDeployed);

    // A special attack's buffs have no events and no timers; they only change its damage.
    void AddAppliedBuff(BuffTypeVO* type, BuffVisualPriority priority);
    void ApplySpecialAttackBuffs(int32_t& value) const;
    int32_t FindSpecialAttackBuff(const std::string& buffId) const;
    void ClearAppliedBuffs() { SpecialAttackBuffs.clear(); }

    Ref<SpecialAttackTypeVO> VO;
    kelvos::TeamType TeamType;
    bool PlayerDeployed;
    int32_t TargetBoardX;
    int32_t TargetBoardZ;
    Vec3 TargetWorldPos;
    // The shield over the target when the ship was called, whichever side's it is.
    Ref<ShieldGeneratorComponent> TargetShield;
    std::vector<Ref<Buff>> SpecialAttackBuffs;
    // Its place in a formation, and its delay in milliseconds; both 0 for a single ship.
    uint32_t AttackerIndex = 0;
    uint32_t SpawnDelay = 0;

    // The troop that a drop ship unloads, and the troops once it has.
    std::string LinkedUnit;
    std::optional<std::vector<Ref<SmartEntity>>> DeployedTroops;
    // The trap that called it in, if one did.
    Ref<TrapComponent> Trap;

    // Empty before the ship is started and after it has flown off.
    Ref<SpecialAttackView> View;
};

}  // namespace kelvos
