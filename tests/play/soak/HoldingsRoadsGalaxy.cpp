#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/Building.h"
#include "game/player/Map.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"

namespace kelvos::holdings {

// To another planet that the navigation center has unlocked, as the galaxy's screens take the player there.
std::string HoldingsWalk::Relocate() {
    std::vector<std::string> planets;
    for (const std::string& planet : Player().UnlockedPlanets) {
        if (!Player().IsCurrentPlanet(planet)) {
            planets.push_back(planet);
        }
    }
    if (planets.empty()) {
        return {};
    }
    // Now and then with an item switched on just before, which the new planet may not take.
    const std::string switched = Roll(2) == 0 ? ActivateEquipment(false) : std::string();
    const std::string planet = OneOf(planets);
    if (!MoveTo(planet)) {
        return {};
    }
    return switched.empty() ? planet : Concat(planet, " (", switched, " before)");
}

// To the planet, through the galaxy's confirmation of the move; answers whether the player arrived.
bool HoldingsWalk::MoveTo(const std::string& planet) {
    ConfirmRelocateScreen::ShowModal(Get<PlanetVO>(planet), nullptr, nullptr);
    game.Advance(1s);
    // With the stars, or for nothing, the first button moves; without them the second pays crystals.
    const char* button = game.CanTap("BtnPrimary_2option") ? "BtnPrimary_2option" : "BtnSkip";
    if (!game.CanTap(button)) {
        game.Back();
        return false;
    }
    game.Tap(button);
    if (game.CanTap("BtnPrimary")) {
        game.Tap("BtnPrimary");
    }
    game.WaitUntil([] { return !Service::PlanetRelocationController->IsRelocationInProgress(); }, "the arrival", 90s);
    game.WaitForState<HomeState>(90s);
    game.Advance(2s);
    return Player().IsCurrentPlanet(planet);
}

// The first navigation center, bought in the store and placed where the game offers, for a planet of its
// choice; it makes the next move free.
std::string HoldingsWalk::BuildTheNavigationCenter() {
    const bool built = std::ranges::any_of(Player().Map->Buildings, [](const Building* building) {
        return Text::Contains(building->Uid, "NavigationCenter");
    });
    const BuildingTypeVO* first = Get<BuildingTypeVO>("empireNavigationCenter1");
    if (built || !HasFreeWorker() || first->Credits() > Player().CurrentCreditsAmount()) {
        return {};
    }
    OpenStoreTab("Structures");
    game.Tap(UXUtils::FormatAppendedName("BtnFilter", "tab_2"));
    const std::string card = UXUtils::FormatAppendedName("ButtonItemCard", "empireNavigationCenter1");
    if (!game.CanTap(card)) {
        CloseTheStore();
        return {};
    }
    game.Tap(card);
    game.Advance(1s);
    game.Tap("buttonAccept");
    const std::string planet = OneOf<std::string>({"planet2", "planet3"});
    game.Tap(Format("{0:D8}_{1}", Get<PlanetVO>(planet)->Order(), planet));
    game.Tap("ButtonTutorialConfirm");
    game.Tap("BtnPrimary");
    game.Advance(2s);
    // The store left the base in its editor, where the new building was placed.
    if (game.CanTap("ButtonExitEdit")) {
        game.Tap("ButtonExitEdit");
    }
    game.WaitForState<HomeState>();
    return Concat("for ", planet);
}

// The navigation center's next level, from its upgrade screen, for one of the planets that it does not open yet.
std::string HoldingsWalk::UpgradeTheNavigationCenter() {
    const auto center = std::ranges::find_if(Player().Map->Buildings, [](const Building* building) {
        return Text::Contains(building->Uid, "NavigationCenter");
    });
    if (center == Player().Map->Buildings.end()) {
        return {};
    }
    std::vector<std::string> locked;
    for (const std::string planet : {"planet1", "planet2", "planet3"}) {
        if (!Player().IsPlanetUnlocked(planet) && !Player().IsCurrentPlanet(planet)) {
            locked.push_back(planet);
        }
    }
    if (locked.empty()) {
        return {};
    }
    const std::string planet = OneOf(locked);
    // The screen asks for the planet first; what the player lacks, the currency and then a worker, it offers
    // before it asks to confirm the planet picked.
    bool paid = false;
    const std::string upgraded = UpgradeThroughTheScreens((*center)->Key, "BtnPrimary", true, [&] {
        game.Tap(Format("{0:D8}_{1}", Get<PlanetVO>(planet)->Order(), planet));
        game.Advance(1s);
        game.Tap("ButtonPrimary");
        game.Advance(1s);
        for (int32_t offer = 0; offer < 2 && TakeTheOfferToFreeAWorker(); ++offer) {
            paid = true;
        }
    });
    return upgraded.empty() ? upgraded
                            : Concat(upgraded, " for ", planet, paid ? ", with crystals for what it lacked" : "");
}

}  // namespace kelvos::holdings
