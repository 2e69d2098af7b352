/*
 * Replays a recorded battle by running the simulation again and feeding it the recorded actions at
 * their times. InitPlayback sets up the battle, StartPlayback starts it and puts the actions on
 * timers, and EndPlayback stops the timers and logs a verdict. Meanwhile OnEvent collects deaths
 * and the outcome in PlaybackBattleAttr, to be compared with RecordBattleAttr from the record. The
 * Replay functions turn one action into calls on the game's controllers. InitPlayback has to come
 * first, since StartPlayback reads the record it stores.
 */
#include "game/battle/record/BattlePlaybackController.h"

#include "game/battle/BattleController.h"
#include "game/battle/BattleInitializationData.h"
#include "game/battle/CountMap.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/battle/record/BattleActions.h"
#include "game/battle/record/BattleAttributes.h"
#include "game/battle/record/BattleRecord.h"
#include "game/battle/record/BattleRecordController.h"
#include "game/board/EntityController.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/combat/troops/SquadTroopAttackController.h"
#include "game/combat/troops/TroopAbilityController.h"
#include "game/combat/troops/TroopController.h"
#include "game/combat/troops/TroopSpawnData.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/rules/Units.h"
#include "game/platform/BILoggingController.h"
#include "game/player/BattleEntry.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/world/MapDataLoaders.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Serializer.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/battle/ProjectileViewManager.h"
#include "game/views/fx/effects/FXManager.h"
#include "game/views/world/EntityRenderController.h"

namespace kelvos {

namespace {

// Each of these answers false for an action that cannot be carried out. A record comes from another
// player's client, so nothing in it can be relied on.

bool ReplayTroop(const TroopPlacedAction* action, TroopTypeVO* type) {
    // A defender's troop is tied to a building, while any other roams free. ReplayUnit has already
    // turned away an Undefined team.
    const TroopSpawnMode mode =
        action->TeamType == TeamType::Defender ? TroopSpawnMode::LeashedToBuilding : TroopSpawnMode::Unleashed;
    const bool spawned =
        Service::TroopController->SpawnTroop(type, action->TeamType, action->BoardPosition(), mode, true) != nullptr;
    // Reported even when the spawn gave null, so the result is kept in `spawned` first. ReplayHero
    // differs: it returns before reporting.
    Service::CombatController->OnTroopDeployed(type->Uid(), action->TeamType, action->BoardPosition());
    return spawned;
}

bool ReplayHero(const HeroDeployedAction* action, TroopTypeVO* type) {
    SmartEntity* hero = Service::TroopController->SpawnHero(type, action->TeamType, action->BoardPosition());
    if (!hero) {
        return false;
    }
    Service::EventManager->SendEvent(EventId::AddDecalToTroop, hero);
    Service::CombatController->OnHeroDeployed(type->Uid(), action->TeamType, action->BoardPosition());
    return true;
}

bool ReplayChampion(const UnitPlacedAction* action, TroopTypeVO* type) {
    const bool spawned =
        Service::TroopController->SpawnChampion(type, action->TeamType, action->BoardPosition()) != nullptr;
    Service::CombatController->OnChampionDeployed(type->Uid(), action->TeamType, action->BoardPosition());
    return spawned;
}

bool ReplayUnit(UnitPlacedAction* action) {
    // The uid comes from the record and may name no known troop, so the lookup is the optional one
    // and its null is handled here.
    auto* type = Service::StaticDataController->GetOptional<TroopTypeVO>(action->TroopUid);
    if (!type || action->TeamType == TeamType::Undefined) {
        return false;
    }
    if (const auto* troop = Cast<TroopPlacedAction>(action)) {
        return ReplayTroop(troop, type);
    }
    if (const auto* hero = Cast<HeroDeployedAction>(action)) {
        return ReplayHero(hero, type);
    }
    // Reached by whatever is neither troop nor hero. A new subclass of UnitPlacedAction needs its
    // own test above, or it will spawn as a champion.
    return ReplayChampion(action, type);
}

SpecialAttack* CallShip(const PlacementAction* action, SpecialAttackTypeVO* type) {
    return Service::SpecialAttackController->DeploySpecialAttack(type, action->TeamType,
                                                                 Units::BoardToWorldVec(action->BoardPosition()));
}

bool ReplaySpecialAttack(const SpecialAttackDeployedAction* action) {
    auto* type = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(action->SpecialAttackId);
    // A type that carries a creature is refused, because this action has no creature id to link.
    // ReplayCreature handles those.
    if (!type || type->IsLinkedUnitCreature()) {
        return false;
    }
    const bool called = CallShip(action, type) != nullptr;
    Service::CombatController->OnSpecialAttackDeployed(type->Uid(), action->TeamType, action->BoardPosition());
    return called;
}

bool ReplayCreature(const CreatureDeployedAction* action) {
    auto* type = Service::StaticDataController->GetOptional<SpecialAttackTypeVO>(action->SpecialAttackId);
    // Both ids are checked before the ship is called, so an unknown creature does not leave an
    // empty drop in the battle.
    if (!type || !Service::StaticDataController->GetOptional<TroopTypeVO>(action->CreatureId)) {
        return false;
    }
    SpecialAttack* attack = CallShip(action, type);
    if (!attack) {
        return false;
    }
    // CallShip knows nothing of the creature, so it is linked to the attack afterwards.
    attack->LinkedUnit = action->CreatureId;
    Service::CombatController->OnCreatureDeployed(action->CreatureId, type->Uid(), action->TeamType,
                                                  action->BoardPosition());
    return true;
}

bool ReplaySquad(const SquadTroopPlacedAction* action) {
    // Far more than a squad center holds.
    constexpr int32_t MAX_SQUAD_TROOPS_OF_A_KIND = 1000;
    // The action holds only a cell; which troops come, and how many, is taken from the current
    // battle.
    const SharedCounts& troops = Service::CombatController->GetCurrentBattle()->AttackerGuildTroopsAvailable;
    const auto isPlausible = [](const auto& entry) {
        return entry.second <= MAX_SQUAD_TROOPS_OF_A_KIND &&
               Service::StaticDataController->GetOptional<TroopTypeVO>(entry.first);
    };
    // One bad entry refuses the whole squad: with 5 of one kind and 1001 of another, nothing is
    // deployed. A count of exactly 1000 still passes.
    if (!troops || !std::ranges::all_of(*troops, isPlausible)) {
        return false;
    }
    Service::SquadTroopAttackController->DeploySquadTroops(action->BoardPosition(), *troops);
    return true;
}

bool ReplayAction(IBattleAction* action) {
    // Tested by base class, so this one branch takes troops, heroes and champions; ReplayUnit
    // sorts them out.
    if (auto* unit = Cast<UnitPlacedAction>(action)) {
        return ReplayUnit(unit);
    }
    if (const auto* specialAttack = Cast<SpecialAttackDeployedAction>(action)) {
        return ReplaySpecialAttack(specialAttack);
    }
    if (const auto* creature = Cast<CreatureDeployedAction>(action)) {
        return ReplayCreature(creature);
    }
    if (const auto* squad = Cast<SquadTroopPlacedAction>(action)) {
        return ReplaySquad(squad);
    }
    if (const auto* ability = Cast<HeroAbilityAction>(action)) {
        // Abilities and cancelling give no result to check, so both count as carried out.
        Service::TroopAbilityController->ActivateHeroAbility(ability->TroopUid);
    } else if (Cast<BattleCanceledAction>(action)) {
        Service::CombatController->CancelBattle();
    }
    return true;
}

void LogSkippedAction(const IBattleAction* action) {
    Service::Logger->Warn(Concat("Skipped a replay action that cannot be carried out: ", Serializer::Write(*action)));
}

// The order of the values must match the heading that LogVerdict prints above them. Deaths appear
// as a count only and TimeLeft is left out, so two differing outcomes can give the same summary.
std::string SummarizeOutcome(const BattleAttributes* outcome) {
    return Format("{0}, {1}, {2}, {3}, {4}, {5}", outcome->DamagePercentage, outcome->LootCreditsEarned,
                  outcome->LootMaterialsEarned, outcome->LootContrabandEarned, outcome->DeathLogCount(),
                  outcome->BattleEndedAt);
}

}  // namespace

BattlePlaybackController::BattlePlaybackController() {
    Service::BattlePlaybackController = this;
    // Stays registered between replays, since this event is what asks for one. The two battle
    // events are registered only for the length of a playback.
    Service::EventManager->RegisterObserver(this, EventId::BattleReplayRequested);
}

void BattlePlaybackController::InitPlayback(BattleRecord* battleRecord, BattleEntry* battleEntry) {
    CurrentBattleRecord = battleRecord;
    CurrentBattleEntry = battleEntry;
    // Stays null until StartPlayback, which is how EndPlayback knows that nothing was played and
    // there is no verdict to log.
    PlaybackBattleAttr = nullptr;
    Service::CombatController->InitializeCurrentBattle(
        BattleInitializationData::CreateFromReplay(battleRecord, battleEntry));
}

void BattlePlaybackController::StartPlayback() {
    SetDefaultPlaybackScale();
    Service::UXController->HUD->UpdateCurrentReplaySpeedUI();
    Service::UXController->HUD->ShowReplayTimer();
    Service::CombatController->PrepareWorldForBattle();
    Service::EventManager->SendEvent(EventId::EquipmentBuffShaderRemove, GameConstants::EQUIPMENT_SHADER_DELAY_REPLAY);
    Service::CombatController->StartBattle();

    Service::EventManager->RegisterObserver(this, EventId::EntityKilled);
    Service::EventManager->RegisterObserver(this, EventId::BattleEndProcessing);
    // OnEvent writes to this object without a null check, so it has to exist before the simulation
    // reports a death or the end of the battle.
    PlaybackBattleAttr = New<BattleAttributes>();
    RecordBattleAttr = CurrentBattleRecord->BattleAttributes;
    for (IBattleAction* action : CurrentBattleRecord->BattleActions) {
        // Only sets a timer, so no action is carried out inside this loop.
        ScheduleAction(action);
    }
}

void BattlePlaybackController::ScheduleAction(IBattleAction* action) {
    // Keeps the delay below in range: the largest time let through is MAX_DELAY_MILLIS - 1, which
    // gives exactly MAX_DELAY_MILLIS, and adding 1 cannot overflow.
    if (action->Time >= TimerManager::MAX_DELAY_MILLIS) {
        LogSkippedAction(action);
        return;
    }
    // An action at time 0 gets a delay of 1 and one at 1500 a delay of 1501. The action travels as
    // the timer's cookie, and the id is kept so that EndPlayback can stop the timer.
    timers.push_back(Service::SimTimerManager->CreateSimTimer(
        action->Time + 1, false, Bind(this, &BattlePlaybackController::OnActionTimer), action));
}

void BattlePlaybackController::OnActionTimer(uint32_t id, const Cookie& cookie) {
    // The timer has fired and will not repeat. Its id goes first, so that the list is already
    // right if the action below leads to the end of playback.
    std::erase(timers, id);
    auto* action = cookie.As<IBattleAction>();
    // An action that falls due after the battle has ended is passed over without a log line; only
    // one that fails during the battle is logged.
    if (Service::CombatController->BattleInProgress && !ReplayAction(action)) {
        LogSkippedAction(action);
    }
}

void BattlePlaybackController::EndPlayback() {
    SetDefaultPlaybackScale();
    // The exchange empties the member before the loop, which then walks its own list and cannot be
    // upset by a change to `timers`.
    for (const uint32_t timer : std::exchange(timers, {})) {
        Service::SimTimerManager->KillSimTimer(timer);
    }
    // Passes on the scale set at the top, so the game does not stay paused or sped up after the
    // replay.
    ScalePlaybackTime();
    Service::EventManager->UnregisterObserver(this, EventId::BattleEndProcessing);
    // OnEvent has already done this if the battle reached its end; it matters when the replay is
    // left earlier.
    Service::EventManager->UnregisterObserver(this, EventId::EntityKilled);
    Service::EventManager->SendEvent(EventId::BattleReplayEnded);
    if (PlaybackBattleAttr) {
        LogVerdict();
    }
}

void BattlePlaybackController::LogVerdict() const {
    Logger* logger = Service::Logger;
    // Equals also looks at TimeLeft and at each death, which the summaries do not show. The full
    // JSON logged at the end is where such a difference can be found.
    if (BattleAttributes::Equals(PlaybackBattleAttr, RecordBattleAttr)) {
        logger->Debug("Verified: Playback and Record matched.");
    } else {
        logger->Debug(
            "PLAYBACK_MISMATCH!!! DamagePercentage, CreditsEarned, MaterialsEarned, ContrabandEarned, DeathLogCount, "
            "BattleEndedAt");
        logger->Debug(Concat("PLAYBACK_MISMATCH!!! We got: ", SummarizeOutcome(PlaybackBattleAttr)));
        logger->Debug(Concat("PLAYBACK_MISMATCH!!! We expect: ", SummarizeOutcome(RecordBattleAttr)));
    }
    logger->Debug(Concat("playbackBattleAttr: ", Serializer::Write(*PlaybackBattleAttr)));
    logger->Debug(Concat("recordBattleAttr: ", Serializer::Write(*RecordBattleAttr)));
}

// Drops the record and the entry but leaves both sets of attributes as they are.
void BattlePlaybackController::DiscardLastReplay() {
    CurrentBattleRecord = nullptr;
    CurrentBattleEntry = nullptr;
}

void BattlePlaybackController::FastForward() {
    // Goes up by one and wraps from the maximum to 1. With a maximum of 4 the speeds run 1, 2, 3,
    // 4, 1. From a pause, 0 becomes 1, so this also resumes.
    CurrentPlaybackScale = CurrentPlaybackScale % MAX_PLAYBACK_SCALE + 1;
    ScalePlaybackTime();
}

void BattlePlaybackController::Pause() {
    // Resuming returns to the default speed, not to the one before the pause: a replay paused at 3
    // comes back at DEFAULT_PLAYBACK_SCALE.
    CurrentPlaybackScale = CurrentPlaybackScale == 0 ? DEFAULT_PLAYBACK_SCALE : 0;
    ScalePlaybackTime();
}

// Has to follow a change of CurrentPlaybackScale for it to take effect. The simulation and the
// views are told separately, and one left out would run at a different speed from the rest.
void BattlePlaybackController::ScalePlaybackTime() {
    Service::SimTimeEngine->ScaleTime(CurrentPlaybackScale);
    const auto speed = static_cast<float>(CurrentPlaybackScale);
    Service::SpecialAttackController->SetSpeed(speed);
    Service::FXManager->SetSpeed(speed);
    Service::EntityRenderController->SetSpeed(speed);
    Service::EntityController->SetSpeed(speed);
    Service::ProjectileViewManager->SetSpeed(speed);
}

EatResponse BattlePlaybackController::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::BattleReplayRequested) {
        OnReplayRequested();
    } else if (id == EventId::EntityKilled) {
        // A cookie that is no SmartEntity gives null, which is logged as an unknown death.
        PlaybackBattleAttr->AddToDeathLog(cookie.TryAs<SmartEntity>(), Service::CombatController->Now());
    } else {
        // The recorder closes its death log at the same moment.
        Service::EventManager->UnregisterObserver(this, EventId::EntityKilled);
        // Taken now, while the battle's end is being processed, so the figures are those of the
        // finished battle.
        PlaybackBattleAttr->TakeOutcomeOf(Service::CombatController->GetCurrentBattle());
        PlaybackBattleAttr->AddDeviceInfo();
    }
    return EatResponse::NotEaten;
}

void BattlePlaybackController::OnReplayRequested() {
    const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
    // A battle that was itself a replay is asked for again by its id. One just fought is still
    // held by the recorder and can be played from there.
    if (battle->IsReplay) {
        Service::PvpManager->ReplayBattle(battle->RecordID, battle->Defender, {});
    } else {
        ReplayLastBattleOrReplay();
    }
}

void BattlePlaybackController::ReplayLastBattleOrReplay() {
    BattleRecord* record = Service::BattleRecordController->BattleRecord;
    // A copy, because playback sets up a new current battle and the entry has to keep describing
    // the one that was fought.
    BattleEntry* entry = Service::CombatController->GetCurrentBattle()->Clone();
    // The loader gets the same entry and record as the playback state, so the base that is loaded
    // belongs to the battle being replayed.
    ReplayMapDataLoader* loader = Service::ReplayMapDataLoader->InitializeFromData(entry, record);
    BattlePlaybackState::GoToBattlePlaybackState(record, entry, loader);
    LogReplayViewed(entry->RecordID, entry->DefenderID(), entry->SharerPlayerId);
}

void BattlePlaybackController::LogReplayViewed(const std::string& battleId, const std::string& defenderPlayerId,
                                               const std::string& sharerPlayerId) {
    const std::string& playerId = Service::CurrentPlayer->PlayerId;
    // The owner is the player whose side the replay shows. If a sharer was the defender, it is
    // logged as a shared defense; with no sharer and another player defending, as a personal
    // attack.
    const std::string& ownerId = sharerPlayerId.empty() ? playerId : sharerPlayerId;
    Service::BILoggingController->TrackGameAction("watch_replay", defenderPlayerId == ownerId ? "defense" : "attack",
                                                  ownerId == playerId ? "personal" : "shared", battleId, 1);
}

}  // namespace kelvos
