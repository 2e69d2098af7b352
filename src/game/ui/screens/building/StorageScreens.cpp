/*
 * Fills the hitpoints and capacity rows for currency storages and the armory. The info view of a
 * storage compares the amount it is assumed to hold with its capacity, while its upgrade view
 * shows capacity through InitStorage but keeps the same amount on the picture meter. The armory
 * uses the same two-row pattern without a stored amount.
 */
#include "game/ui/screens/building/StorageScreens.h"

#include "game/board/SmartEntity.h"
#include "game/economy/rules/StorageSpreadUtils.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/screens/building/SliderControl.h"

namespace kelvos {

StorageInfoScreen::StorageInfoScreen(SmartEntity* storageBuilding) : BuildingInfoScreen(storageBuilding) {}

void StorageInfoScreen::OnLoaded() {
    InitControls(STORAGE_SLIDER_COUNT);
    InitHitpoints(STORAGE_SLIDER_HITPOINTS);
    UpdateAmountStored(STORAGE_SLIDER_CAPACITY);
}

// The amount is computed for this building from its currency type on each call, not cached.
int StorageInfoScreen::AmountStored() const {
    return StorageSpreadUtils::CalculateAssumedCurrencyInStorage(buildingInfo->Currency(), selectedBuilding);
}

void StorageInfoScreen::UpdateAmountStored(int slot) {
    const int amount = AmountStored();
    SetStatName(slot, lang->Get("STORAGE_CAPACITY"));
    ShowFraction(slot, amount, buildingInfo->Storage());
    SetPictureMeter(amount, buildingInfo->Storage());
    ResetPrestigeBar(slot, PrestigeSliderControl::STAT_STORAGE);
}

StorageUpgradeScreen::StorageUpgradeScreen(SmartEntity* selectedBuilding) : StorageInfoScreen(selectedBuilding) {
    useUpgradeGroup = true;
}

// Replaces the info version without calling it, so the capacity row is filled once, by
// UpdateCapacity.
void StorageUpgradeScreen::OnLoaded() {
    InitControls(STORAGE_SLIDER_COUNT);
    InitHitpoints(STORAGE_SLIDER_HITPOINTS);
    UpdateCapacity(STORAGE_SLIDER_CAPACITY);
}

void StorageUpgradeScreen::UpdateCapacity(int slot) {
    InitStorage(slot, "STORAGE_CAPACITY");
    // The meter measures against the current level's storage, even though this screen is about the
    // next one.
    SetPictureMeter(AmountStored(), buildingInfo->Storage());
}

// One class serves both views: the caller's flag goes to the base constructor, where the storage
// screens set it in a subclass.
ArmoryUpgradeScreen::ArmoryUpgradeScreen(SmartEntity* armory, bool upgradeGroup)
    : BuildingInfoScreen(armory, upgradeGroup) {}

void ArmoryUpgradeScreen::OnLoaded() {
    InitControls(EQUIPMENT_SLIDER_COUNT);
    InitHitpoints(EQUIPMENT_HITPOINTS_INDEX);
    InitStorage(EQUIPMENT_CAPACITY_INDEX, "EQUIPMENT_INFO_CAPACITY");
}

}  // namespace kelvos
