/*
 * Manages the player's equipment: switching it on and off, earning shards, unlocking it, and
 * turning active equipment into battle buffs. Changes are made to CurrentPlayer at once and
 * announced by events, several of which come back to OnEvent here, so an unlock leads to its
 * celebration and an activation to a fresh tooltip. EquipmentID names a piece of equipment across
 * its levels and Uid one level of it; the active list holds Uids, while shards and unlocked levels
 * go by EquipmentID. Buffs are rebuilt from the battle or record at hand and cleared when it ends.
 */
#include "game/board/ArmoryController.h"

#include "game/battle/BattleController.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/record/BattleRecord.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/combat/buffs/BuffController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/GameRules.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/economy/shared/ArmoryRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/ActiveArmory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/AbstractCommand.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/DeployableCommands.h"
#include "game/server/commands/WorldCommands.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/units/EquipmentVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/ScreenInfo.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/armory/ArmoryScreen.h"
#include "game/ui/screens/celebrations/UnlockCelebrationScreens.h"
#include "game/views/world/editing/BuildingTooltipController.h"
#include "runtime/engine/scene/SceneObject.h"

namespace kelvos {

namespace {

// Holds the Uid of the equipment unlocked last, until the armory screen loads and NO_NEW_EQUIPMENT
// takes its place.
constexpr const char* NEW_EQUIPMENT_PREF = "NewEqp";
// The value of that preference once the player has seen the armory.
constexpr const char* NO_NEW_EQUIPMENT = "false";

std::vector<std::string>& ActiveEquipment() {
    return Service::CurrentPlayer->ActiveArmory->Equipment;
}

void ShowArmoryInstruction(const char* stringId) {
    Service::UXController->MiscElementsManager->ShowPlayerInstructions(Service::Lang->Get(stringId));
}

template <class TCommand>
void SendEquipmentCommand(const std::string& equipmentId, AbstractCommand::OnFailureCallback onFailure) {
    auto* command = New<TCommand>(New<EquipmentIdRequest>(equipmentId));
    // The failure callback gets this back as its cookie and reads it as a string, so the type must
    // stay a std::string.
    command->Context = equipmentId;
    command->AddFailureCallback(std::move(onFailure));
    Service::ServerAPI->Enqueue(command);
}

void OnActivateEquipmentFailure(uint32_t, const Cookie& equipmentId) {
    Service::Logger->ErrorFormat("Activate equipmentID '{0}' failed!", equipmentId.As<std::string>());
}

void OnDeactivateEquipmentFailure(uint32_t, const Cookie& equipmentId) {
    Service::Logger->ErrorFormat("Deactivate equipmentID '{0}' failed!", equipmentId.As<std::string>());
}

// Uids without a record are skipped: they may come from another player's base or replay.
std::vector<EquipmentEffectVO*> EffectsOf(const std::vector<std::string>& equipmentUids) {
    StaticDataController* data = Service::StaticDataController;
    std::vector<EquipmentEffectVO*> effects;
    for (const std::string& uid : equipmentUids) {
        const EquipmentVO* equipment = data->GetOptional<EquipmentVO>(uid);
        if (!equipment) {
            Service::Logger->Warn("Invalid EquipmentID: " + uid);
            continue;
        }
        // An effect shared by two pieces is listed twice, and AddEquipmentBuffs then passes it on
        // twice.
        for (const std::string& effectUid : equipment->EffectUids()) {
            effects.push_back(data->Get<EquipmentEffectVO>(effectUid));
        }
    }
    return effects;
}

}  // namespace

ArmoryController::ArmoryController() {
    Service::ArmoryController = this;
    // ScreenClosing is not in the list because it is only observed while a celebration waits for a
    // screen to close.
    Service::EventManager->RegisterObserver(
        this, {EventId::PlanetConfirmRelocate, EventId::BattleLoadStart, EventId::BattleLoadedForDefend,
               EventId::BattleReplaySetup, EventId::BattleRecordRetrieved, EventId::BattleEndFullyProcessed,
               EventId::BattleLeftBeforeStarting, EventId::BattleReplayEnded, EventId::EquipmentUpgraded,
               EventId::EquipmentUnlocked, EventId::ScreenLoaded, EventId::EquipmentActivated,
               EventId::EquipmentDeactivated});
}

// Changes the active list and sends the event before the server has answered. The checks ahead of
// that return without a change, so unknown, already active or refused equipment sends no command.
void ArmoryController::ActivateEquipment(const std::string& equipmentId) {
    CurrentPlayer* player = Service::CurrentPlayer;
    EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(equipmentId);
    if (!equipment) {
        Service::Logger->Warn("Invalid EquipmentID: " + equipmentId);
        return;
    }
    if (Contains(ActiveEquipment(), equipment->Uid())) {
        return;
    }
    // Only logged: the rule below still decides whether the equipment may be switched on.
    if (equipment->PlanetIDs().empty()) {
        Service::Logger->ErrorFormat("CMS ERROR: {0} has no valid planets", equipment->Uid());
    }
    // The server switches it on by the same rule.
    switch (Rules::CanActivateEquipment(GameRules::Content(), GameRules::HoldingsOf(player), equipmentId).why) {
        case Rules::Why::Ok:
            break;
        case Rules::Why::NoRoom:
            ShowArmoryInstruction("ARMORY_FULL");
            return;
        case Rules::Why::WrongPlanet:
            ShowArmoryInstruction("BASE_ON_INCORRECT_PLANET");
            return;
        default:
            Service::Logger->Debug("Equipment that is not owned: " + equipmentId);
            return;
    }
    ActiveEquipment().push_back(equipment->Uid());
    Service::EventManager->SendEvent(EventId::EquipmentActivated, equipment);
    SendEquipmentCommand<ActivateEquipmentCommand>(equipmentId, &OnActivateEquipmentFailure);
}

void ArmoryController::DeactivateEquipment(const std::string& equipmentId) {
    EquipmentVO* equipment = ArmoryUtils::GetCurrentEquipmentDataByID(equipmentId);
    // Nothing is sent unless the current level's Uid is in the active list, so a second call does
    // nothing.
    if (!equipment || !Contains(ActiveEquipment(), equipment->Uid())) {
        return;
    }
    DeactivateEquipmentOnClient(Service::CurrentPlayer, equipment);
    SendEquipmentCommand<DeactivateEquipmentCommand>(equipmentId, &OnDeactivateEquipmentFailure);
}

// Sends no command, which lets DeactivateEquipmentNotValidOn use it for a relocation, while
// DeactivateEquipment adds the command itself.
void ArmoryController::DeactivateEquipmentOnClient(CurrentPlayer* player, EquipmentVO* equipment) {
    RemoveFirst(player->ActiveArmory->Equipment, equipment->Uid());
    Service::EventManager->SendEvent(EventId::EquipmentDeactivated, equipment);
}

void ArmoryController::DeactivateEquipmentNotValidOn(const std::string& planetUid) {
    // A copy, since each removal shortens the live list and would upset the iterators.
    const std::vector<std::string> active = ActiveEquipment();
    for (auto uid = active.rbegin(); uid != active.rend(); ++uid) {
        EquipmentVO* equipment = Service::StaticDataController->Get<EquipmentVO>(*uid);
        if (!Contains(equipment->PlanetIDs(), planetUid)) {
            DeactivateEquipmentOnClient(Service::CurrentPlayer, equipment);
        }
    }
}

void ArmoryController::UpdateActiveArmoryLevel(EquipmentVO* equipment) {
    if (!equipment) {
        Service::Logger->Warn("Equipment is null");
        return;
    }
    std::vector<std::string>& active = ActiveEquipment();
    // Matches by EquipmentID, because the entry still holds the Uid of the former level. Equipment
    // that isn't active finds no entry and isn't switched on by its upgrade.
    const auto oldLevel = std::ranges::find_if(active, [&](const std::string& uid) {
        return Service::StaticDataController->Get<EquipmentVO>(uid)->EquipmentID() == equipment->EquipmentID();
    });
    // In its place, as the server keeps it.
    if (oldLevel != active.end()) {
        *oldLevel = equipment->Uid();
    }
}

// Limits shards to what is still needed from the current level to the highest. The result has two
// meanings: a new total if uncappedAmountIsTotal is set, otherwise the part of the amount that may
// be added. The optional maps stand in for the player's own shards and levels. With 100 needed and
// 80 owned, a reward of 30 gives 20; the same case asked as a total of 110 gives 100.
int32_t ArmoryController::GetCappedShards(const std::string& equipmentId, int32_t uncappedAmount,
                                          bool uncappedAmountIsTotal,
                                          const OrderedMap<std::string, int32_t>* optionalShardMap,
                                          const LevelMap* optionalUnlocksMap) const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    const LevelMap* unlocks = optionalUnlocksMap ? optionalUnlocksMap : player->UnlockedLevels->Equipment.Get();
    EquipmentUpgradeCatalog* catalog = Service::EquipmentUpgradeCatalog;

    // Equipment not unlocked yet counts as level 0, so the count starts before its first level.
    const int32_t level = unlocks->Has(equipmentId) ? unlocks->GetLevel(equipmentId) : 0;
    const int32_t needed = ArmoryUtils::GetNumEquipmentShardsToReachLevel(catalog, equipmentId, level,
                                                                          catalog->GetMaxLevel(equipmentId)->Lvl());
    if (uncappedAmountIsTotal) {
        return std::min(needed, uncappedAmount);
    }
    const int32_t owned = GetOr(optionalShardMap ? *optionalShardMap : player->Shards, equipmentId);
    // With 120 owned and 100 needed, the difference is -20, hence the floor of 0.
    return owned + uncappedAmount > needed ? std::max(needed - owned, 0) : uncappedAmount;
}

// Equipment without an upgrade group is passed over with no shards and no event. The unlock comes
// last: it spends shards and sets the level, which would spoil the comparison with the next
// level's price above it.
void ArmoryController::HandleEarnedShardReward(const std::string& equipmentId, int32_t count) {
    const EquipmentUpgradeCatalog* catalog = Service::EquipmentUpgradeCatalog;
    EquipmentVO* firstLevel = catalog->HasUpgradeGroup(equipmentId) ? catalog->GetMinLevel(equipmentId) : nullptr;
    if (!firstLevel) {
        return;
    }
    CurrentPlayer* player = Service::CurrentPlayer;
    const int32_t shards = GetCappedShards(equipmentId, player->GetShards(equipmentId) + count, true);
    // ModifyShardAmount is given the new total here, not the difference.
    player->ModifyShardAmount(equipmentId, shards);

    const EquipmentVO* next = GetNextEquipmentVOUpgrade(equipmentId);
    // Looks for a reward that crosses the price of the next level. At a price of 50, going from 45
    // to 55 passes, with 45 below 50 and 55 above it; going on from 55 to 65 fails the first test.
    if (next && shards - count < next->UpgradeShards() && shards >= next->UpgradeShards()) {
        AllowShowEquipmentTabBadge = true;
        Service::EventManager->SendEvent(EventId::EquipmentNowUpgradable, equipmentId);
    }
    Service::EventManager->SendEvent(EventId::ShardsEarned);
    if (!ArmoryUtils::IsEquipmentOwned(player, firstLevel)) {
        TryToUnlockPlayerEquipment(firstLevel);
    }
}

// Looks for level 1 if the equipment is still locked. Returns null when no record has the level
// sought, as after the highest one, so callers must check.
EquipmentVO* ArmoryController::GetNextEquipmentVOUpgrade(const std::string& equipmentId) const {
    const LevelMap* unlocks = Service::CurrentPlayer->UnlockedLevels->Equipment;
    const int32_t nextLevel = unlocks->Has(equipmentId) ? unlocks->GetNextLevel(equipmentId) : 1;
    for (EquipmentVO* equipment : Service::StaticDataController->GetAll<EquipmentVO>()) {
        if (equipment->EquipmentID() == equipmentId && equipment->Lvl() == nextLevel) {
            return equipment;
        }
    }
    return nullptr;
}

// The charge comes before the level is set, so a refusal leaves both shards and levels as they
// were. The event leads back to OnEquipmentUnlocked in this class, which handles the celebration.
bool ArmoryController::TryToUnlockPlayerEquipment(EquipmentVO* equipment) {
    LevelMap* unlocks = Service::CurrentPlayer->UnlockedLevels->Equipment;
    if (unlocks->Has(equipment->EquipmentID())) {
        Service::Logger->Warn("Tried to unlock equipment that is already unlocked.");
        return false;
    }
    if (!ChargeEquipmentUpgradeCost(equipment)) {
        Service::Logger->Debug("Tried to unlock equipment with insufficient shards.");
        return false;
    }
    unlocks->SetLevel(equipment->EquipmentID(), equipment->Lvl());
    Service::EventManager->SendEvent(EventId::EquipmentUnlocked, equipment);
    return true;
}

// Checks shards and building requirement before taking anything, then stores the remainder: 60
// shards at a price of 50 leave 10. Setting the level is left to the caller.
bool ArmoryController::ChargeEquipmentUpgradeCost(EquipmentVO* equipment) {
    if (!equipment || !IsEquipmentUnlockableOrUpgradeable(equipment)) {
        return false;
    }
    CurrentPlayer* player = Service::CurrentPlayer;
    const std::string& id = equipment->EquipmentID();
    player->ModifyShardAmount(id, player->GetShards(id) - equipment->UpgradeShards());
    return true;
}

bool ArmoryController::IsEquipmentUnlockableOrUpgradeable(EquipmentVO* equipment) const {
    return ArmoryUtils::CanAffordEquipment(Service::CurrentPlayer, equipment) &&
           ArmoryUtils::IsBuildingRequirementMet(equipment);
}

// The server takes the research by the same rule.
bool ArmoryController::IsEquipmentUpgradeable(EquipmentVO* equipment, EquipmentVO* nextEquipment) const {
    // The rules keep their own record of a level, found by Uid; without it, or without either
    // argument, the answer is no.
    const Rules::Content& content = GameRules::Content();
    const Rules::EquipmentLevel* next = nextEquipment ? content.Equipment(nextEquipment->Uid()) : nullptr;
    return equipment && next && Rules::CanResearchEquipment(content, GameRules::Holdings(), *next).Ok();
}

bool ArmoryController::DoesUserHaveAnyUpgradableEquipment() const {
    const CurrentPlayer* player = Service::CurrentPlayer;
    // Walks the unlocked equipment only, so a locked piece with enough shards does not count. Next
    // levels that are not player-facing or belong to another faction are left out.
    return std::ranges::any_of(player->UnlockedLevels->Equipment->Levels(), [&](const auto& unlocked) {
        EquipmentVO* next = GetNextEquipmentVOUpgrade(unlocked.first);
        return next && next->PlayerFacing() && next->Faction() == player->Faction() &&
               IsEquipmentUnlockableOrUpgradeable(next);
    });
}

void ArmoryController::AddEquipmentBuffs(const std::vector<std::string>& attackerEquipment,
                                         const std::vector<std::string>& defenderEquipment) {
    BuffController* buffs = Service::BuffController;
    // Clearing first keeps a second call, such as for a replay after its record has arrived, from
    // adding the buffs twice.
    buffs->ClearEquipmentBuffs();
    for (EquipmentEffectVO* effect : EffectsOf(attackerEquipment)) {
        buffs->AddAttackerEquipmentBuff(effect);
    }
    for (EquipmentEffectVO* effect : EffectsOf(defenderEquipment)) {
        buffs->AddDefenderEquipmentBuff(effect);
    }
}

void ArmoryController::UpdateLastEquipmentUnlocked(const std::string& equipmentUid) {
    // The tooltip is refreshed only on a change, so loading the armory screen again does no
    // further work.
    if (Service::SharedPlayerPrefs->GetPref<std::string>(NEW_EQUIPMENT_PREF) != equipmentUid) {
        Service::SharedPlayerPrefs->SetPref(NEW_EQUIPMENT_PREF, equipmentUid);
        UpdateArmoryBuildingTooltip();
    }
}

void ArmoryController::UpdateArmoryBuildingTooltip() {
    if (SmartEntity* armory = Service::BuildingLookupController->GetCurrentArmory()) {
        Service::BuildingTooltipController->EnsureBuildingTooltip(armory);
    }
}

void ArmoryController::ShowEquipmentUnlockedCelebration(bool immediate) {
    if (!pendingCelebrationEquipment) {
        return;
    }
    // Emptying the slot as the screen is made means one unlock is celebrated once.
    auto* screen = New<EquipmentUnlockedCelebrationScreen>(std::exchange(pendingCelebrationEquipment, nullptr));
    Service::ScreenController->AddScreen(
        screen, true, immediate ? QueueScreenBehavior::Default : QueueScreenBehavior::QueueAndDeferTillClosed);
}

// The preference is updated even when celebrations are off, so the tooltip is still refreshed
// after the unlock. If a blocking screen is open, the celebration waits for OnScreenClosing.
void ArmoryController::OnEquipmentUnlocked(EquipmentVO* equipment) {
    pendingCelebrationEquipment = equipment;
    UpdateLastEquipmentUnlocked(equipment->Uid());
    if (!AllowUnlockCelebration) {
        return;
    }
    if (GameUtils::IsUnlockBlockingScreenOpen()) {
        Service::EventManager->RegisterObserver(this, EventId::ScreenClosing);
    } else {
        ShowEquipmentUnlockedCelebration(GameUtils::CanShardUnlockCelebrationPlayImmediately());
    }
}

// Other screens may close meanwhile; only the crate collection screen ends the wait. The flag is
// read again, as it may have changed since the unlock.
void ArmoryController::OnScreenClosing(const Cookie& screen) {
    if (!screen.Is<InventoryCrateCollectionScreen>()) {
        return;
    }
    GameUtils::CloseStoreOrInventoryScreen();
    Service::EventManager->UnregisterObserver(this, EventId::ScreenClosing);
    if (AllowUnlockCelebration) {
        ShowEquipmentUnlockedCelebration(false);
    }
}

// Live battles bring both equipment lists in CurrentBattle, replays in their record, where a list
// may be absent and then counts as empty. The answer is NotEaten in every case, as this class only
// listens.
EatResponse ArmoryController::OnEvent(EventId id, const Cookie& cookie) {
    const auto addBuffsOfRecord = [this](const BattleRecord* record) {
        const std::vector<std::string> none;
        AddEquipmentBuffs(record->AttackerEquipment.value_or(none), record->DefenderEquipment.value_or(none));
    };
    switch (id) {
        case EventId::BattleLoadStart:
        case EventId::BattleLoadedForDefend: {
            const CurrentBattle* battle = Service::CombatController->GetCurrentBattle();
            AddEquipmentBuffs(battle->AttackerEquipment, battle->DefenderEquipment);
            break;
        }
        case EventId::BattleReplaySetup:
            addBuffsOfRecord(cookie.As<BattleRecord>());
            break;
        case EventId::BattleRecordRetrieved:
            addBuffsOfRecord(cookie.As<GetReplayResponse>()->ReplayData);
            break;
        case EventId::BattleEndFullyProcessed:
        case EventId::BattleLeftBeforeStarting:
        case EventId::BattleReplayEnded:
            Service::BuffController->ClearEquipmentBuffs();
            break;
        case EventId::PlanetConfirmRelocate:
            DeactivateEquipmentNotValidOn(cookie.As<std::string>());
            break;
        case EventId::EquipmentUnlocked:
            OnEquipmentUnlocked(cookie.As<EquipmentVO>());
            break;
        case EventId::ScreenClosing:
            OnScreenClosing(cookie);
            break;
        case EventId::ScreenLoaded:
            if (cookie.Is<ArmoryScreen>()) {
                UpdateLastEquipmentUnlocked(NO_NEW_EQUIPMENT);
            }
            break;
        case EventId::EquipmentUpgraded:
            // GetOptional gives null for a product without an equipment record, and
            // UpdateActiveArmoryLevel then logs it and stops.
            UpdateActiveArmoryLevel(Service::StaticDataController->GetOptional<EquipmentVO>(
                cookie.As<ContractEventData>()->Contract->ProductUid));
            break;
        case EventId::EquipmentActivated:
        case EventId::EquipmentDeactivated:
            UpdateArmoryBuildingTooltip();
            break;
        default:
            break;
    }
    return EatResponse::NotEaten;
}

}  // namespace kelvos
