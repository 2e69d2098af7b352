/*
 * Shows the planet's name and opens its loot table, with a badge that tells whether the featured
 * loot differs from what the player last saw. Each refresh computes a checksum of the loot and
 * compares it with the one stored in the preferences for that planet. Opening the loot table, or
 * changing the planet while it is open, stores the new checksum.
 */
#include "game/galaxy/details/PlanetDetailsPlanetInfoViewModule.h"

#include "game/core/EventId.h"
#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/galaxy/details/PlanetDetailsScreen.h"
#include "game/galaxy/details/PlanetLootTableScreen.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "runtime/widgets/controls/Button.h"

namespace kelvos {
namespace {

constexpr const char* PLANET_INFO_BUTTON = "BtnActionRewards";
constexpr const char* NEW_LOOT_BADGE = "ContainerJewelRewards";

}  // namespace

PlanetDetailsPlanetInfoViewModule::PlanetDetailsPlanetInfoViewModule(PlanetDetailsScreen* screen)
    : AbstractPlanetDetailsViewModule(screen) {}

void PlanetDetailsPlanetInfoViewModule::OnScreenLoaded() {
    ui.OnClick(PLANET_INFO_BUTTON, Bind(this, &PlanetDetailsPlanetInfoViewModule::OnPlanetInfoButtonClicked))
        ->SetEnabled(true);
    Localize("LabelBtnActionRewards", "PLANET_PLAYSCREEN_INFO");
    Localize("LabelJewelRewards", "HQ_BADGE");
    RefreshScreenForPlanetChange();
}

void PlanetDetailsPlanetInfoViewModule::RefreshScreenForPlanetChange() {
    Localize("LabelPlanetName", ViewedPlanet()->LoadingScreenText());
    currentFeaturedLootHash = Service::InventoryCrateRewardController->CalculatePlanetRewardChecksum(ViewedPlanet());
    ui.Show(NEW_LOOT_BADGE, ShouldBadgeForNewLoot());
    // The open loot table follows the screen to the new planet, whose loot then counts as seen.
    if (lootScreen) {
        lootScreen->RefreshWithNewPlanet(screen->CurrentPlanet);
        SaveLastFeaturedLootHash();
    }
}

// Under this key lies the checksum of the planet's loot as the player last saw it.
std::string PlanetDetailsPlanetInfoViewModule::LootHashKey() const {
    // A planet with the Uid "abc" uses the key "plh_abc", so seeing one planet's loot leaves the
    // badges of others alone.
    return "plh_" + ViewedPlanet()->Uid();
}

bool PlanetDetailsPlanetInfoViewModule::ShouldBadgeForNewLoot() const {
    return Service::SharedPlayerPrefs->GetPref<std::string>(LootHashKey()) != currentFeaturedLootHash;
}

void PlanetDetailsPlanetInfoViewModule::SaveLastFeaturedLootHash() {
    if (ShouldBadgeForNewLoot()) {
        Service::SharedPlayerPrefs->SetPref(LootHashKey(), currentFeaturedLootHash);
    }
}

void PlanetDetailsPlanetInfoViewModule::OnPlanetInfoButtonClicked(UXButton* button) {
    // The button stays off until OnScreenClosed, so a quick second tap can't open another loot
    // table.
    button->SetEnabled(false);
    Service::EventManager->SendEvent(EventId::LootTableButtonTapped);
    lootScreen = New<PlanetLootTableScreen>(screen->CurrentPlanet);
    lootScreen->OnModalResult = Bind(this, &PlanetDetailsPlanetInfoViewModule::OnScreenClosed);
    Service::ScreenController->AddScreen(lootScreen, /*modal=*/false);
    SaveLastFeaturedLootHash();
    // This must follow the assignment of lootScreen: the screen refreshes its panels here, and
    // that refresh passes the planet on to the open table.
    screen->ShowPlanetInfoUI();
}

void PlanetDetailsPlanetInfoViewModule::OnScreenClosed() {
    lootScreen = nullptr;
    ui.Button(PLANET_INFO_BUTTON)->SetEnabled(true);
    ui.Hide(NEW_LOOT_BADGE);
    screen->HidePlanetInfoUI();
}

void PlanetDetailsPlanetInfoViewModule::OnClose() {
    if (PlanetLootTableScreen* open = std::exchange(lootScreen, nullptr)) {
        // Without its callback the table closes silently; OnScreenClosed would otherwise bring the
        // overview back on a screen that is itself closing.
        open->OnModalResult = nullptr;
        open->CloseNoTransition(nullptr);
    }
}

}  // namespace kelvos
