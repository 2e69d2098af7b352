/*
 * Ties a dialog to a selected building entity and to the type record taken from it. OnCreated sets
 * both, InitButtons subscribes to perk and entity events, and OnEvent then either refreshes the
 * perks button or closes the screen. The subscription ends when the screen is destroyed, or
 * earlier if the building's entity goes.
 */
#include "game/ui/screens/SelectedBuildingScreen.h"

#include "game/board/BuildingController.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/squads/SquadServices.h"
#include "game/squads/perks/PerkManager.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/elements/UXSprite.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {

SelectedBuildingScreen::SelectedBuildingScreen(const std::string& assetName, SmartEntity* selectedBuilding)
    : ClosableScreen(assetName), selectedBuilding(selectedBuilding) {}

void SelectedBuildingScreen::OnCreated() {
    ClosableScreen::OnCreated();
    SetSelectedBuilding(selectedBuilding);
}

void SelectedBuildingScreen::SetSelectedBuilding(SmartEntity* building) {
    selectedBuilding = building;
    // The record follows the building and is null without one. A building that is given needs its
    // BuildingComp.
    buildingInfo = building ? building->BuildingComp->BuildingType.Get() : nullptr;
}

void SelectedBuildingScreen::OnScreenLoaded() {
    fragmentSprite = ui.Sprite("SpriteIconFragmentUpgrade");
    fragmentSprite->SetVisible(false);
}

void SelectedBuildingScreen::SetupFragmentSprite(int quality) {
    UXUtils::SetupFragmentIconSprite(fragmentSprite, quality);
}

void SelectedBuildingScreen::InitButtons() {
    Service::EventManager->RegisterObserver(this, {EventId::ActivePerksUpdated, EventId::EntityDestroyed});
    ClosableScreen::InitButtons();
    SetupPerksButton();
}

void SelectedBuildingScreen::SetupPerksButton() {
    const bool perkApplies = Service::PerkManager->IsPerkAppliedToBuilding(buildingInfo);
    ui.Show("TitleGroup", !perkApplies);
    ui.Show("TitleGroupPerks", perkApplies);
    // The record travels as the button's tag, from which OnPerksButtonClicked reads it back. Each
    // perk update passes here again and sets the tag and handler anew.
    ui.OnClick("btnPerks", Bind(this, &SelectedBuildingScreen::OnPerksButtonClicked), buildingInfo);
}

void SelectedBuildingScreen::OnPerksButtonClicked(UXButton* button) {
    Service::PerkViewController->ShowActivePerksScreen(button->Tag.As<BuildingTypeVO>());
}

EatResponse SelectedBuildingScreen::OnEvent(EventId id, const Cookie& cookie) {
    if (id == EventId::ActivePerksUpdated) {
        SetupPerksButton();
    } else if (id == EventId::EntityDestroyed && selectedBuilding && cookie.As<uint32_t>() == selectedBuilding->ID) {
        // The observers are dropped first, so that no further perk or entity event reaches a
        // screen that is closing. The reference to the destroyed entity then gives way to whatever
        // building is selected now.
        UnregisterEvents();
        selectedBuilding = Service::BuildingController->SelectedBuilding();
        CloseNoTransition({});
    }
    return ClosableScreen::OnEvent(id, cookie);
}

void SelectedBuildingScreen::UnregisterEvents() {
    Service::EventManager->UnregisterObserver(this, {EventId::ActivePerksUpdated, EventId::EntityDestroyed});
}

void SelectedBuildingScreen::OnDestroyElement() {
    UnregisterEvents();
    ClosableScreen::OnDestroyElement();
}

}  // namespace kelvos
