/*
 * Prepares a battle and sets it going. InitializeCurrentBattle copies the given data into the
 * current battle, clears the tallies of the previous one and works out loot, forces and stakes;
 * StartBattle must follow it, and turns on conditions, timers, observers, systems and triggers
 * before it announces the start. The server hears of a mission through SendMissionStart, whose
 * answer brings the battle's id while the fight is already under way. If the fight ended before
 * that answer, HandleMissionStarted resumes the postponed end.
 */
#include "game/battle/BattleController.h"

#include "game/battle/BattleInitializationData.h"
#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/defense/RaidDefenseController.h"
#include "game/battle/pvp/BattleCommands.h"
#include "game/battle/pvp/PvpTarget.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/board/EntityController.h"
#include "game/board/SystemPriority.h"
#include "game/combat/conditions/VictoryConditionController.h"
#include "game/combat/specialattacks/SpecialAttackController.h"
#include "game/combat/systems/AreaTriggerSystem.h"
#include "game/combat/systems/AttackSystem.h"
#include "game/combat/systems/BattleSystem.h"
#include "game/combat/systems/TargetingSystems.h"
#include "game/combat/targeting/TargetingController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/entities/Game.h"
#include "game/core/entities/SystemBase.h"
#include "game/core/time/SimTimeEngine.h"
#include "game/core/time/TimerManager.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/player/inventory/CreatureTrapData.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BattleEndRequest.h"
#include "game/server/commands/MissionCommands.h"
#include "game/squadwar/SquadWarData.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/missions/BattleTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/camera/input/UserInputInhibitor.h"

namespace kelvos {

namespace {

// Adds to what is already there, so seeded units and the player's own share one count: 2 seeded
// and 5 in the inventory give 7. Even an empty inventory leaves a map behind, where before there
// may have been none.
void AddDeployablesFromInventory(BattleDeploymentData::Counts& deployables,
                                 const OrderedMap<std::string, Ref<InventoryEntry>>& inventory) {
    CountMap& counts = deployables ? *deployables : deployables.emplace();
    for (const auto& [uid, entry] : inventory) {
        counts[uid] += entry->Amount;
    }
}

// The map is keyed by creature, so two ready traps with the same creature yield one deployable:
// the first trap's special attack stays and the second is logged.
void AddDeployablesFromCreatureTraps(std::optional<BattleDeploymentData::CreatureMap>& deployables) {
    BattleDeploymentData::CreatureMap& creatures = deployables ? *deployables : deployables.emplace();
    for (const CreatureTrapData* trap : Service::CurrentPlayer->GetReadyCreatureTraps()) {
        if (creatures.contains(trap->ChampionUid)) {
            Service::Logger->ErrorFormat(
                "Creature already added as a deployable building:{0}, creature:{1}. specialAttack:{2}",
                trap->BuildingId, trap->ChampionUid, trap->SpecialAttackId);
        } else {
            creatures[trap->ChampionUid] = trap->SpecialAttackId;
        }
    }
}

}  // namespace

void BattleController::InitializeCurrentBattle(BattleInitializationData* data) {
    CurrentBattle* battle = currentBattle;
    // Cleared here as well as in StartBattle, so that a late callback of the previous battle
    // cannot pass the check in TryFinallyEnd while the new one is being prepared.
    BattleEndProcessing = false;
    battle->RecordID = data->RecordId;
    battle->Type = data->BattleType;
    battle->Attacker = data->Attacker;
    battle->Defender = data->Defender;
    battle->IsReplay = data->IsReplay;
    battle->AllowReplay = data->AllowReplay;
    battle->PlanetId = data->PlanetId;
    battle->MissionId = data->MissionUid;
    battle->TimeLeft = data->BattleLength;
    battle->BattleMusic = data->BattleMusic;
    battle->AmbientMusic = data->AmbientMusic;
    battle->VictoryConditions = data->VictoryConditions;
    battle->FailureCondition = data->FailureCondition;
    battle->DefenseEncounterProfile = data->DefenseEncounterProfile;
    battle->BattleScript = data->BattleScript;
    battle->DisabledBuildings = data->DisabledBuildings;
    // Without a record BattleUid is left as it was; the other fields come from the data in every
    // case.
    if (data->BattleVO) {
        battle->BattleUid = data->BattleVO->Uid();
    }
    // The type, the mission and the replay flag must be copied before this point, because the
    // side, startUntold and the steps below are derived from them.
    CurrentPlayerTeamType = battle->Type == BattleType::PveDefend ? TeamType::Defender : TeamType::Attacker;
    // A war's attack follows the scouting, which the server heard as the player left home.
    startUntold = StartCarriesLeftHome() && !IsSquadWarsBattle();

    ResetTallies();
    TakeLootFrom(data);
    TakeForcesFrom(data);
    ShowStakes(data);
    // A battle against a player gets its id before it begins. For a mission an empty id is normal
    // here, as HandleMissionStarted fills it in later.
    if (battle->Type == BattleType::Pvp && battle->RecordID.empty()) {
        Service::Logger->Error("No Battle Record ID () Set by InitializeCurrentBattle.");
    }
}

// The battle object carries over from one battle to the next, so whatever grows during a fight is
// emptied here. A kill, dead building or trap left in these lists would turn up in the next
// battle's report.
void BattleController::ResetTallies() {
    CurrentBattle* battle = currentBattle;
    battle->AttackerDeployedData = BattleDeploymentData::CreateEmpty();
    battle->DefenderDeployedData = BattleDeploymentData::CreateEmpty();
    battle->LootCreditsDiscarded = 0;
    battle->LootMaterialsDiscarded = 0;
    battle->LootContrabandDiscarded = 0;
    battle->Won = false;
    battle->Canceled = false;
    // StartBattle seeds the random numbers from this value, so the reset also fixes where their
    // sequence begins.
    battle->TimePassed = 0;
    battle->EndBattleServerTime = Service::ServerAPI->ServerTime();
    battle->FailedConditionUid.clear();
    battle->DeadBuildingKeys.clear();
    battle->DefendingUnitsKilled.clear();
    battle->AttackingUnitsKilled.clear();
    battle->DefenderGuildTroopsDestroyed.clear();
    battle->AttackerGuildTroopsDeployed.clear();
    battle->PlayerDeployedGuildTroops = false;
    battle->UnarmedTraps.clear();
    battle->CampaignPointsEarn = 0;
    battle->PvpMissionUid.clear();
    battle->NumVisitors.clear();
}

void BattleController::TakeLootFrom(const BattleInitializationData* data) {
    CurrentBattle* battle = currentBattle;
    battle->LootCreditsAvailable = data->LootCreditsAvailable;
    battle->LootMaterialsAvailable = data->LootMaterialsAvailable;
    battle->LootContrabandAvailable = data->LootContrabandAvailable;
    battle->BuildingLootCreditsMap = data->BuildingLootCreditsMap;
    battle->BuildingLootMaterialsMap = data->BuildingLootMaterialsMap;
    battle->BuildingLootContrabandMap = data->BuildingLootContrabandMap;
    // A replay shows the recorded result, so its loot is taken over as it stands. For other
    // battles UpdateCurrentBattleResult works these six figures out at the end.
    if (data->IsReplay) {
        battle->LootCreditsEarned = data->LootCreditsEarned;
        battle->LootMaterialsEarned = data->LootMaterialsEarned;
        battle->LootContrabandEarned = data->LootContrabandEarned;
        battle->LootCreditsDeducted = data->LootCreditsDeducted;
        battle->LootMaterialsDeducted = data->LootMaterialsDeducted;
        battle->LootContrabandDeducted = data->LootContrabandDeducted;
    }
}

void BattleController::TakeForcesFrom(const BattleInitializationData* data) {
    CurrentBattle* battle = currentBattle;
    battle->MultipleHeroDeploysAllowed = data->AllowMultipleHeroDeploys;
    battle->AttackerDeployableData = data->AttackerDeployableData;
    battle->DefenderDeployableData = data->DefenderDeployableData;
    // The copy must be taken before InitPlayerDeployables adds the player's inventory. Afterwards
    // the player's own units would pass for seeded ones, and ExpendPlayerDeployedUnits would take
    // too few from the player.
    battle->SeededPlayerDeployableData = BattleDeploymentData::Copy(GetPlayerDeployableData());
    // With an override the given forces are the whole army, and the player's inventory adds
    // nothing.
    if (!data->OverrideDeployables) {
        InitPlayerDeployables();
    }
    battle->AttackerGuildTroopsAvailable = data->AttackerGuildTroopsAvailable;
    battle->DefenderGuildTroopsAvailable = data->DefenderGuildTroopsAvailable;
    battle->DefenderChampionsAvailable = data->DefenderChampionsAvailable;
    battle->AttackerEquipment = data->AttackerEquipment;
    battle->DefenderEquipment = data->DefenderEquipment;
    battle->AttackerCreatureTraps = data->AttackerCreatureTraps;
    battle->DefenderCreatureTraps = data->DefenderCreatureTraps;
    if (IsSquadWarsBattle()) {
        battle->AttackerWarBuffs = data->AttackerWarBuffs;
        battle->DefenderWarBuffs = data->DefenderWarBuffs;
        // Without war data for the member, the victory points keep the value they had.
        if (data->MemberWarData) {
            battle->WarVictoryPointsAvailable = data->MemberWarData->VictoryPointsLeft;
        }
    }
}

void BattleController::ShowStakes(const BattleInitializationData* data) {
    HUD* hud = Service::UXController->HUD;
    const PvpTarget* target = data->PvpTarget;
    // With no player as target there is nothing to win or lose, so the HUD is set to zeros to
    // remove the figures of an earlier battle.
    if (!target) {
        hud->UpdateMedalsAvailable(0, 0);
        hud->UpdateTournamentRatingBattleDelta(0, 0, {});
        return;
    }
    hud->UpdateMedalsAvailable(target->PotentialMedalsToGain, target->PotentialMedalsToLose);
    hud->UpdateTournamentRatingBattleDelta(target->PotentialTournamentRatingDeltaWin,
                                           target->PotentialTournamentRatingDeltaLose, data->PlanetId);
    currentBattle->PotentialMedalsToGain = target->PotentialMedalsToGain;
    currentBattle->DefenderBaseScore = target->PlayerXp;
}

// Decides which parts of the inventory may be used. Special attacks are allowed in every type,
// while troops, champions and creatures are for attacking alone.
void BattleController::InitPlayerDeployables() {
    const CurrentPlayer* player = Service::CurrentPlayer;
    BattleDeploymentData* deployables = GetPlayerDeployableData();
    const bool attacking = currentBattle->Type != BattleType::PveDefend;
    if (attacking) {
        AddDeployablesFromInventory(deployables->TroopData, player->GetAllTroops());
        AddDeployablesFromInventory(deployables->ChampionData, player->GetAllChampions());
        AddDeployablesFromCreatureTraps(deployables->CreatureData);
    }
    const bool againstPlayers = currentBattle->Type == BattleType::Pvp || IsSquadWarsBattle();
    // Heroes are for battles against players, attacks in special operations and raid defenses. An
    // ordinary mission attack gets troops, champions, creatures and special attacks, but no heroes
    // from the inventory.
    if (againstPlayers || (attacking && currentBattle->IsSpecOps()) || currentBattle->IsRaidDefense()) {
        AddDeployablesFromInventory(deployables->HeroData, player->GetAllHeroes());
    }
    AddDeployablesFromInventory(deployables->SpecialAttackData, player->GetAllSpecialAttacks());
}

// Needs a battle that InitializeCurrentBattle has filled in. The flags, conditions and counters
// are set before timers and systems are added, so that the first callback finds the new battle's
// state.
void BattleController::StartBattle() {
    CurrentBattle* battle = currentBattle;
    // The seed is derived from the battle and not from the clock, so a replay that starts with the
    // same TimePassed draws the same numbers.
    Service::TargetingController->SeedRandomNumberGenerator(static_cast<int32_t>(battle->TimePassed));
    Service::VictoryConditionController->ActivateConditionSet(ToPointers(battle->VictoryConditions));
    if (battle->FailureCondition) {
        Service::VictoryConditionController->ActivateFailureCondition(battle->FailureCondition);
    }
    // These flags still hold the previous battle's end. If the answer and delay flags stayed true,
    // TryFinallyEnd would finish this battle as soon as EndBattle had run, without waiting for
    // either.
    waitingToSendBattleEndCommand = false;
    gotBattleEndResponse = false;
    completedBattleEndDelayTimer = false;
    BattleEndProcessing = false;
    BattleInProgress = true;

    UpdateDamagePercentage();
    Service::SpecialAttackController->Reset();
    troopsSpendDelta.clear();
    // The look before the battle, at the moment at which the server looks: the start of a mission or of a war's attack
    // carries the moment at which the player left home, and a battle against a player is begun now.
    if (const uint32_t leftHomeAt = Service::ISupportController->LeftHomeAt();
        StartCarriesLeftHome() && leftHomeAt != 0) {
        Service::ISupportController->SimulateCheckAllContractsAt(leftHomeAt);
    } else {
        Service::ISupportController->SimulateCheckAllContractsWithCurrentTime();
    }
    // Checks Defender as well, because SendPvpStart reads the defender's id without a check of its
    // own.
    if (!battle->IsReplay && battle->Defender && battle->Type == BattleType::Pvp) {
        SendPvpStart();
    }
    StartTimers();
    Service::UXController->HUD->ResetDamageStars();
    // A copy of its own, so that changes to the remaining units leave SeededPlayerDeployableData
    // whole; the end report still needs the original counts.
    seededRemaining = BattleDeploymentData::Copy(battle->SeededPlayerDeployableData);
    ObserveBattleEvents();
    AddBattleSystems();
    Service::CombatTriggerManager->Enable(true);
    // May set the battle's id at once or ask the server for it, so the fight can go on for a while
    // with an empty RecordID.
    SendStartForBattleType();
    defenderGuildTroopsDeployed.clear();
    Service::EventManager->SendEvent(battle->IsReplay ? EventId::BattleReplayStarted : EventId::BattleStarted);
    battle->DefenderHQLevel = GetHQLevelOfDefender();
}

void BattleController::StartTimers() {
    SimTimerManager* timers = Service::SimTimerManager;
    // With TimeLeft below 1 no countdown is created, and the battle has to end in some other way
    // than by CheckTimeLeft.
    if (currentBattle->TimeLeft >= 1) {
        battleTimer = timers->CreateSimTimer(BATTLE_TIMER_INTERVAL, true, Bind(this, &BattleController::CheckTimeLeft));
    }
    // The same condition guards the final spend call in EndBattle, so a battle that spends troops
    // step by step also sends what is left at its end.
    if (AllowTroopSpend()) {
        spendTroopTimer = timers->CreateSimTimer(SPEND_TIMER_INTERVAL, true,
                                                 Bind(this, &BattleController::CallDeployableSpendCommand));
    }
}

void BattleController::ObserveBattleEvents() {
    EventManager* events = Service::EventManager;
    events->RegisterObserver(this, EventId::BattleCancelRequested);
    // A kill is counted before any condition hears of it, and perhaps ends the battle.
    events->RegisterObserver(this, EventId::EntityKilled, EventPriority::Notification);
    events->RegisterObserver(this, EventId::LootEarnedUpdated);
    events->RegisterObserver(this, EventId::SquadTroopsDeployedByPlayer);
    if (!currentBattle->IsReplay) {
        events->RegisterObserver(this, EventId::DefenderTriggeredInBattle);
    }
}

// RemoveBattleSystems looks up these same five types. A system added here must be added there too,
// or it would stay in the simulation after the battle.
void BattleController::AddBattleSystems() {
    Game* game = Service::EntityController;
    game->AddSimSystem(New<TargetingSystem>(), SystemPriority::TARGETING, SystemSchedulingPatterns::TARGETING);
    game->AddSimSystem(New<HealerTargetingSystem>(), SystemPriority::HEALER_TARGETING,
                       SystemSchedulingPatterns::HEALER_TARGETING);
    game->AddSimSystem(New<AreaTriggerSystem>(), SystemPriority::AREA_TRIGGER, SystemSchedulingPatterns::AREA_TRIGGER);
    game->AddSimSystem(New<AttackSystem>(), SystemPriority::ATTACK, SystemSchedulingPatterns::ATTACK);
    game->AddSimSystem(New<BattleSystem>(), SystemPriority::BATTLE, SystemSchedulingPatterns::BATTLE);
    // Every battle must begin at the same point of the systems' patterns, or its replay would differ.
    game->RestartThreading();
}

// The caller must make sure that there is a defender. The event goes out before the request, so
// observers hear of the battle before the server is asked.
void BattleController::SendPvpStart() {
    Service::EventManager->SendEvent(EventId::PvpBattleStarting);
    auto* request = New<PvpBattleStartRequest>(currentBattle->Defender->PlayerId, GameUtils::GetCurrentCmsVersion(),
                                               currentBattle->PvpMissionUid);
    Service::ServerAPI->Sync(New<PvpBattleStartCommand>(request));
    Service::EventManager->SendEvent(EventId::EquipmentBuffShaderRemove, GameConstants::EQUIPMENT_SHADER_DELAY);
}

// Tells whether the start is dated to the moment at which the player left home. A mission
// qualifies by its id, so a local battle without one does not, and neither does a replay of any
// type.
bool BattleController::StartCarriesLeftHome() const {
    const CurrentBattle* battle = currentBattle;
    if (battle->IsReplay) {
        return false;
    }
    // A war's attack is begun after the scouting, which the player left home for.
    if (battle->Type == BattleType::PvpAttackSquadWar || battle->Type == BattleType::PveBuffBase) {
        return true;
    }
    return battle->Type != BattleType::Pvp && !battle->MissionId.empty();
}

void BattleController::SendStartForBattleType() {
    // From here on SyncAskedAnywhere sends its commands without the earlier moment, since the
    // start is being dealt with now.
    startUntold = false;
    // The server was told of the first three kinds before they began.
    if (currentBattle->Type == BattleType::Pvp || currentBattle->Type == BattleType::PvpAttackSquadWar) {
        SetupSquadBuildingTrigger();
    } else if (currentBattle->Type == BattleType::PveBuffBase) {
        return;
    } else if (currentBattle->MissionId.empty()) {
        // No server will name this battle, so it gets a fixed id. That keeps EndBattle from
        // waiting, and lets SendEndReport recognise a mission type that is not to be reported.
        currentBattle->RecordID = TEST_BATTLE_RECORD_ID;
    } else {
        SendMissionStart();
    }
}

void BattleController::SendMissionStart() {
    auto* mission = Service::StaticDataController->Get<CampaignMissionVO>(currentBattle->MissionId);
    if (mission->IsRaidDefense()) {
        // The raid's answer leads straight to HandleMissionStarted and passes by
        // OnPveMissionStarted, so tutorial access is neither opened nor closed on this route.
        Service::RaidDefenseController->SendRaidDefenseStart(mission,
                                                             Bind(this, &BattleController::HandleMissionStarted));
        return;
    }
    // Just a mission of the grind kind names the battle it was given; for the others the request
    // carries no battle uid.
    const std::optional<std::string> battleUid =
        mission->Grind() ? std::optional(currentBattle->BattleUid) : std::nullopt;
    auto* command = New<PveMissionStartCommand>(New<MissionIdRequest>(mission->Uid(), battleUid));
    command->AddSuccessCallback(Bind(this, &BattleController::OnPveMissionStarted));
    // Opened before the command is sent and closed in OnPveMissionStarted. Outside the tutorial
    // both calls leave the server setting alone.
    SetTutorialServerAccess(true);
    // Stamped with the moment at which the player left home, from which the game has handed nothing over.
    if (const uint32_t leftHomeAt = Service::ISupportController->LeftHomeAt(); leftHomeAt != 0) {
        Service::ServerAPI->Sync(command, leftHomeAt);
    } else {
        Service::ServerAPI->Sync(command);
    }
}

// For commands sent while a mission is prepared but its start is not yet told. If the player left
// home at 100 and it is now 130, the command is stamped 100, like the start that follows it; a
// stamp of 130 would put it after that start. With no battle controller, or nothing untold, it is
// sent plainly.
void BattleController::SyncAskedAnywhere(ICommand* command) {
    const BattleController* battles = Service::CombatController;
    if (const uint32_t leftHomeAt = battles && battles->startUntold ? Service::ISupportController->LeftHomeAt() : 0;
        leftHomeAt != 0) {
        Service::ServerAPI->Sync(command, leftHomeAt);
    } else {
        Service::ServerAPI->Sync(command);
    }
}

// Changes the server setting just while the tutorial is in progress. Calls come in pairs: true
// before a command is sent, false when its success arrives.
void BattleController::SetTutorialServerAccess(bool enabled) {
    if (Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        Service::ServerAPI->Enabled = enabled;
    }
}

void BattleController::OnPveMissionStarted(BattleIdResponse* response, const Cookie&) {
    // Must come before HandleMissionStarted, which may end the battle. The end report can open
    // access again, and closing it afterwards would undo that.
    SetTutorialServerAccess(false);
    HandleMissionStarted(response->BattleId);
}

// Stores the id that EndBattle checks for. In the usual case the battle is still being fought and
// nothing more happens.
void BattleController::HandleMissionStarted(const std::string& battleId) {
    currentBattle->RecordID = battleId;
    if (!waitingToSendBattleEndCommand) {
        return;
    }
    Service::Logger->Debug(Concat("Battle Record ID (", battleId, ") Set After Initial EndBattle"));
    // Undoes what WaitForBattleId did. Time has to run again before the end is retried, as the
    // delay timer set by EndBattleWithDelay runs on simulation time.
    Service::SimTimeEngine->ScaleTime(1);
    Service::UserInputInhibitor->AllowAll();
    // BattleInProgress is still true from the first attempt, and with an id in RecordID the method
    // now passes its opening check and runs in full.
    EndBattle();
}

}  // namespace kelvos
