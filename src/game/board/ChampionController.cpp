/*
 * Moves champions between three forms: the figure on show at its platform, the inventory entry
 * that says he is alive, and the defender troop spawned for a battle. Events about buildings drive
 * the first two through OnEvent, and the handlers find the champion through the platform's current
 * building record, so it matters when that record is replaced. A repair is a chain of its own:
 * currency check, worker check, then the start itself, with the champion held in
 * repairChampionType while a payment screen may be open.
 */
#include "game/board/ChampionController.h"

#include "game/battle/BattleType.h"
#include "game/battle/CurrentBattle.h"
#include "game/battle/triggers/CombatTriggerManager.h"
#include "game/battle/triggers/DefendedBuildingCombatTrigger.h"
#include "game/battle/triggers/ICombatTrigger.h"
#include "game/board/EntityController.h"
#include "game/board/EntityFactory.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/TeamType.h"
#include "game/board/components/UnitComponents.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/BoardController.h"
#include "game/combat/troops/TroopController.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/math/IntPosition.h"
#include "game/core/utils/StringUtils.h"
#include "game/economy/GameRules.h"
#include "game/economy/PlayerValuesController.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/Spending.h"
#include "game/economy/shared/WorkerRules.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/startup/states/ApplicationLoadState.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/ui/framework/controls/JewelControl.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/views/world/EntityRenderController.h"
#include "game/views/world/EntityViewParams.h"
#include "game/views/world/editing/BuildingTooltipController.h"

namespace kelvos {

namespace {

// Returned as a vector of its own, so callers may create or destroy entities while they walk it
// without disturbing the node list.
std::vector<SmartEntity*> ChampionPlatforms() {
    return EntitiesOf(Service::EntityController->GetNodeList<ChampionPlatformNode>());
}

// The factory takes a walker's position as its centre and subtracts half its size, so the
// platform's centre is passed here and not its corner.
IntPosition CenterOfPlatform(const SmartEntity* platform) {
    return {platform->TransformComp->CenterGridX(), platform->TransformComp->CenterGridZ()};
}

}  // namespace

ChampionController::ChampionController() {
    Service::ChampionController = this;
    Service::EventManager->RegisterObserver(
        this, {EventId::WorldLoadComplete, EventId::ExitEditMode, EventId::BuildingLevelUpgraded,
               EventId::BuildingStartedUpgrading, EventId::BuildingCancelled, EventId::TroopViewReady,
               EventId::ChampionRepaired, EventId::ExitBaseLayoutToolMode, EventId::TargetedBundleChampionRedeemed});
    // After the capacities have been recomputed, or there would be no room for the champion.
    Service::EventManager->RegisterObserver(this, EventId::BuildingConstructed, EventPriority::AfterDefault);
}

// Null stands for two cases: the building is no champion platform, which is normal and passes
// silently, or the platform has no linked unit, which is an error in the data and is logged.
TroopTypeVO* ChampionController::FindChampionTypeIfPlatform(BuildingTypeVO* buildingType) const {
    if (!buildingType || buildingType->Type() != BuildingType::ChampionPlatform) {
        return nullptr;
    }
    if (buildingType->LinkedUnit().empty()) {
        Service::Logger->Error("No champion found for platform builing " + buildingType->Uid());
        return nullptr;
    }
    return Service::StaticDataController->Get<TroopTypeVO>(buildingType->LinkedUnit());
}

// Accepts null and entities that are not buildings, so event handlers can pass on whatever
// building they were given and simply stop when the answer is null.
TroopTypeVO* ChampionController::ChampionOf(SmartEntity* building) const {
    return building && building->BuildingComp ? FindChampionTypeIfPlatform(building->BuildingComp->BuildingType)
                                              : nullptr;
}

// Compares records, and each level of a champion has its own, so a figure of another level is not
// found. Unlike DestroyChampionEntity it does not tell a figure from a champion that fights as a
// troop.
SmartEntity* ChampionController::FindChampionEntity(TroopTypeVO* championType) const {
    for (const ChampionNode* node : *Service::EntityController->GetNodeList<ChampionNode>()) {
        if (node->ChampionComp->ChampionType == championType) {
            return node->Owner();
        }
    }
    return nullptr;
}

// Matches the Uid of the unit linked to the platform's present level, so a champion of an older or
// newer level finds no platform. That case is logged and gives null, which callers must check.
SmartEntity* ChampionController::FindPlatformForChampion(TroopTypeVO* champion) const {
    for (SmartEntity* platform : ChampionPlatforms()) {
        if (platform->BuildingComp->BuildingType->LinkedUnit() == champion->Uid()) {
            return platform;
        }
    }
    Service::Logger->Error("No platform building found for champion " + champion->Uid());
    return nullptr;
}

// Does not look for a figure that is already there; the caller must know that the platform has
// none, or a second one appears.
SmartEntity* ChampionController::CreateChampionEntity(TroopTypeVO* championType, SmartEntity* building) {
    SmartEntity* champion = Service::EntityFactory->CreateChampionEntity(championType, CenterOfPlatform(building));
    // The board item goes to the platform's own X and Z, while the champion's transform was worked
    // out from the platform's centre.
    Service::BoardController->Board->AddChild(champion->BoardItemComp->BoardItem, building->TransformComp->X,
                                              building->TransformComp->Z, nullptr, false);
    Service::EntityController->AddEntity(champion);
    return champion;
}

// Can be run again at no cost: platforms whose figure exists are passed over. That is why one call
// serves world loading and both ways of leaving an edit mode.
void ChampionController::CreateChampionsOnPlatforms() {
    for (SmartEntity* platform : ChampionPlatforms()) {
        // A platform still being built has no champion yet; the BuildingConstructed event brings
        // him.
        TroopTypeVO* champion = ContractUtils::IsBuildingConstructing(platform) ? nullptr : ChampionOf(platform);
        if (champion && !FindChampionEntity(champion)) {
            CreateChampionEntity(champion, platform);
        }
    }
}

void ChampionController::DestroyChampionEntity(TroopTypeVO* championType) {
    // Only the figure on show: a champion placed for a battle is a troop, and a replay has its
    // defenders in place before the figures are cleared away.
    for (SmartEntity* champion : EntitiesOf(Service::EntityController->GetNodeList<ChampionNode>())) {
        if (champion->ChampionComp->ChampionType == championType && !champion->TroopComp) {
            Service::EntityFactory->DestroyEntity(champion, true, false);
            return;
        }
    }
}

// Goes by the platforms' present records and not by the figures, so it has to run while the two
// still match. A platform without a champion yields null, which matches no figure.
void ChampionController::DestroyAllChampionEntities() {
    for (SmartEntity* platform : ChampionPlatforms()) {
        DestroyChampionEntity(ChampionOf(platform));
    }
}

// The figure, if asked for, is made whether or not the champion is alive. That question is settled
// by the CurrentPlayer call below, and it concerns the inventory alone.
void ChampionController::AddChampionToInventoryIfAlive(SmartEntity* building, bool createEntity) {
    TroopTypeVO* champion = ChampionOf(building);
    if (!champion) {
        return;
    }
    if (createEntity) {
        CreateChampionEntity(champion, building);
    }
    Service::CurrentPlayer->AddChampionToInventoryIfAlive(champion->Uid());
}

// While his platform is being upgraded the champion does not count as available. He comes back
// through UpgradeChampionToMatchPlatform when the upgrade ends, or through the BuildingCancelled
// event when it is called off. His figure stays on show meanwhile.
void ChampionController::HandleChampionPlatformUpgradeStarted(SmartEntity* building) {
    if (const TroopTypeVO* champion = ChampionOf(building)) {
        Service::CurrentPlayer->RemoveChampionFromInventory(champion->Uid());
    }
}

// Runs in a fixed order: find both records, note what the store holds for the old one, move the
// inventory over, then exchange the figures. Without a champion at either the old or the next
// level nothing is changed.
void ChampionController::UpgradeChampionToMatchPlatform(SmartEntity* building) {
    TroopTypeVO* oldChampion = ChampionOf(building);
    if (!oldChampion) {
        return;
    }
    // The entity still has its old record: the building controller replaces it after this.
    TroopTypeVO* newChampion =
        FindChampionTypeIfPlatform(Service::BuildingUpgradeCatalog->GetNextLevel(building->BuildingComp->BuildingType));
    if (!newChampion) {
        return;
    }
    // He stands at the new level, or waits there for his repair, as he did at the old one, which is gone.
    InventoryStorage* champions = Service::CurrentPlayer->Inventory->Champion;
    // Both values are read before the calls below change the same store. An entry can be held
    // without the champion being alive, so this is not the same test as PlayerHasChampion.
    const bool held = champions->HasItem(oldChampion->Uid());
    const int32_t capacity = champions->GetItemCapacity(oldChampion->Uid());
    // The start of the upgrade took the old level out of the inventory. It is put back here, if he
    // is alive, before the next call works on the stock. No figure is wanted, since the old one
    // still stands.
    AddChampionToInventoryIfAlive(building, false);
    UnlockedLevelData::UpgradeTroopsOrStarshipsInventory(champions, false, newChampion->UpgradeGroup(),
                                                         newChampion->Uid());
    // If both records were one and the same, removing the old entry would take away the very entry
    // that has just been kept.
    if (held && oldChampion != newChampion) {
        champions->SetItemCapacity(newChampion->Uid(), capacity);
        champions->RemoveItem(oldChampion->Uid());
    }
    // The old figure is found by its old record, so that record must still be at hand here.
    DestroyChampionEntity(oldChampion);
    // Away from home no figure is made; CreateChampionsOnPlatforms supplies it after the next
    // world load.
    if (Service::GameStateMachine->IsIn<HomeState>()) {
        CreateChampionEntity(newChampion, building);
    }
}

bool ChampionController::IsChampionAvailable(SmartEntity* building) const {
    TroopTypeVO* champion = ChampionOf(building);
    return champion && PlayerHasChampion(champion);
}

// An entry with an amount of 0 is not enough: he must be in the store and number at least one.
bool ChampionController::PlayerHasChampion(TroopTypeVO* championType) const {
    const InventoryStorage* champions = Service::CurrentPlayer->Inventory->Champion;
    return champions->HasItem(championType->Uid()) && champions->GetItemAmount(championType->Uid()) > 0;
}

// Being missing from the inventory does not by itself mean broken. An upgrade takes the champion
// out for its duration, and a platform under construction has not brought him in yet, so both are
// ruled out. With no matching platform the answer is also false.
bool ChampionController::IsChampionBroken(ChampionComponent* championComp) const {
    if (PlayerHasChampion(championComp->ChampionType)) {
        return false;
    }
    SmartEntity* platform = FindPlatformForChampion(championComp->ChampionType);
    return platform && !ContractUtils::IsBuildingUpgrading(platform) &&
           !ContractUtils::IsBuildingConstructing(platform);
}

// The champion is stored before any check, because a payment screen may answer long after this
// method has returned, and the later steps read him from the field.
void ChampionController::StartChampionRepair(SmartEntity* building) {
    repairChampionType = ChampionOf(building);
    const TroopTypeVO* champion = repairChampionType;
    if (!champion) {
        return;
    }
    // A champion who costs nothing in all three currencies skips the currency screen and goes
    // straight to the worker check.
    const bool isFree = champion->Credits() == 0 && champion->Materials() == 0 && champion->Contraband() == 0;
    const std::string context =
        Format("{0}|{1}|{2}|{3}", StringUtils::ToLowerCaseUnderscoreSeperated(ToString(champion->Type())),
               champion->TroopID(), champion->Lvl(), "repair");
    // When the screen is shown the method ends here, and OnPayMeForCurrencyResult carries on or
    // gives up. When the player has enough, the chain continues at once.
    if (isFree ||
        !PayMeScreen::ShowIfNotEnoughCurrency(champion->Credits(), champion->Materials(), champion->Contraband(),
                                              context, Bind(this, &ChampionController::OnPayMeForCurrencyResult))) {
        RepairWhenWorkerIsFree();
    }
}

// A payment that went through leads on to the worker check, not straight to the repair; a refused
// one clears the stored champion so that nothing stays pending.
void ChampionController::OnPayMeForCurrencyResult(const Cookie& result, const Cookie& cookie) {
    if (GameUtils::HandleSoftCurrencyFlow(result, cookie)) {
        RepairWhenWorkerIsFree();
    } else {
        repairChampionType = nullptr;
    }
}

void ChampionController::RepairWhenWorkerIsFree() {
    // A builder, a prestige champion's too: the repair keeps one busy (`Rules::CanRepairChampion`).
    if (!PayMeScreen::ShowIfNoFreeKobits(KobitType::Construction,
                                         Bind(this, &ChampionController::OnPayMeForKobitResult), {})) {
        ConfirmRepair();
    }
}

void ChampionController::OnPayMeForKobitResult(const Cookie& result, const Cookie&) {
    if (result) {
        ConfirmRepair();
    } else {
        repairChampionType = nullptr;
    }
}

void ChampionController::ConfirmRepair() {
    // Emptied in the same step as it is read, so each way out of this method, early returns
    // included, leaves no repair pending.
    TroopTypeVO* champion = std::exchange(repairChampionType, nullptr);
    // The platform is looked up afresh instead of being remembered from the start. If it has
    // changed level while a screen was open, no platform matches and the repair is dropped.
    SmartEntity* platform = champion ? FindPlatformForChampion(champion) : nullptr;
    if (!platform) {
        return;
    }
    // The rule that the local server holds the repair to: the platform's champion, with a worker free.
    const Rules::Content& content = GameRules::Content();
    const Rules::UnitLevel* unit = content.Unit(champion->Uid());
    const Rules::BuildingLevel* kind = content.Building(platform->BuildingComp->BuildingType->Uid());
    // A unit or building that the rules content does not know refuses the repair just as a busy
    // worker does.
    if (!unit || !kind || !Rules::CanRepairChampion(GameRules::Holdings(), *unit, *kind)) {
        Service::Logger->Error("The champion's repair finds no worker free: " + champion->Uid());
        return;
    }
    Service::ISupportController->StartChampionRepair(champion, platform);
    if (champion->TrainingTime() > 0) {
        Service::UXController->HUD->ShowContextButtons(platform);
    }
}

// Walks all buildings and lets ChampionOf sort out the platforms, so a building that is no
// platform costs only a null check.
void ChampionController::RegisterChampionPlatforms(CurrentBattle* battle) {
    for (SmartEntity* building : EntitiesOf(Service::EntityController->GetNodeList<BuildingNode>())) {
        TroopTypeVO* champion = ChampionOf(building);
        if (champion && DefendsInBattle(building, champion, battle)) {
            AddDefensiveChampionToPlatfrom(building, champion);
        }
    }
}

// The tests go from general to special: four kinds of battle defend regardless of the platform's
// state, then a disabled building rules the champion out, then PvP and PveDefend each ask their
// own source. Any other kind of battle has no champion on the platform.
bool ChampionController::DefendsInBattle(SmartEntity* platform, TroopTypeVO* champion, CurrentBattle* battle) const {
    static constexpr std::array ALWAYS_DEFENDED = {BattleType::PveAttack, BattleType::ClientBattle,
                                                   BattleType::PveBuffBase, BattleType::PvpAttackSquadWar};
    if (Contains(ALWAYS_DEFENDED, battle->Type)) {
        return true;
    }
    // A missing list is treated as if the building were on it, so the champion stays away.
    if (!battle->DisabledBuildings || battle->DisabledBuildings->contains(platform->BuildingComp->BuildingTO->Key)) {
        return false;
    }
    if (battle->IsPvP()) {
        // In PvP the defender's own list decides, not the inventory of the player at this device:
        // an amount of 1 puts the champion on the platform, 0 does not.
        return battle->DefenderChampionsAvailable && GetOr(*battle->DefenderChampionsAvailable, champion->Uid()) >= 1;
    }
    // Here the player's own base is defended, so the champion must be alive and his platform
    // neither upgrading nor repairing him.
    return battle->Type == BattleType::PveDefend && !ContractUtils::IsBuildingUpgrading(platform) &&
           !ContractUtils::IsChampionRepairing(platform) && PlayerHasChampion(champion);
}

// Gives null when the troop controller spawns nothing; the facing and the decal event are then
// skipped.
SmartEntity* ChampionController::CreateDefensiveChampionEntityForBattle(TroopTypeVO* championType,
                                                                        SmartEntity* building) {
    SmartEntity* champion =
        Service::TroopController->SpawnChampion(championType, TeamType::Defender, CenterOfPlatform(building));
    if (champion) {
        // Both values are set, as the factory does for a troop with a given rotation, so that the
        // present and the initial facing agree.
        champion->TransformComp->Rotation = CHAMPION_INITIAL_ROTATION;
        champion->TransformComp->InitialFacing = CHAMPION_INITIAL_ROTATION;
        Service::EventManager->SendEvent(EventId::AddDecalToTroop, champion);
    }
    return champion;
}

// The platform keeps hold of the spawned defender, while the trigger is given the platform and the
// champion's record, not the entity.
void ChampionController::AddDefensiveChampionToPlatfrom(SmartEntity* championPlatform, TroopTypeVO* champion) {
    championPlatform->ChampionPlatformComp->DefensiveChampion =
        CreateDefensiveChampionEntityForBattle(champion, championPlatform);
    Service::CombatTriggerManager->RegisterTrigger(
        New<DefendedBuildingCombatTrigger>(championPlatform, CombatTriggerType::Area, false, champion, 1, true, 0u,
                                           ICombatTrigger::EFFECTIVELY_NEVER_SECONDS));
}

EatResponse ChampionController::OnEvent(EventId id, const Cookie& cookie) {
    const GameStateMachine* game = Service::GameStateMachine;
    const bool atHome = game->IsIn<HomeState>();
    // The cookie's type depends on the event, so this may be called only in cases that carry
    // ContractEventData. BuildingStartedUpgrading and TargetedBundleChampionRedeemed carry the
    // entity itself, and TroopViewReady carries EntityViewParams.
    const auto contractBuilding = [&] { return cookie.As<ContractEventData>()->Entity.Get(); };

    switch (id) {
        case EventId::WorldLoadComplete:
        case EventId::ExitEditMode:
        case EventId::ExitBaseLayoutToolMode:
            CreateChampionsOnPlatforms();
            break;
        case EventId::BuildingConstructed:
            AddChampionToInventoryIfAlive(contractBuilding(), atHome);
            if (atHome) {
                Service::BuildingTooltipController->EnsureBuildingTooltip(contractBuilding());
            }
            break;
        case EventId::BuildingLevelUpgraded:
            UpgradeChampionToMatchPlatform(contractBuilding());
            break;
        case EventId::BuildingStartedUpgrading:
            HandleChampionPlatformUpgradeStarted(cookie.As<SmartEntity>());
            break;
        case EventId::BuildingCancelled:
            // The figure was never taken down when the upgrade began, so only the inventory entry
            // has to return.
            AddChampionToInventoryIfAlive(contractBuilding(), false);
            break;
        case EventId::TroopViewReady: {
            SmartEntity* entity = cookie.As<EntityViewParams>()->Entity;
            // The loading state counts as well, since a model may arrive before the home state has
            // been entered.
            if (entity->ChampionComp && (atHome || game->IsIn<WarBoardState>() || game->IsIn<ApplicationLoadState>())) {
                Service::EntityRenderController->UpdateChampionAnimationStateInHomeOrWarBoardMode(
                    entity, IsChampionBroken(entity->ChampionComp));
            }
            break;
        }
        case EventId::ChampionRepaired:
            // Changes the pose of the figure and nothing else; the inventory is not touched here.
            // Away from home there is no figure to change.
            if (SmartEntity* entity = atHome ? FindChampionEntity(ChampionOf(contractBuilding())) : nullptr) {
                Service::EntityRenderController->UpdateChampionAnimationStateInHomeOrWarBoardMode(entity, false);
            }
            break;
        case EventId::TargetedBundleChampionRedeemed:
            // Capacities come first, for the same reason that BuildingConstructed is observed
            // late: the champion needs room in the store before he is added.
            Service::PlayerValuesController->RecalculateAll();
            AddChampionToInventoryIfAlive(cookie.As<SmartEntity>(), atHome);
            break;
        default:
            break;
    }
    // The event is left for the other observers, whatever was done with it here.
    return EatResponse::NotEaten;
}

}  // namespace kelvos
