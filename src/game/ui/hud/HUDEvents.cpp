/*
 * Turns game events into refreshes of the HUD. OnEvent offers an event to a home, a squad and a
 * battle handler in that order, and the first that returns true ends the search; events that come
 * before the HUD is loaded are dropped. The handlers read the selection, the game state and the
 * player through Service and then call the HUD's refresh methods, so the event itself carries
 * little more than the reason to look again. Some registrations last for a single event and are
 * removed when it arrives. Beside the events, a clock callback keeps timers and context costs
 * current.
 */
#include "game/ui/hud/HUD.h"

#include "game/battle/BattleController.h"
#include "game/board/BuildingController.h"
#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/MarkerComponents.h"
#include "game/combat/specialattacks/SpecialAttack.h"
#include "game/core/EventManager.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/core/StateMachine.h"
#include "game/economy/contracts/Contract.h"
#include "game/economy/contracts/ContractEventData.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/events/TelvaneScreen.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/progress/CampaignProgress.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/GameStateMachine.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/missions/CampaignRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/controls/ScreenUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/overlays/MiscElementsManager.h"
#include "game/ui/hud/overlays/UpgradeFlagManager.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/armory/TrapCreatureSwapScreen.h"
#include "game/views/world/editing/BuildingTooltipController.h"

namespace kelvos {
namespace {

// Null both when there is no BuildingController and when nothing is selected, so callers need a
// single test.
SmartEntity* HudSelection() {
    return Service::BuildingController ? Service::BuildingController->SelectedBuilding() : nullptr;
}

// Compares entities by pointer. The test of the selection in the middle matters: without it,
// contract data with a null Entity would equal an empty selection and count as a match.
bool IsAboutSelectedBuilding(const Cookie& contractEvent) {
    const auto* data = contractEvent.TryAs<ContractEventData>();
    return data && HudSelection() && data->Entity == HudSelection();
}

bool IsSquadBuildingSelected() {
    return HudSelection() && HudSelection()->Has<SquadBuildingComponent>();
}

// The cookie has to carry the name that goes into the text. With another payload, or an empty
// name, nothing is shown instead of a sentence with a gap in it.
void AnnounceWithName(const char* stringId, const Cookie& cookie) {
    const std::string name = cookie.TryAs<std::string>().value_or("");
    if (!name.empty()) {
        Service::UXController->MiscElementsManager->ShowPlayerInstructions(Service::Lang->Get(stringId, name));
    }
}

// Empty for anything but a troop.
std::string DeployedTroopUid(const Cookie& cookie) {
    // Champions come through here as well as troops, so what counts is the TroopComp and not the
    // event that brought the entity.
    const auto* entity = cookie.TryAs<SmartEntity>();
    return entity && entity->TroopComp ? entity->TroopComp->TroopType->Uid() : std::string();
}

}  // namespace

// The chain stops at the first handler that returns true, so an event listed in two handlers would
// reach only the earlier one. NotEaten is returned for handled events too: the HUD reacts to an
// event but does not claim it.
EatResponse HUD::OnEvent(EventId id, const Cookie& cookie) {
    if (IsLoaded() && !HandleHomeEvent(id, cookie) && !HandleSquadEvent(id, cookie)) {
        HandleBattleEvent(id, cookie);
    }
    return EatResponse::NotEaten;
}

// True means that the event is listed here, not that something was redrawn: an HQ level that is no
// prestige level still returns true. Only the default case lets the next handler see the event.
bool HUD::HandleHomeEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::TelvaneContentPrepareStarted:
            // This registration lasts for one preparation: the case below shows the button again
            // and removes the observer.
            Service::EventManager->RegisterObserver(this, EventId::AllTelvaneContentPrepared);
            UpdateTelvaneButtonVisibility(false);
            return true;
        case EventId::AllTelvaneContentPrepared:
            UpdateTelvaneButtonVisibility(true);
            Service::EventManager->UnregisterObserver(this, id);
            return true;
        case EventId::TelvaneContentPrepared:
            UpdateTelvaneJewel();
            return true;
        case EventId::TargetedBundleContentPrepared:
        case EventId::TargetedBundleRewardRedeemed:
            UpdateTargetedBundleButtonVisibility();
            return true;
        case EventId::HUDVisibilityChanged:
            UpdatePromoGlowForVisibility();
            return true;
        case EventId::HQCelebrationScreenClosed:
            // The cookie must hold the HQ level as an int. The catalog needs the faction along
            // with it to tell whether that level is a prestige one.
            if (Service::BuildingUpgradeCatalog->IsHQLevelPrestige(cookie.As<int>(),
                                                                   Service::CurrentPlayer->Faction())) {
                SchedulePrestigeCelebration();
            }
            return true;
        case EventId::WorldLoadComplete:
            // The jewel keeps following the feed after the first load: a join, a leave, a move or a new level
            // prepares it again, and a jewel left at the count of before would change only at the next start.
            storeButton->SetEnabled(true);
            // After a forced reload of the map the state has already changed, and UpdateStoreJewel
            // had to skip its count then. The buildings are back now, so the count is taken here.
            RefreshView();
            UpdateStoreJewel();
            UpdateLogJewel();
            return true;
        case EventId::GameStateChanged:
            OnGameStateChanged();
            return true;
        case EventId::InventoryResourceUpdated:
            // The flag is false only while a battle is in progress. With no CombatController at
            // all it is true, which the order of the two tests allows without touching a null
            // pointer.
            RefreshResourceView(cookie.As<std::string>(),
                                !Service::CombatController || !Service::CombatController->BattleInProgress);
            RefreshCurrentPlayerLevel();
            return true;
        case EventId::BuildingLevelUpgraded:
        case EventId::BuildingReplaced:
        case EventId::InventoryUnlockUpdated:
            UpdateStoreJewel();
            UpdateLogJewel();
            RefreshPlayerSocialInformation();
            RefreshCurrentPlayerBG();
            return true;
        case EventId::BuildingConstructed:
            // The first contraband building brings its counter.
            if (cookie.As<ContractEventData>()->BuildingVO->Currency() == CurrencyType::Contraband) {
                RefreshView();
            }
            // Tested apart from the currency, not as an else: a contraband building can also be
            // the selected one, and then both refreshes are needed.
            if (IsAboutSelectedBuilding(cookie)) {
                RefreshSelectedContextButtons();
            }
            UpdateStoreJewel();
            return true;
        case EventId::TroopLevelUpgraded:
        case EventId::StarshipLevelUpgraded:
        case EventId::EquipmentUpgraded:
        case EventId::ChampionRepaired:
            // These events are about one building, so the context buttons are rebuilt only if that
            // building is the selected one.
            if (IsAboutSelectedBuilding(cookie)) {
                RefreshSelectedContextButtons();
            }
            return true;
        case EventId::ContractStarted: {
            const DeliveryType delivery = cookie.As<ContractEventData>()->Contract->DeliveryType;
            // The store jewel counts unlocked buildings that are not built, so a construction that
            // starts can change it. Other deliveries leave that count alone.
            if (ContractUtils::IsConstruction(delivery)) {
                UpdateStoreJewel();
            } else if (delivery == DeliveryType::Creature) {
                // Here the contract's entity is not compared with the selection: the buttons of
                // whatever is selected are rebuilt.
                RefreshSelectedContextButtons();
            }
            return true;
        }
        case EventId::NumInventoryItemsNotViewedUpdated:
            RefreshSelectedContextButtons();
            return true;
        case EventId::ScreenClosing:
            OnScreenClosing(cookie);
            return true;
        case EventId::PlayerNameChanged:
            RefreshPlayerSocialInformation();
            return true;
        case EventId::PvpRatingChanged:
            RefreshPlayerMedals();
            return true;
        case EventId::EnterEditMode:
            // Visibility is set first because the next line reads it back: a base without such
            // walls gets a button that is both hidden and disabled.
            toggleWallUpgradeFlagsButton->SetVisible(DoesBaseContainNonPrestigeWalls());
            toggleWallUpgradeFlagsButton->SetEnabled(toggleWallUpgradeFlagsButton->Visible());
            // Edit mode entered while the flags of the login still show keeps walls without flags: the
            // button then offers to show them, as its first press does.
            if (const UpgradeFlagManager* flags = Service::UXController->UpgradeFlagManager) {
                toggleWallUpgradeFlagsButtonLabel->SetText(
                    Service::Lang->Get(flags->ShowWallFlags() ? "upgrade_flag_wall_hide" : "upgrade_flag_wall_show"));
            }
            return true;
        default:
            return false;
    }
}

// Sees only what HandleHomeEvent has refused. Like it, it returns true for a listed event even
// when the selection or the mission type leaves nothing to do.
bool HUD::HandleSquadEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::SquadUpdated:
        case EventId::SquadTroopsReceived:
            OnSquadChanged();
            return true;
        case EventId::SquadTroopsRequestedByCurrentPlayer:
            // The request changes what the squad building offers, so the buttons of another
            // selected building are left as they are.
            if (IsSquadBuildingSelected()) {
                RefreshSelectedContextButtons();
            }
            return true;
        case EventId::SquadLeft:
            joinSquadButton->SetVisible(true);
            return true;
        case EventId::SquadJoinInviteReceived:
        case EventId::SquadJoinInvitesReceived:
        case EventId::SquadJoinInviteRemoved:
            UpdateSquadJewelCount();
            return true;
        case EventId::SquadJoinApplicationAccepted:
            // CloseAll closes more than squad screens, so it runs only when one of those is open;
            // otherwise the acceptance would close whatever else the player is looking at. The
            // message comes after it.
            if (ScreenUtils::IsAnySquadScreenOpen()) {
                Service::ScreenController->CloseAll();
            }
            AnnounceWithName("SQUAD_ACCEPTED_MESSAGE", cookie);
            return true;
        case EventId::SquadTroopsReceivedFromDonor:
            AnnounceWithName("TROOPS_RECEIVED_FROM", cookie);
            return true;
        case EventId::MissionActionButtonClicked: {
            const MissionType type = cookie.As<CampaignMissionVO>()->MissionType();
            // Only the two kinds of defence take the squad screen away at the click. For other
            // missions it stays until a change of state removes it.
            if (type == MissionType::Defend || type == MissionType::RaidDefend) {
                DestroySquadScreen();
            }
            return true;
        }
        case EventId::WarPhaseChanged:
            UpdateWarButton();
            return true;
        case EventId::WarAttackPlayerStarted:
        case EventId::WarAttackPlayerCompleted:
        case EventId::WarAttackBuffBaseStarted:
        case EventId::WarAttackBuffBaseCompleted:
            UpdateWarAttackState();
            return true;
        case EventId::WarAttackCommandFailed:
            if (warAttackButton) {
                warAttackButton->SetEnabled(true);
                warDoneButton->SetEnabled(true);
                DisableWarAttacksUI();
            }
            Service::EventManager->UnregisterObserver(this, id);
            return true;
        default:
            return false;
    }
}

bool HUD::HandleBattleEvent(EventId id, const Cookie& cookie) {
    switch (id) {
        case EventId::LootEarnedUpdated:
            RefreshLoot();
            return true;
        case EventId::TroopDeployed:
            UpdateTroopCount(DeployedTroopUid(cookie));
            return true;
        case EventId::ChampionDeployed:
            UpdateChampionCount(DeployedTroopUid(cookie));
            return true;
        case EventId::HeroDeployed:
            OnHeroDeployed(cookie.TryAs<SmartEntity>());
            return true;
        case EventId::SpecialAttackDeployed:
            UpdateSpecialAttackCount(cookie.As<SpecialAttack>()->VO->Uid());
            return true;
        case EventId::CreatureDeployed: {
            // The count is kept under the linked unit and not under the uid of the special attack,
            // unlike in the case above. Without a linked unit there is no entry to update, so the
            // event is logged and still counts as handled.
            const std::string& creatureUid = cookie.As<SpecialAttack>()->LinkedUnit;
            if (creatureUid.empty()) {
                Service::Logger->Error("Creature special attack deployed with no linked unit");
            } else {
                UpdateCreatureCount(creatureUid);
            }
            return true;
        }
        case EventId::SquadTroopsDeployedByPlayer:
            // Set straight to 0, since one deployment uses up the squad troops as a whole; troops
            // and champions are counted by uid instead.
            UpdateDeployableCount(SQUAD_TROOPS_ID, 0);
            return true;
        case EventId::BattleLoadEnd:
            // Heard once for each registration: the next battle load reaches this case only if the
            // observer has been registered again.
            Service::EventManager->UnregisterObserver(this, id);
            SchedulePrestigeCardShine();
            return true;
        default:
            return false;
    }
}

// The order of the branches matters. ShouldDestroyOrHideHomeStateUI is also true for
// WarBaseEditorState, so that state has to be tested before it: in the war base editor the ticker
// follows the HUD's visibility and the squad screen stays, while EditBaseState falls to the last
// branch and loses both.
void HUD::OnGameStateChanged() {
    IState* state = Service::GameStateMachine->CurrentState();
    MiscElementsManager* overlays = Service::UXController->MiscElementsManager;

    if (const auto* home = Cast<HomeState>(state)) {
        if (home->ForceReloadMap) {
            // The store stays closed while the map is rebuilt. WorldLoadComplete enables the
            // button again.
            storeButton->SetEnabled(false);
        }
        UpdateTelvaneJewel();
        UpdateStoreJewel();
        UpdateLogJewel();
        overlays->SetEventTickerViewVisible(Visible());
    } else if (Cast<WarBaseEditorState>(state)) {
        overlays->SetEventTickerViewVisible(Visible());
    } else if (ShouldDestroyOrHideHomeStateUI(state)) {
        overlays->SetEventTickerViewVisible(false);
        DestroySquadScreen();
    }
}

// The cookie is told apart by the type of the screen, and other screens change nothing. A store
// closed while FueInProgress is set leaves its jewel as it was.
void HUD::OnScreenClosing(const Cookie& screen) {
    if (screen.Is<StoreScreen>() && !Service::CurrentPlayer->CampaignProgress->FueInProgress) {
        UpdateStoreJewel();
    } else if (screen.Is<TelvaneScreen>()) {
        UpdateTelvaneJewel();
    } else if (screen.Is<TrapCreatureSwapScreen>()) {
        RefreshSelectedContextButtons();
    }
}

void HUD::OnSquadChanged() {
    // Squad news can arrive in the middle of a battle or a visit. Outside the home and base
    // editing states it is ignored here.
    if (!Service::GameStateMachine->IsIn<HomeState>() && !Service::GameStateMachine->IsIn<EditBaseState>()) {
        return;
    }
    RefreshView();
    if (IsSquadBuildingSelected()) {
        RefreshSelectedContextButtons();
    }
    // The lookup may find no squad building. If there is one, its tooltip is ensured whether or
    // not the building is selected.
    if (SmartEntity* squadBuilding = Service::BuildingLookupController->GetCurrentSquadBuilding()) {
        Service::BuildingTooltipController->EnsureBuildingTooltip(squadBuilding);
    }
}

// Shows the buttons anew for the building already selected, so that they match its present state.
// With nothing selected it does nothing, so callers need not check.
void HUD::RefreshSelectedContextButtons() {
    if (SmartEntity* building = HudSelection()) {
        ShowContextButtons(building);
    }
}

// Ticks before loading are skipped, as events are in OnEvent. UpdateTargetedBundleViewTimer does
// more than redraw a label: once an offer has run out it asks for the next, so these ticks also
// drive the change of offers.
void HUD::OnViewClockTime(float) {
    if (!IsLoaded()) {
        return;
    }
    UpdateProtectionTimeLabel();
    UpdateTargetedBundleViewTimer();
    if (HudSelection()) {
        RefreshContextCostsAndTimers();
    }
}

}  // namespace kelvos
