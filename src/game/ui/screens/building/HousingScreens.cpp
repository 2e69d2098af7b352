/*
 * Shows how full the troop and starship housing is, with a card for each type that is held.
 * OnLoaded sets up the bars and, on the two info screens, registers for inventory events; OnEvent
 * then recomputes the capacity bar and the grid together so that they stay in step.
 * OnDestroyElement drops those registrations before the base tears the screen down. The starport
 * upgrade screen reuses the info screen's grid but fills its capacity bar through InitStorage.
 */
#include "game/ui/screens/building/HousingScreens.h"

#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/player/GamePlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/building/SliderControl.h"

namespace kelvos {

StarportInfoScreen::StarportInfoScreen(SmartEntity* starportBuilding) : BuildingInfoScreen(starportBuilding) {
    useStorageGroup = true;
    infoLabelType = BuildingInfoLabelType::InfoLabelMiddle;
}

void StarportInfoScreen::InitLabels() {
    BuildingInfoScreen::InitLabels();
    labelStorage->SetText(lang->Get("ALL_TROOPS"));
}

// InitControls comes first because the calls after it address the bars by index.
void StarportInfoScreen::OnLoaded() {
    InitControls(STARPORT_SLIDER_COUNT);
    InitHitpoints(STARPORT_SLIDER_HITPOINTS);
    SetStatName(STARPORT_SLIDER_CAPACITY, lang->Get("STARPORT_CAPACITY"));
    UpdateHousingSpace();
    SetupTroopItemGrid();
    Service::EventManager->RegisterObserver(this, EventId::InventoryTroopUpdated);
}

void StarportInfoScreen::UpdateHousingSpace() {
    int housed = 0;
    int capacity = 0;
    // Fills both variables, so the fraction and the picture meter are drawn from the same pair of
    // numbers.
    GameUtils::GetStarportTroopCounts(housed, capacity);
    ShowFraction(STARPORT_SLIDER_CAPACITY, housed, capacity);
    SetPictureMeter(housed, capacity);
    ResetPrestigeBar(STARPORT_SLIDER_CAPACITY, PrestigeSliderControl::STAT_STORAGE);
}

// Runs on load and again after troop changes, so it begins with InitGrid each time and does not
// add to the previous cards.
void StarportInfoScreen::SetupTroopItemGrid() {
    InitGrid();
    for (const InventoryItemAmountTO& held : GameUtils::GetAllWorldOwnerTroopCounts()) {
        // Types with an amount of 0 get no card. Otherwise the grid would not be empty for a
        // player without troops, and the label below would stay hidden.
        if (held.ItemAmount > 0) {
            AddTroopItem(Service::StaticDataController->Get<TroopTypeVO>(held.ItemUId), held.ItemAmount);
        }
    }
    RepositionGridItems();
    ui.ShowText("LabelStorageEmpty", lang->Get("STARPORT_NO_TROOPS"), storageItemGrid->Count() == 0);
}

EatResponse StarportInfoScreen::OnEvent(EventId id, const Cookie& cookie) {
    // While the bars are not showing, the event changes nothing here, but it still goes on to the
    // base.
    if (id == EventId::InventoryTroopUpdated && IsShowingBars()) {
        UpdateHousingSpace();
        SetupTroopItemGrid();
    }
    return BuildingInfoScreen::OnEvent(id, cookie);
}

void StarportInfoScreen::OnDestroyElement() {
    Service::EventManager->UnregisterObserver(this, EventId::InventoryTroopUpdated);
    BuildingInfoScreen::OnDestroyElement();
}

StarportUpgradeScreen::StarportUpgradeScreen(SmartEntity* selectedBuilding) : StarportInfoScreen(selectedBuilding) {
    useUpgradeGroup = true;
}

// Replaces the info screen's OnLoaded without calling it, so this method does not register for
// InventoryTroopUpdated.
void StarportUpgradeScreen::OnLoaded() {
    InitControls(STARPORT_SLIDER_COUNT);
    InitHitpoints(STARPORT_SLIDER_HITPOINTS);
    InitStorage(STARPORT_SLIDER_CAPACITY, "UPGRADE_FIELD_CAPACITY");
    SetupTroopItemGrid();
}

StarshipInfoScreen::StarshipInfoScreen(SmartEntity* starshipBuilding) : BuildingInfoScreen(starshipBuilding) {
    useStorageGroup = true;
    infoLabelType = BuildingInfoLabelType::InfoLabelMiddle;
}

void StarshipInfoScreen::InitLabels() {
    BuildingInfoScreen::InitLabels();
    labelStorage->SetText(lang->Get("ALL_STARSHIPS"));
}

// Sets up the bar's name but not its value: the used space and the cards come from RefreshView.
void StarshipInfoScreen::OnLoaded() {
    InitControls(STARSHIP_SLIDER_COUNT);
    InitHitpoints(STARSHIP_SLIDER_HITPOINTS);
    SetStatName(STARSHIP_SLIDER_CAPACITY, lang->Get("MOBILIZATION_CAPACITY"));
    Service::EventManager->RegisterObserver(this,
                                            {EventId::InventoryTroopUpdated, EventId::InventorySpecialAttackUpdated});
}

void StarshipInfoScreen::RefreshView() {
    if (IsShowingBars()) {
        UpdateHousingSpace();
        SetupTroopItemGrid();
    }
}

void StarshipInfoScreen::UpdateHousingSpace() {
    // The used space and the cards below are both read from the world's owner, while the capacity
    // is that of this building's level.
    const int used = GameUtils::GetWorldOwner()->Inventory->SpecialAttack->GetTotalStorageAmount();
    ShowFraction(STARSHIP_SLIDER_CAPACITY, used, buildingInfo->Storage());
    ResetPrestigeBar(STARSHIP_SLIDER_CAPACITY, PrestigeSliderControl::STAT_STORAGE);
}

void StarshipInfoScreen::SetupTroopItemGrid() {
    InitGrid();
    // Goes through all starship types in the static data and keeps those with a count above 0, so
    // the cards follow the order of the static data.
    for (SpecialAttackTypeVO* starship : Service::StaticDataController->GetAll<SpecialAttackTypeVO>()) {
        const int count = GameUtils::GetWorldOwnerSpecialAttackCount(starship->Uid());
        if (count > 0) {
            AddTroopItem(starship, count);
        }
    }
    RepositionGridItems();
}

EatResponse StarshipInfoScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::InventoryTroopUpdated || id == EventId::InventorySpecialAttackUpdated) {
        RefreshView();
    }
    return BuildingInfoScreen::OnEvent(id, cookie);
}

void StarshipInfoScreen::OnDestroyElement() {
    // Must name the same events as the registration in OnLoaded, or the event manager would keep
    // an observer whose screen is gone.
    Service::EventManager->UnregisterObserver(this,
                                              {EventId::InventoryTroopUpdated, EventId::InventorySpecialAttackUpdated});
    BuildingInfoScreen::OnDestroyElement();
}

}  // namespace kelvos
