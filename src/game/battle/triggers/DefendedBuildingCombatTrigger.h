#pragma once

#include "game/battle/triggers/ICombatTrigger.h"
#include "game/core/math/IntPosition.h"

namespace kelvos {

class SmartEntity;
class TroopSpawnData;
class TroopTypeVO;

// A unit that a building has released; the cookie of DefenderTriggeredInBattle.
class DefenderTroopDeployedData final : public Object {
public:
    DefenderTroopDeployedData(SmartEntity* troopEntity, SmartEntity* ownerEntity);

    Ref<SmartEntity> TroopEntity;
    Ref<SmartEntity> OwnerEntity;
};

// A building that releases defending troops one after another, or a platform that wakes its champion.
class DefendedBuildingCombatTrigger final : public ICombatTrigger {
public:
    DefendedBuildingCombatTrigger(SmartEntity* building, CombatTriggerType type, bool troopsHurtable,
                                  TroopTypeVO* troop, int32_t troopCount, bool leashed, uint32_t stagger,
                                  uint32_t lastDitchDelaySeconds);

    void Trigger(SmartEntity* intruder) override;
    bool IsAlreadyTriggered() const override { return triggered; }
    void OnOwnerKilled() override;
    void Cancel() override;

    Ref<TroopTypeVO> Troop;
    int32_t TroopCount;
    bool Leashed;
    // Milliseconds between two troops, and before the first.
    uint32_t Stagger;
    uint32_t InitialDelay = 0;
    // Troops still inside when the building falls come out late, hurt and unleashed.
    bool TroopsHurtable;
    bool TroopsHurt = false;

private:
    void ActivateChampion();
    IntPosition DetermineSpawnPosition() const;
    void ScheduleRelease(uint32_t delay, TroopSpawnData* data);
    void OnSpawnTimer(uint32_t id, const Cookie& cookie);

    bool triggered = false;
    uint32_t releaseTimerId = 0;
};

}  // namespace kelvos
