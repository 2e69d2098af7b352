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
    ConfirmRelocateScreen::ShowModal(Get<PlanetVO>(planet), nullptr, nullptr);
    game.Advance(1s);
    // With the stars, or for nothing, the first button moves; without them the second pays crystals.
    const char* button = game.CanTap("BtnPrimary_2option") ? "BtnPrimary_2option" : "BtnSkip";
    if (!game.CanTap(button)) {
        game.Back();
        return {};
    }
    game.Tap(button);
    if (game.CanTap("BtnPrimary")) {
        game.Tap("BtnPrimary");
    }
    game.WaitUntil([] { return !Service::PlanetRelocationController->IsRelocationInProgress(); }, "the arrival", 90s);
    game.WaitForState<HomeState>(90s);
    game.Advance(2s);
    return switched.empty() ? planet : Concat(planet, " (", switched, " before)");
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

}  // namespace kelvos::holdings
