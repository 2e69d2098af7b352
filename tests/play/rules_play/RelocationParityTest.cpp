#include "game/economy/GameRules.h"
#include "game/economy/shared/RelocationRules.h"
#include "game/server/commands/WorldCommands.h"
#include "play/rules_play/ParityTable.h"
#include "support/PlayerEdits.h"

namespace kelvos {

namespace {

using Model = nlohmann::json;

// Long after any test's clock.
constexpr int64_t PERK_END = 2'000'000'000;

// The starter headquarters' move takes three stars, or five crystals for each that is missing.
struct Traveller {
    bool navigationCenter = true;
    int32_t stars = 3;
    int32_t crystals = 0;
    // The squad's perk that takes two stars off a move.
    bool perk = false;
};

std::function<void(Model&)> Saved(Traveller traveller) {
    return [=](Model& model) {
        if (traveller.navigationCenter) {
            PlayerEdits::AddBuilding(model, "empireNavigationCenter1", 8, 8);
        }
        // Opened, and kept by the saved state, as if a planet were ever taken out of the content.
        model["unlockedPlanets"] = {"planet2", "planet9"};
        model["relocationStarCount"] = traveller.stars;
        model["inventory"]["storage"]["crystals"]["amount"] = traveller.crystals;
        if (traveller.perk) {
            model["perksInfo"]["perks"]["activatedPerks"] = {
                {{"perkId", "perk_relocation2"}, {"startTime", 0}, {"endTime", PERK_END}}};
        }
    };
}

// As the relocation dialog offers it: a planet that it opens for, then the stars or the crystals.
std::function<Rules::Verdict()> Relocating(std::string planet, bool payWithCrystals) {
    return [=] { return Rules::CanRelocate(GameRules::Content(), GameRules::Holdings(), planet, payWithCrystals); };
}

std::function<ICommand*()> RelocateTo(std::string planet, bool payWithCrystals) {
    return [=]() -> ICommand* {
        return New<PlanetRelocationCommand>(New<RelocatePlanetRequest>(planet, payWithCrystals));
    };
}

const bool RELOCATION_ROWS = AddParityRows({
    // Where to: a planet that the player has opened, not the one where his base stands, once he has a navigation
    // center; the content must have the planet, whatever his saved state lists.
    {"AMoveToAnOpenedPlanet", ServerAction::PLAYER_PLANET_RELOCATE, Saved({}), Relocating("planet2", false),
     RelocateTo("planet2", false)},
    {"AMoveToAPlanetNotOpened", ServerAction::PLAYER_PLANET_RELOCATE, Saved({}), Relocating("planet3", false),
     RelocateTo("planet3", false), false},
    {"AMoveToAPlanetThatTheContentLacks", ServerAction::PLAYER_PLANET_RELOCATE, Saved({}), Relocating("planet9", false),
     RelocateTo("planet9", false), false},
    {"AMoveToThePlanetWhereTheBaseStands", ServerAction::PLAYER_PLANET_RELOCATE, Saved({}),
     Relocating("planet1", false), RelocateTo("planet1", false), false},
    {"AMoveWithoutANavigationCenter", ServerAction::PLAYER_PLANET_RELOCATE, Saved({.navigationCenter = false}),
     Relocating("planet2", false), RelocateTo("planet2", false), false},
    // What it costs: the stars, the crystals for those missing, or nothing for the free move.
    {"AMoveShortOfStars", ServerAction::PLAYER_PLANET_RELOCATE, Saved({.stars = 1}), Relocating("planet2", false),
     RelocateTo("planet2", false), false},
    {"AMovePaidForWithCrystals", ServerAction::PLAYER_PLANET_RELOCATE, Saved({.stars = 1, .crystals = 10}),
     Relocating("planet2", true), RelocateTo("planet2", true)},
    {"AMoveShortOfCrystals", ServerAction::PLAYER_PLANET_RELOCATE, Saved({.stars = 1, .crystals = 9}),
     Relocating("planet2", true), RelocateTo("planet2", true), false},
    {"AMoveThatTheSquadsPerkMakesCheaper", ServerAction::PLAYER_PLANET_RELOCATE, Saved({.stars = 1, .perk = true}),
     Relocating("planet2", false), RelocateTo("planet2", false)},
    {"TheFreeMove", ServerAction::PLAYER_PLANET_RELOCATE, Saved({.stars = Rules::FREE_RELOCATION}),
     Relocating("planet2", false), RelocateTo("planet2", false)},
});

}  // namespace

}  // namespace kelvos
