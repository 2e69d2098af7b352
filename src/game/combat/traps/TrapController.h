#pragma once

#include "game/board/components/TrapComponent.h"
#include "game/core/EventId.h"
#include "game/core/IEventObserver.h"

namespace kelvos {

class BuildingTypeVO;
class CreatureTrapData;
class CurrentBattle;
class SmartEntity;
class SpecialAttack;
class TrapTypeVO;

// Springs traps and keeps their states. A trap calls in a special attack, drops a creature, or
// becomes a turret until it is killed or the battle ends.
class TrapController final : public Object, public virtual IEventObserver {
public:
    TrapController();

    void RegisterTraps(CurrentBattle* battle);
    void ExecuteTrap(TrapComponent* trap, int32_t boardX, int32_t boardZ);
    // `forceSet` goes through the change even to the same state, for a view that has just arrived.
    void SetTrapState(TrapComponent* trap, TrapState state, bool forceSet = false);
    void DestroyTrap(SmartEntity* entity);
    void SwapTrapToTurret(SmartEntity* entity);
    void SwapTurretToTrap(SmartEntity* entity);

    void OnTrapConstructionStarted(BuildingTypeVO* buildingType, const std::string& buildingId);
    // The uid of the creature in the defender's trap; empty when it holds none.
    std::string GetCreatureTrapLinkedUnit(const SmartEntity* entity) const;
    int32_t GetTrapDamageForUIDisplay(TrapTypeVO* trapType) const;

    EatResponse OnEvent(EventId id, const Cookie& cookie) override;

private:
    void LaunchSpecialAttack(TrapComponent* trap, int32_t boardX, int32_t boardZ);
    void ShowStrikeEffect(uint32_t id, const Cookie& trapEntity);
    void OnEntityKilled(SmartEntity* entity);
    void OnTroopsDropped(SpecialAttack* attack);
    void OnBattleEnd();

    std::vector<Ref<CreatureTrapData>> defenderCreatureTraps;
};

}  // namespace kelvos
