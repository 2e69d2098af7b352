/*
 * Settles what a finished battle cost the player and reports it to the server. OnBattleEndRecorded
 * first corrects the deployed counts for survivors, then takes the spent units from the player,
 * lists the sprung traps, builds the report from these figures and sends it by a route that
 * depends on the battle's type. The order matters, since each step reads counts or lists that an
 * earlier one changed. The answer, or the lack of need for one, sets gotBattleEndResponse, which
 * TryFinallyEnd waits for.
 */
#include "game/battle/BattleController.h"

#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/defense/RaidDefenseController.h"
#include "game/battle/pvp/BattleCommands.h"
#include "game/battle/pvp/PvpManager.h"
#include "game/battle/record/BattleRecordController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/HealthComponent.h"
#include "game/board/components/TrapComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/BattleRules.h"
#include "game/player/BattleHistory.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/GameConstants.h"
#include "game/server/AbstractResponse.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/BattleEndRequest.h"
#include "game/server/commands/SquadWarCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/buildings/TrapTypeVO.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/records/units/TroopTypeVO.h"

namespace kelvos {

namespace {

// A kind of unit that was never filled in has no map at all, and counts as 0 just like a missing
// uid.
int32_t CountIn(const BattleDeploymentData::Counts& counts, const std::string& uid) {
    return counts ? GetOr(*counts, uid, 0) : 0;
}

// For these types the report also carries the uid behind each building key, since a key alone
// would tell the server nothing.
bool IsAgainstBaseUnknownToServer(BattleType type) {
    return type == BattleType::PveAttack || type == BattleType::PveFue || type == BattleType::PveBuffBase ||
           type == BattleType::PvpAttackSquadWar;
}

}  // namespace

void BattleController::OnBattleEndRecorded() {
    CurrentBattle* battle = currentBattle;
    // The refund lowers the deployed counts, so it must run before both ExpendPlayerDeployedUnits
    // and the report, which read them. A canceled battle or a defense gives no survivors back.
    if (!battle->Canceled && battle->Type != BattleType::PveDefend && GameConstants::REFUND_SURVIVORS) {
        RefundSurvivorTroops();
    }
    ExpendPlayerDeployedUnits();
    // Fills UnarmedTraps, which CreateEndReport copies, so it has to come before the report is
    // built.
    for (const auto& trap : EntitiesOf(Service::EntityController->GetNodeList<TrapNode>())) {
        TryRegisterTriggeredTrap(trap);
    }
    Service::ISupportController->ResumeAfterBattle(Service::ServerAPI->ServerTime());
    SendEndReport(CreateEndReport());
    KillChampionsAndCreatures();

    waitingToSendBattleEndCommand = false;
    Service::EventManager->SendEvent(EventId::BattleEndFullyProcessed);
    if (battle->Won && battle->Type == BattleType::Pvp) {
        Service::EventManager->SendEvent(EventId::PvpBattleWon, battle->EarnedStars);
    }
}

// Reads the battle's totals without changing them. The loot given here is the earned amount, after
// the discarded part was taken off by UpdateCurrentBattleResult.
EndPvEBattleTO* BattleController::CreateEndReport() const {
    CurrentBattle* battle = currentBattle;
    auto* report = New<EndPvEBattleTO>();
    report->Battle = battle;
    report->SeededTroopsDeployed = CountExpendedSeededUnits();
    report->DefendingUnitsKilled = battle->DefendingUnitsKilled;
    report->AttackingUnitsKilled = battle->AttackingUnitsKilled;
    report->DefenderGuildUnitsSpent = battle->DefenderGuildTroopsDestroyed;
    report->AttackerGuildUnitsSpent = battle->AttackerGuildTroopsDeployed;
    report->LootEarned["credits"] = battle->LootCreditsEarned;
    report->LootEarned["materials"] = battle->LootMaterialsEarned;
    report->LootEarned["contraband"] = battle->LootContrabandEarned;
    report->BuildingHealthMap = GetBuildingDamageMap();
    if (IsAgainstBaseUnknownToServer(battle->Type)) {
        report->BuildingUids = CreateBuildingMapForPve();
    }
    report->UnarmedTraps = battle->UnarmedTraps;
    report->ReplayData = Service::BattleRecordController->BattleRecord;
    return report;
}

void BattleController::RefundSurvivorTroops() {
    // A reference, not a copy: lowering a count here changes the battle's own deployed data. With
    // 5 deployed and 2 alive the count becomes 3, and just those 3 are treated as spent.
    BattleDeploymentData::Counts& deployed = GetPlayerDeployedData()->TroopData;
    if (!deployed) {
        return;
    }
    for (const auto& troop : EntitiesOf(Service::EntityController->GetNodeList<TroopNode>())) {
        const TroopTypeVO* type = troop->TroopComp->TroopType;
        const bool survived = !GameUtils::IsEntityDead(troop) && troop->TeamComp->TeamType == TeamType::Attacker;
        // Heroes and champions are not refunded by count. A champion's loss is settled in
        // KillChampionsAndCreatures instead.
        if (!survived || type->Type() == TroopType::Hero || type->Type() == TroopType::Champion) {
            continue;
        }
        // A living attacker that is missing from the deployed data was not counted as the
        // player's, so there is nothing to lower.
        if (int32_t* count = Find(*deployed, type->Uid())) {
            --*count;
        }
    }
}

void BattleController::ExpendPlayerDeployedUnits() {
    // One routine serves three kinds of unit: a pointer to member picks the map, another picks the
    // matching removal method. Champions are absent because they go by way of
    // KillChampionsAndCreatures.
    const auto expend = [this](BattleDeploymentData::Counts BattleDeploymentData::* kind,
                               void (CurrentPlayer::*remove)(const std::string&, int32_t)) {
        const BattleDeploymentData::Counts& seeded = currentBattle->SeededPlayerDeployableData.Get()->*kind;
        for (const auto& [uid, deployed] : (GetPlayerDeployedData()->*kind).value_or(CountMap())) {
            // Units given with the battle are used up before the player's own. With 6 deployed and
            // 4 seeded, 2 are taken from the player; with 3 deployed and 4 seeded the result is -1
            // and nothing is taken.
            if (const int32_t ownUnits = deployed - CountIn(seeded, uid); ownUnits > 0) {
                (Service::CurrentPlayer.Get()->*remove)(uid, ownUnits);
            }
        }
    };
    expend(&BattleDeploymentData::TroopData, &CurrentPlayer::RemoveTroop);
    expend(&BattleDeploymentData::SpecialAttackData, &CurrentPlayer::RemoveSpecialAttack);
    expend(&BattleDeploymentData::HeroData, &CurrentPlayer::RemoveHero);
}

// The counterpart of ExpendPlayerDeployedUnits: 6 deployed of 4 seeded gives 4 here, 3 deployed
// gives 3. A seeded unit that was not deployed is still listed, with 0.
CountMap BattleController::CountExpendedSeededUnits() const {
    CountMap expended;
    for (const auto kind : {&BattleDeploymentData::TroopData, &BattleDeploymentData::SpecialAttackData,
                            &BattleDeploymentData::HeroData, &BattleDeploymentData::ChampionData}) {
        for (const auto& [uid, seeded] :
             (currentBattle->SeededPlayerDeployableData.Get()->*kind).value_or(CountMap())) {
            expended[uid] = std::min(seeded, CountIn(GetPlayerDeployedData()->*kind, uid));
        }
    }
    return expended;
}

CountMap BattleController::GetBuildingDamageMap() const {
    CountMap damage;
    // Destroyed buildings are entered first at 100, and the check for an existing key below keeps
    // a building node that is still listed from replacing that value.
    for (const auto& [key, uid] : currentBattle->DeadBuildingKeys) {
        damage[key] = 100;
    }
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        const std::string& key = building->BuildingComp->BuildingTO->Key;
        HealthComponent* health = building->HealthComp;
        // A percentage needs a maximum above 0, and a building without a key could not be named in
        // the report, so both are left out.
        if (health && health->MaxHealth > 0 && !key.empty() && !damage.contains(key)) {
            damage[key] = GameUtils::CalculateDamagePercentage(health);
        }
    }
    return damage;
}

OrderedMap<std::string, std::string> BattleController::CreateBuildingMapForPve() const {
    // Begins with a copy of the destroyed buildings' keys and uids, then adds those still on the
    // board. On a repeated key the first entry stays and the second is logged.
    OrderedMap<std::string, std::string> uids = currentBattle->DeadBuildingKeys;
    for (const auto& building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        const std::string& key = building->BuildingComp->BuildingTO->Key;
        if (uids.contains(key)) {
            Service::Logger->Error("Duplicate building key found when creating pve building map");
        } else {
            uids[key] = building->BuildingComp->BuildingType->Uid();
        }
    }
    return uids;
}

void BattleController::TryRegisterTriggeredTrap(SmartEntity* trap) {
    const TrapState state = trap->TrapComp->CurrentState();
    const bool holdsCreature = trap->TrapComp->Type->EventType() == TrapEventType::CreatureSpecialAttack;
    // A creature trap counts as used once its creature is destroyed, so one whose creature still
    // lives is not listed. For other traps, any state but Armed is enough.
    if (holdsCreature ? state == TrapState::CreatureDestroyed : state != TrapState::Armed) {
        currentBattle->UnarmedTraps.push_back(trap->BuildingComp->BuildingTO->Key);
    }
}

void BattleController::SendEndReport(EndPvEBattleTO* report) {
    // A raid defense has its own sender, which is given the same answer callback as the other
    // routes lead to.
    if (currentBattle->IsRaidDefense()) {
        auto* mission = Service::StaticDataController->Get<CampaignMissionVO>(currentBattle->MissionId);
        Service::RaidDefenseController->SendRaidDefenseComplete(
            mission, Bind(this, &BattleController::OnEndReportAnswered), report);
        return;
    }
    const BattleType type = currentBattle->Type;
    const bool isMission = type == BattleType::PveAttack || type == BattleType::PveDefend;
    if (type == BattleType::ClientBattle || (isMission && currentBattle->RecordID == TEST_BATTLE_RECORD_ID)) {
        // Nothing is sent, so no answer will come. The flag is set in its place, and the delay
        // timer's callback is left to finish the battle.
        gotBattleEndResponse = true;
        return;
    }

    // Wraps the one report in whichever command type is asked for and attaches the shared success
    // callback. The type appears in no parameter, so it cannot be deduced and the calls must spell
    // out operator().
    const auto commandOf = [&]<class Command>() {
        auto* command = New<Command>(New<BattleEndRequest>(report));
        command->AddSuccessCallback(Bind(this, &BattleController::OnBattleEndCommandSuccess));
        return command;
    };
    // The tutorial battle reports nothing and never finishes by itself: its story takes over.
    if (type == BattleType::Pvp) {
        Service::ServerAPI->Enqueue(commandOf.operator()<PvpBattleEndCommand>());
    } else if (isMission) {
        // During the tutorial the server is opened for this command; OnBattleEndCommandSuccess
        // closes it again.
        SetTutorialServerAccess(true);
        Service::ServerAPI->Sync(commandOf.operator()<PveMissionCompleteCommand>());
    } else if (type == BattleType::PveBuffBase || type == BattleType::PvpAttackSquadWar) {
        AbstractCommand* command =
            type == BattleType::PveBuffBase
                ? static_cast<AbstractCommand*>(commandOf.operator()<SquadWarAttackBuffBaseCompleteCommand>())
                : commandOf.operator()<SquadWarAttackPlayerCompleteCommand>();
        // A war's refusals are forgiven, and no other answer will come: the battle ends all the same.
        command->AddFailureCallback(Bind(this, [this](uint32_t, const Cookie&) { OnEndReportAnswered(); }));
        Service::ServerAPI->Sync(command);
    }
}

// Looks at the losses of the player's own side, attacking or defending. The calls are made once
// per uid, whatever the count.
void BattleController::KillChampionsAndCreatures() {
    const bool attacked = CurrentPlayerTeamType == TeamType::Attacker;
    for (const auto& [uid, count] :
         attacked ? currentBattle->AttackingUnitsKilled : currentBattle->DefendingUnitsKilled) {
        const TroopType type = Service::StaticDataController->Get<TroopTypeVO>(uid)->Type();
        if (type == TroopType::Champion) {
            Service::CurrentPlayer->OnChampionKilled(uid);
        } else if (type == TroopType::Creature) {
            Service::CurrentPlayer->OnCreatureKilled(uid);
        }
    }
}

void BattleController::OnBattleEndCommandSuccess(AbstractResponse* response, const Cookie& cookie) {
    // The answer's real type decides the extra work. An answer of another type, such as a
    // mission's, just closes tutorial access and completes the end.
    if (auto* pvpResponse = Cast<PvpBattleEndResponse>(response)) {
        Service::PvpManager->OnPvpBattleComplete(pvpResponse, cookie);
    } else if (auto* warResponse = Cast<WarBattleEndResponse>(response); warResponse && warResponse->BattleEntry) {
        // The log shows the war battle at once, as the next login would.
        Service::CurrentPlayer->BattleHistory->AddBattle(warResponse->BattleEntry);
    }
    SetTutorialServerAccess(false);
    OnEndReportAnswered();
}

// Shared by the success callback, the raid defense and a refused war report. If the delay is still
// running, this does no more than set the flag, and the timer's callback completes the end.
void BattleController::OnEndReportAnswered() {
    gotBattleEndResponse = true;
    TryFinallyEnd();
}

}  // namespace kelvos
