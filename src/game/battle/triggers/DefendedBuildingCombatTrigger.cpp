/*
 * Turns one trigger into a timed release of defenders from a building, or into the activation of a
 * champion. Trigger fixes the troop's kind, place, mode and number in a TroopSpawnData and starts
 * a simulation timer; each run of OnSpawnTimer spawns one troop, starts the timer for the next and
 * reports the arrival by event. OnOwnerKilled alters the settings that these steps read and fires
 * the trigger if it hasn't fired yet, while Cancel stops the pending timer.
 */
#include "game/battle/triggers/DefendedBuildingCombatTrigger.h"

#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/BuildingPartComponents.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/ShooterComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/grid/BoardCell.h"
#include "game/combat/attack/AttackFSM.h"
#include "game/combat/damage/HealthController.h"
#include "game/combat/damage/HealthFragment.h"
#include "game/combat/targeting/DamageableComponent.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/time/TimerManager.h"
#include "game/player/GameConstants.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

DefenderTroopDeployedData::DefenderTroopDeployedData(SmartEntity* troopEntity, SmartEntity* ownerEntity)
    : TroopEntity(troopEntity), OwnerEntity(ownerEntity) {}

// Takes the last-ditch time in seconds, while the base class keeps milliseconds: 90 becomes 90000.
DefendedBuildingCombatTrigger::DefendedBuildingCombatTrigger(SmartEntity* building, CombatTriggerType type,
                                                             bool troopsHurtable, TroopTypeVO* troop,
                                                             int32_t troopCount, bool leashed, uint32_t stagger,
                                                             uint32_t lastDitchDelaySeconds)
    : ICombatTrigger(building, type, lastDitchDelaySeconds * 1000),
      Troop(troop),
      TroopCount(troopCount),
      Leashed(leashed),
      Stagger(stagger),
      TroopsHurtable(troopsHurtable) {}

void DefendedBuildingCombatTrigger::Trigger(SmartEntity* intruder) {
    if (IgnoresIntruder(intruder)) {
        return;
    }
    triggered = true;
    if (Troop->Type() == TroopType::Champion) {
        ActivateChampion();
        return;
    }
    const TroopSpawnMode mode = Leashed ? TroopSpawnMode::LeashedToBuilding : TroopSpawnMode::Unleashed;
    ScheduleRelease(InitialDelay, New<TroopSpawnData>(Troop, DetermineSpawnPosition(), mode, TroopCount));
}

// The type must change first: DetermineSpawnPosition reads it and then picks the building's
// centre. A release already running keeps the place and mode stored in its TroopSpawnData, but
// OnSpawnTimer reads TroopsHurt afresh, so its remaining troops come out hurt.
void DefendedBuildingCombatTrigger::OnOwnerKilled() {
    Type = CombatTriggerType::Death;
    if (TroopsHurtable) {
        InitialDelay = static_cast<uint32_t>(GameConstants::SPAWN_DELAY);
        TroopsHurt = true;
        Leashed = false;
    }
    if (!triggered) {
        Trigger(nullptr);
    }
}

void DefendedBuildingCombatTrigger::Cancel() {
    Service::SimTimerManager->EnsureTimerKilled(releaseTimerId);
}

void DefendedBuildingCombatTrigger::ActivateChampion() {
    const SmartEntity* champion =
        Owner->ChampionPlatformComp ? Owner->ChampionPlatformComp->DefensiveChampion.Get() : nullptr;
    if (champion && champion->ShooterComp) {
        champion->ShooterComp->AttackFSM->Activate();
    }
}

// The order of the cases matters: death comes before the leash, so even leashed troops start at
// the centre of a fallen building. Without a transform or a spot to stand on, the result is a
// default IntPosition.
IntPosition DefendedBuildingCombatTrigger::DetermineSpawnPosition() const {
    const TransformComponent* transform = Owner->TransformComp;
    if (!transform) {
        return {};
    }
    if (Type == CombatTriggerType::Death) {
        return {transform->CenterGridX(), transform->CenterGridZ()};
    }
    if (Leashed) {
        return {transform->X, transform->Z};
    }
    BoardCell* pathCell = nullptr;
    const BoardCell* spot =
        Owner->DamageableComp ? Owner->DamageableComp->FindASafeSpawnSpot(Troop->SizeX(), pathCell) : nullptr;
    return spot ? IntPosition{spot->X, spot->Z} : IntPosition{};
}

void DefendedBuildingCombatTrigger::ScheduleRelease(uint32_t delay, TroopSpawnData* data) {
    releaseTimerId = Service::SimTimerManager->CreateSimTimer(
        delay, false, Bind(this, &DefendedBuildingCombatTrigger::OnSpawnTimer), data);
}

void DefendedBuildingCombatTrigger::OnSpawnTimer(uint32_t, const Cookie& cookie) {
    releaseTimerId = 0;
    auto* data = cookie.As<TroopSpawnData>();
    SmartEntity* troop = Service::TroopController->SpawnTroop(data->TroopType, TeamType::Defender, data->BoardPosition,
                                                              data->SpawnMode, true, true);
    if (!troop) {
        return;
    }
    // The next timer starts only after a successful spawn, so a failed one ends the release. An
    // amount of 3 goes to 2, 1 and 0, which gives three troops with two waits of Stagger between
    // them.
    if (--data->Amount > 0) {
        ScheduleRelease(Stagger, data);
    }
    if (TroopsHurt) {
        // The damage is the share of health the troop has to lose. At 67 percent and a maximum of
        // 50, 33 * 50 / 100 gives 16, as the fraction is dropped.
        const int32_t damage = (100 - GameConstants::SPAWN_HEALTH_PERCENT) * troop->HealthComp->MaxHealth / 100;
        Service::HealthController->ApplyHealthFragment(troop->HealthComp,
                                                       HealthFragment(nullptr, HealthType::Damaging, damage), true);
    }
    Service::EventManager->SendEvent(EventId::DefenderTriggeredInBattle, New<DefenderTroopDeployedData>(troop, Owner));
}

}  // namespace kelvos
