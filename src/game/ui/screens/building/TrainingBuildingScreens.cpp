/*
 * Shows how full a training building's queue is, and what its next level adds. Selecting a
 * building sets the delivery type, which picks the wording of the rows. The info screen then
 * listens for troop inventory events and redraws its queue row until it is destroyed. The upgrade
 * screen replaces that loading step: it shows capacity and builds a grid of cards for the newly
 * unlocked units, each with a tag that a click uses to open the unit's details.
 */
#include "game/ui/screens/building/TrainingBuildingScreens.h"

#include "game/board/BuildingLookupController.h"
#include "game/board/SmartEntity.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ContractUtils.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/RecordInterfaces.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/units/SpecialAttackTypeVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/ui/framework/controls/ItemTags.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXElement.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/framework/elements/UXSlider.h"
#include "game/ui/framework/lists/UXGrid.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/ScreenHelpers.h"
#include "game/ui/screens/building/SliderControl.h"
#include "game/views/camera/projectors/ProjectorConfig.h"
#include "game/views/camera/projectors/ProjectorUtils.h"

namespace kelvos {

namespace {

struct TrainerStringIds {
    const char* queue;
    const char* capacity;
    const char* unlocks;
};

// Types without a case of their own, including Invalid, fall back to the troop wording. The texts
// are ids for Lang, not display text.
TrainerStringIds TrainerStringsFor(DeliveryType type) {
    switch (type) {
        case DeliveryType::Vehicle:
            return {"CONSTRUCTION_CAPACITY", "UPGRADE_FIELD_VEHICLE_CAPACITY", "UNLOCKS_VEHICLES"};
        case DeliveryType::Starship:
            return {"TRAINING_CAPACITY", "UPGRADE_FIELD_STARSHIP_CAPACITY", "UNLOCKS_STARSHIPS"};
        case DeliveryType::Hero:
            return {"TRAINING_CAPACITY", "UPGRADE_FIELD_CAPACITY", "UNLOCKS_HEROES"};
        case DeliveryType::Mercenary:
            return {"HIRE_CAPACITY", "UPGRADE_FIELD_MERCENARY_CAPACITY", "UNLOCKS_MERCENARIES"};
        default:
            return {"TRAINING_CAPACITY", "UPGRADE_FIELD_CAPACITY", "UNLOCKS_TROOPS"};
    }
}

}  // namespace

TrainingInfoScreen::TrainingInfoScreen(SmartEntity* trainingBuilding) : BuildingInfoScreen(trainingBuilding) {}

void TrainingInfoScreen::SetSelectedBuilding(SmartEntity* building) {
    BuildingInfoScreen::SetSelectedBuilding(building);
    // The type is derived from buildingInfo, so the base call must come first. With no building
    // info the previous type stays.
    if (buildingInfo) {
        deliveryType = ContractUtils::GetTroopContractTypeByBuilding(buildingInfo);
    }
}

void TrainingInfoScreen::OnLoaded() {
    InitControls(TRAINING_SLIDER_COUNT);
    InitHitpoints(TRAINING_SLIDER_HITPOINTS);
    SetStatName(TRAINING_SLIDER_CAPACITY, lang->Get(TrainerStringsFor(deliveryType).queue));
    UpdateHousingSpace();
    // Registered after the row is filled. OnDestroyElement must undo this with the same event id,
    // or events could still reach a closed screen.
    Service::EventManager->RegisterObserver(this, EventId::InventoryTroopUpdated);
}

void TrainingInfoScreen::RefreshView() {
    // An event can arrive while the bars are not on show, and then the row is left untouched.
    if (IsShowingBars()) {
        UpdateHousingSpace();
    }
}

void TrainingInfoScreen::UpdateHousingSpace() {
    // Counts space, not units: if two queued units take 3 each, the row shows 6 out of the
    // building's storage.
    const int used = ContractUtils::CalculateSpaceOccupiedByQueuedTroops(selectedBuilding);
    ShowFraction(TRAINING_SLIDER_CAPACITY, used, buildingInfo->Storage());
    ResetPrestigeBar(TRAINING_SLIDER_CAPACITY, PrestigeSliderControl::STAT_STORAGE);
}

EatResponse TrainingInfoScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::InventoryTroopUpdated) {
        RefreshView();
    }
    // The base class still gets the event after the refresh, so its own handling is not lost.
    return BuildingInfoScreen::OnEvent(id, cookie);
}

void TrainingInfoScreen::OnDestroyElement() {
    Service::EventManager->UnregisterObserver(this, EventId::InventoryTroopUpdated);
    BuildingInfoScreen::OnDestroyElement();
}

TrainingUpgradeScreen::TrainingUpgradeScreen(SmartEntity* selectedBuilding) : TrainingInfoScreen(selectedBuilding) {
    useUpgradeGroup = true;
}

// The unlock section is shown first and hidden again by InitUnlockItemGrid if no card is made.
void TrainingUpgradeScreen::InitGroups() {
    TrainingInfoScreen::InitGroups();
    ui.Show("UnlockItems");
}

void TrainingUpgradeScreen::InitLabels() {
    TrainingInfoScreen::InitLabels();
    ui.SetText("LabelUnlock", lang->Get(TrainerStringsFor(deliveryType).unlocks));
}

// Does not call the info version, so this screen shows no queue and does not register for troop
// inventory events.
void TrainingUpgradeScreen::OnLoaded() {
    InitControls(TRAINING_SLIDER_COUNT);
    InitHitpoints(TRAINING_SLIDER_HITPOINTS);
    UpdateCapacity(TRAINING_SLIDER_CAPACITY);
    InitUnlockItemGrid();
}

void TrainingUpgradeScreen::UpdateCapacity(int slot) {
    InitStorage(slot, TrainerStringsFor(deliveryType).capacity);
    const StatLevels capacity = Levels(&BuildingTypeVO::Storage);
    // Some levels add no capacity. With 30 now and 30 next, the next label and bar are hidden;
    // with 30 and 35 they stay.
    if (capacity.next <= capacity.current) {
        sliders[slot]->NextLabel->SetVisible(false);
        sliders[slot]->NextSlider->SetVisible(false);
    }
}

void TrainingUpgradeScreen::InitUnlockItemGrid() {
    unlockGrid = ui.Grid("BuildingUnlockGrid", "BuildingUnlockTemplate");
    std::vector<IDeployableVO*> units;
    // Without a next level the type becomes Invalid, which takes the default case. That keeps
    // nextBuildingInfo from being dereferenced when null and leaves the unit list empty.
    switch (nextBuildingInfo ? nextBuildingInfo->Type() : BuildingType::Invalid) {
        case BuildingType::Barracks:
        case BuildingType::Factory:
        case BuildingType::HeroMobilizer:
        case BuildingType::Cantina:
            Append(units, Service::BuildingLookupController->GetTroopsUnlockedByBuilding(nextBuildingInfo->Uid()));
            break;
        case BuildingType::FleetCommand:
            Append(units, Service::BuildingLookupController->GetStarshipsUnlockedByBuilding(nextBuildingInfo->Uid()));
            break;
        default:
            break;
    }
    CreateUnlockCards(units);
    // Tests the grid and not the unit list, because CreateUnlockCards can skip every unit it is
    // given.
    if (unlockGrid->Count() == 0) {
        ui.Hide("UnlockItems");
    } else {
        ScreenHelpers::CenterOrRewind(unlockGrid);
    }
}

void TrainingUpgradeScreen::CreateUnlockCards(const std::vector<IDeployableVO*>& units) {
    // Cleared so that a second call doesn't leave tags from earlier cards in the list passed to
    // ShowUnitInfo.
    troopListForInfoScreen.clear();
    for (IDeployableVO* unlocked : units) {
        // Swaps the unlocked unit for its entry at the researched level. Units with no such entry,
        // or not meant for players, get no card.
        IDeployableVO* unit = ScreenHelpers::AtResearchedLevel(unlocked);
        if (!unit || !unit->PlayerFacing()) {
            continue;
        }
        auto* tag = New<TroopUpgradeTag>(unit, true);
        // The list holds a reference to the tag, so it outlives this loop and can be passed on
        // when a card is clicked.
        troopListForInfoScreen.emplace_back(tag);

        // The clone is named by the unit's uid, and the next line finds it by that same name, so
        // the clone must come first and both must use the same uid.
        UXElement* item = unlockGrid->CloneTemplateItem(unit->Uid());
        const ElementScope card = ui.Item(unit->Uid());
        card.OnClick("BuildingUnlockCard", Bind(this, &TrainingUpgradeScreen::OnUnlockCardClicked), tag);
        ScreenHelpers::Project(ProjectorUtils::GenerateGeometryConfig(unit, card.Sprite("SpriteItemImageTroops")),
                               AnimationPreference::AnimationPreferred);
        card.SetText("LabelUnlockCount", LangUtils::GetMultiplierText(1));
        // Added once its contents are set; the unit's own order value decides its place, not the
        // order of the loop.
        unlockGrid->AddItem(item, unit->Order());
    }
}

// The whole list goes along with the button, so the details view has the other unlocked units as
// well as the clicked one.
void TrainingUpgradeScreen::OnUnlockCardClicked(UXButton* button) {
    ShowUnitInfo(button, troopListForInfoScreen);
}

void TrainingUpgradeScreen::OnDestroyElement() {
    // The grid is emptied while the reference still exists, then dropped before the base class
    // tears down the rest.
    ScreenHelpers::ClearList(unlockGrid);
    unlockGrid = nullptr;
    TrainingInfoScreen::OnDestroyElement();
}

}  // namespace kelvos
