/*
 * Supplies the numbers for the bars of the squad building's upgrade form. Each statistic is
 * brought down to three values, for now, the next level and the top level, and UpdateSlider hands
 * them to the inherited comparison display.
 */
#include "game/squads/screens/SquadUpgradeScreen.h"

#include "game/board/SmartEntity.h"
#include "game/core/Logger.h"
#include "game/core/Service.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/screens/building/SliderControl.h"

namespace kelvos {

SquadUpgradeScreen::SquadUpgradeScreen(SmartEntity* selectedBuilding) : SquadBuildingScreen(selectedBuilding) {
    // Read only once the layout has come, long after this.
    useUpgradeGroup = true;
}

// InitControls comes first, because the steps after it fill sliders by index.
void SquadUpgradeScreen::OnLoaded() {
    InitControls(SQUAD_SLIDER_COUNT);
    InitHitpoints(SQUAD_SLIDER_HITPOINTS);
    UpdateCapacity(SQUAD_SLIDER_CAPACITY);
    InitReputation();
    SetupTroopGrid();
}

void SquadUpgradeScreen::UpdateCapacity(int32_t sliderIndex) {
    const StatLevels storage = Levels(&BuildingTypeVO::Storage);
    UpdateSlider(sliderIndex, lang->Get(UPGRADE_FIELD_CAPACITY), storage.current, storage.next, storage.max);
}

// The present value is what the inventory says it can hold, while the next and top values follow
// from the building levels. A player without the reputation item gets no bar at all, only a
// warning in the log.
void SquadUpgradeScreen::UpdateReputation(int32_t sliderIndex) {
    Inventory* inventory = Service::CurrentPlayer->Inventory;
    if (!inventory->HasItem(InventoryStorage::INVENTORY_REPUTATION)) {
        sliders[sliderIndex]->HideAll();
        // Only the first PRESTIGE_SLIDER_MAX rows have a prestige bar, so a higher index must not
        // reach into prestigeSliders.
        if (sliderIndex < PRESTIGE_SLIDER_MAX) {
            prestigeSliders[sliderIndex]->HideAll();
        }
        Service::Logger->Warn("No reputation found in your inventory");
        return;
    }
    const int32_t current = inventory->GetItemCapacity(InventoryStorage::INVENTORY_REPUTATION);
    // At the top level there is no next building, so the present one stands in and the next value
    // equals the top value.
    const BuildingTypeVO* next = nextBuildingInfo ? nextBuildingInfo.Get() : buildingInfo.Get();
    const int32_t capacityNext = GameUtils::GetReputationCapacityForLevel(next->Lvl());
    const int32_t capacityTotal = GameUtils::GetReputationCapacityForLevel(maxBuildingInfo->Lvl());
    UpdateSlider(sliderIndex, lang->Get("BUILDING_REPUTATION"), current, capacityNext, capacityTotal);
}

void SquadUpgradeScreen::UpdateSlider(int32_t sliderIndex, const std::string& descText, int32_t capacity,
                                      int32_t capacityNext, int32_t capacityTotal) {
    SetStatName(sliderIndex, descText);
    // The prestige bar is hidden before the comparison is drawn, since ShowComparison may bring it
    // back; in the reverse order it would be lost.
    if (sliderIndex < PRESTIGE_SLIDER_MAX) {
        prestigeSliders[sliderIndex]->HideAll();
    }
    // Thousands separated, the gain after a plus, and a full pair of bars with the prestige gain beside them
    // when the next level is a prestige one.
    ShowComparison(sliderIndex, {capacity, capacityNext, capacityTotal});
}

}  // namespace kelvos
