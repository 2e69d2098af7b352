/*
 * Builds the record of a battle while it is being fought. StartRecord begins a new record,
 * subscribes to the battle's events and the frame rate, and takes down the seeds, conditions, loot
 * and both sides' forces. From then on OnEvent turns deployments, abilities and a cancel into
 * actions, which Record stamps with the battle time and appends. BattleEndProcessing leads to
 * RecordOutcome, which adds the result and announces it, and EndRecord drops the event
 * subscriptions. The finished record stays in place until EraseRecord replaces it.
 */
#include "game/battle/record/BattleRecordController.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleDeploymentData.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/defense/CombatEncounterController.h"
#include "game/battle/record/BattleActions.h"
#include "game/battle/record/BattleAttributes.h"
#include "game/battle/record/BattleRecord.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/TeamComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/board/components/TroopComponent.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/core/diagnostics/PerformanceMonitor.h"
#include "game/core/math/IntPosition.h"
#include "game/economy/rules/BattleRules.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/platform/BILoggingController.h"
#include "game/player/GameConstants.h"
#include "game/player/GamePlayer.h"
#include "game/player/values/CombatEncounter.h"
#include "game/staticdata/records/missions/ConditionVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopAbilityVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

// StartRecord and EndRecord both walk this list, so what is registered and what is unregistered
// stay in step. An event added here also needs a case in OnEvent, or it falls through to the
// default and is ignored.
constexpr std::array RECORDED_EVENTS = {EventId::TroopDeployed,
                                        EventId::SpecialAttackDeployed,
                                        EventId::CreatureDeployed,
                                        EventId::HeroDeployed,
                                        EventId::TroopAbilityActivate,
                                        EventId::ChampionDeployed,
                                        EventId::SquadTroopsDeployedByPlayer,
                                        EventId::BattleCanceled,
                                        EventId::BattleEndProcessing,
                                        EventId::EntityKilled};

// Starting value for the search for the lowest rate, far above real frame rates so that the first
// valid sample replaces it. It stays in the record if no sample counts.
constexpr float NO_FPS_SAMPLE = 9999.0f;

// The first second is always slow, and says nothing about the battle.
constexpr uint32_t FPS_WARM_UP_MILLIS = 1000;

// War buffs and equipment that are empty become absent, so their keys are left out of the JSON,
// and ParseStringList reads them back as absent.
BattleRecord::Uids UidsUnlessEmpty(const std::vector<std::string>& uids) {
    return uids.empty() ? std::nullopt : BattleRecord::Uids(uids);
}

}  // namespace

// Makes itself reachable through Service and creates a blank record, so that there is one to write
// to before the first StartRecord.
BattleRecordController::BattleRecordController() {
    Service::BattleRecordController = this;
    EraseRecord();
}

// Puts a new object in place instead of clearing the old one, which returns every member to its
// default.
void BattleRecordController::EraseRecord() {
    BattleRecord = New<kelvos::BattleRecord>();
}

// Milliseconds on the combat controller's clock, the time by which the playback schedules its
// actions.
uint32_t BattleRecordController::GetActionTime() const {
    return Service::CombatController->Now();
}

// Call it once the battle is set up but before its clock runs, since the length is taken from the
// time left. The record is replaced first because everything after it writes into the new one.
void BattleRecordController::StartRecord() {
    EraseRecord();
    for (const EventId id : RECORDED_EVENTS) {
        Service::EventManager->RegisterObserver(this, id);
    }
    // Must be set before samples can arrive. From the default of 0 no rate could count, as
    // OnPerformanceFPS wants one that is above zero and below the lowest so far.
    BattleRecord->LowestFPS = NO_FPS_SAMPLE;
    Service::PerformanceMonitor->RegisterFPSObserver(this);

    const BattleController* controller = Service::CombatController;
    BattleRecord->SimSeed = controller->SimSeed;
    BattleRecord->ViewTimePassedPreBattle = controller->ViewTimePassedPreBattle;
    BattleRecord->CombatEncounter = Service::CombatEncounterController->GetCurrentCombatEncounter();
    BattleRecord->CmsVersion = GameUtils::GetCurrentCmsVersion();
    BattleRecord->BattleVersion = kelvos::BattleRecord::BATTLE_VERSION;
    BattleRecord->BattleAttributes->AddDeviceInfo();
    RecordSetUp(controller->GetCurrentBattle());
    RecordForces(controller->GetCurrentBattle());
}

// Stores empty values where the battle has none, so that the JSON states them explicitly.
void BattleRecordController::RecordSetUp(const CurrentBattle* battle) {
    kelvos::BattleRecord* record = BattleRecord;
    record->RecordId = battle->RecordID;
    record->BattleType = battle->Type;
    record->PlanetId = battle->PlanetId;
    // Equals the full length only while no battle time has passed.
    record->BattleLength = battle->TimeLeft;
    record->DefenseEncounterProfile = battle->DefenseEncounterProfile;
    record->DisabledBuildings =
        battle->DisabledBuildings ? KeysOf(*battle->DisabledBuildings) : std::vector<std::string>();
    // Engaged even if no condition follows: the key is then written with an empty list, and
    // ReadSetUp does not fall back on the default conditions.
    record->victoryConditionsUids.emplace();
    for (const ConditionVO* condition : battle->VictoryConditions) {
        record->victoryConditionsUids->push_back(condition->Uid());
    }
    // No failure condition is stored as an empty uid, which IsPlayable lets pass.
    record->failureConditionUid = battle->FailureCondition ? battle->FailureCondition->Uid() : std::string();

    record->LootCreditsAvailable = battle->LootCreditsAvailable;
    record->LootMaterialsAvailable = battle->LootMaterialsAvailable;
    record->LootContrabandAvailable = battle->LootContrabandAvailable;
    record->BuildingLootCreditsMap = battle->BuildingLootCreditsMap;
    record->BuildingLootMaterialsMap = battle->BuildingLootMaterialsMap;
    record->BuildingLootContrabandMap = battle->BuildingLootContrabandMap;
}

// The deployment data of both sides is copied, so that the record holds what each had at the
// start, whatever is used up later.
void BattleRecordController::RecordForces(const CurrentBattle* battle) {
    kelvos::BattleRecord* record = BattleRecord;
    record->AttackerDeploymentData = BattleDeploymentData::Copy(battle->AttackerDeployableData);
    record->AttackerGuildTroops = battle->AttackerGuildTroopsAvailable;
    record->AttackerWarBuffs = UidsUnlessEmpty(battle->AttackerWarBuffs);
    record->AttackerEquipment = UidsUnlessEmpty(battle->AttackerEquipment);
    record->AttackerCreatureTraps = battle->AttackerCreatureTraps;

    record->DefenderDeploymentData = BattleDeploymentData::Copy(battle->DefenderDeployableData);
    record->DefenderGuildTroops = battle->DefenderGuildTroopsAvailable;
    record->DefenderChampions = battle->DefenderChampionsAvailable;
    record->DefenderWarBuffs = UidsUnlessEmpty(battle->DefenderWarBuffs);
    record->DefenderEquipment = UidsUnlessEmpty(battle->DefenderEquipment);
    record->DefenderCreatureTraps = battle->DefenderCreatureTraps;
}

// The frame rate observer is not dropped here but in RecordOutcome. The record itself is not
// touched and can still be read afterwards.
void BattleRecordController::EndRecord() {
    for (const EventId id : RECORDED_EVENTS) {
        Service::EventManager->UnregisterObserver(this, id);
    }
}

// Each case expects its own type of cookie: an entity for units and abilities, a SpecialAttack for
// special attacks and creatures, a position for squad troops. The answer is NotEaten in every
// case, so recording does not keep an event from other observers.
EatResponse BattleRecordController::OnEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::TroopDeployed:
            RecordUnit(New<TroopPlacedAction>(), cookie.As<SmartEntity>());
            break;
        case EventId::HeroDeployed:
            RecordUnit(New<HeroDeployedAction>(), cookie.As<SmartEntity>());
            break;
        case EventId::ChampionDeployed:
            RecordUnit(New<ChampionDeployedAction>(), cookie.As<SmartEntity>());
            break;
        case EventId::SpecialAttackDeployed: {
            auto* action = New<SpecialAttackDeployedAction>();
            action->SpecialAttackId = cookie.As<SpecialAttack>()->VO->Uid();
            RecordSpecialAttack(action, cookie.As<SpecialAttack>());
            break;
        }
        case EventId::CreatureDeployed: {
            auto* action = New<CreatureDeployedAction>();
            // A creature arrives as a special attack with a linked unit, and the action keeps the
            // uids of both.
            action->CreatureId = cookie.As<SpecialAttack>()->LinkedUnit;
            action->SpecialAttackId = cookie.As<SpecialAttack>()->VO->Uid();
            RecordSpecialAttack(action, cookie.As<SpecialAttack>());
            break;
        }
        case EventId::SquadTroopsDeployedByPlayer: {
            auto* action = New<SquadTroopPlacedAction>();
            action->BoardX = cookie.As<IntPosition>().x;
            action->BoardZ = cookie.As<IntPosition>().z;
            Record(action);
            break;
        }
        case EventId::TroopAbilityActivate:
            RecordAbility(cookie.As<SmartEntity>());
            break;
        case EventId::BattleCanceled:
            Record(New<BattleCanceledAction>());
            break;
        case EventId::EntityKilled:
            // Deaths go to the attributes and not among the actions: they follow from the
            // simulation, and the playback has nothing to carry out for them.
            BattleRecord->BattleAttributes->AddToDeathLog(cookie.TryAs<SmartEntity>(), GetActionTime());
            break;
        case EventId::BattleEndProcessing:
            RecordOutcome();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

// Fill in the action before calling this. As the time is read at the moment of appending, actions
// stand in the order in which they were made.
void BattleRecordController::Record(IBattleAction* action) {
    action->Time = GetActionTime();
    BattleRecord->Add(action);
}

// A cookie without an entity, or an entity without a troop or transform component, is left out of
// the record. The position is the unit's centre on the grid.
void BattleRecordController::RecordUnit(UnitPlacedAction* action, const SmartEntity* unit) {
    if (!unit || !unit->TroopComp || !unit->TransformComp) {
        return;
    }
    action->TroopUid = unit->TroopComp->TroopType->Uid();
    action->BoardX = unit->TransformComp->CenterGridX();
    action->BoardZ = unit->TransformComp->CenterGridZ();
    action->TeamType = unit->TeamComp->TeamType;
    Record(action);
}

// Takes the point aimed at. The caller has already set the uids, which differ between the two
// kinds of action.
void BattleRecordController::RecordSpecialAttack(PlacementAction* action, const SpecialAttack* attack) {
    action->BoardX = attack->TargetBoardX;
    action->BoardZ = attack->TargetBoardZ;
    action->TeamType = attack->TeamType;
    Record(action);
}

// Abilities that go off automatically are no input of the player's and are not recorded. The hero
// is identified by its troop type, not by its entity.
void BattleRecordController::RecordAbility(const SmartEntity* hero) {
    const TroopAbilityVO* ability = hero->TroopComp->AbilityVO;
    if (ability && !ability->Auto()) {
        auto* action = New<HeroAbilityAction>();
        action->TroopUid = hero->TroopComp->TroopType->Uid();
        Record(action);
    }
}

void BattleRecordController::RecordOutcome() {
    Service::PerformanceMonitor->UnregisterFPSObserver(this);
    // Shots still in the air may kill after this, but how many of them land before the record is
    // sent depends on the network.
    Service::EventManager->UnregisterObserver(this, EventId::EntityKilled);
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // The outcome has to be in the record before BattleEndRecorded is sent, so that its observers
    // find it there.
    BattleRecord->BattleAttributes->TakeOutcomeOf(battle);
    Service::EventManager->SendEvent(EventId::BattleEndRecorded);

    // A battle without a valid sample still has 9999 here and is not reported under any threshold
    // up to that value.
    if (BattleRecord->LowestFPS < static_cast<float>(GameConstants::FPS_THRESHOLD)) {
        Service::BILoggingController->TrackLowFPS(Concat("battle: ", BattleRecord->RecordId, "|",
                                                         GameUtils::GetWorldOwner()->CurrentXPAmount(), "|",
                                                         battle->DefenderBaseScore));
    }
}

// With samples of 30 at 1500 ms, 22 at 4000 and 22 again at 9000, the record keeps 22 and 4000,
// since an equal rate does not replace the earlier one. A rate of zero is ignored, and so is a
// sample at exactly 1000 ms.
void BattleRecordController::OnPerformanceFPS(float fps) {
    if (fps > 0.0f && fps < BattleRecord->LowestFPS && GetActionTime() > FPS_WARM_UP_MILLIS) {
        BattleRecord->LowestFPS = fps;
        BattleRecord->LowestFPSTime = static_cast<int32_t>(GetActionTime());
    }
}

}  // namespace kelvos
