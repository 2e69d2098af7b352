#include "game/economy/rules/ArmoryUtils.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/galaxy/PlanetRelocationController.h"
#include "game/player/BattleEntry.h"
#include "game/player/BattleHistory.h"
#include "game/player/Building.h"
#include "game/player/Map.h"
#include "game/squads/perks/PerkManager.h"
#include "game/squads/records/Squad.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ConfirmRelocateScreen.h"
#include "play/soak/Holdings.h"
#include "play/soak/HoldingsWalk.h"

namespace kelvos::holdings {
namespace {

// The squad's perk that takes stars off the price of a move.
constexpr const char* RELOCATION_PERKS = "relocation";
constexpr const char* FIRST_RELOCATION_PERK = "perk_relocation1";
constexpr const char* RELOCATE_WITH_THE_PERK = "relocate with the relocation perk";
// The road on which the guns are on as the player moves to a planet that does not take them.
constexpr const char* MOVE_WITH_THE_GUNS_ON = "move with the guns on to a planet that does not take them";
// How many battles the player fights at most for the stars of one move.
constexpr int32_t BATTLES_FOR_A_MOVE = 3;
// How long he goes on sending troops in.
constexpr int32_t BATTLE_SECONDS = 150;

// The planets that the navigation center has unlocked, but for the one the player is on.
std::vector<std::string> PlanetsToMoveTo() {
    std::vector<std::string> planets;
    for (const std::string& planet : Player().UnlockedPlanets) {
        if (!Player().IsCurrentPlanet(planet)) {
            planets.push_back(planet);
        }
    }
    return planets;
}

}  // namespace

// To another planet that the navigation center has unlocked, as the galaxy's screens take the player there.
std::string HoldingsWalk::Relocate() {
    const std::vector<std::string> planets = PlanetsToMoveTo();
    if (planets.empty()) {
        return {};
    }
    // Now and then with an item switched on just before, which the new planet may not take. A walk that is to take
    // every road moves with the guns on to a planet that does not take them until it has, where a move drawn by chance
    // met that on some of its seeds only (84521).
    EquipmentVO* guns = ArmoryUtils::GetCurrentEquipmentDataByID(GUNS);
    std::vector<std::string> withoutGuns;
    if (guns && walkLength >= EVERY_ROAD_WITHIN && !tally.contains(MOVE_WITH_THE_GUNS_ON)) {
        std::ranges::copy_if(planets, std::back_inserter(withoutGuns), [&](const std::string& planet) {
            return !ArmoryUtils::IsEquipmentValidForPlanet(guns, planet);
        });
    }
    const std::string switched = !withoutGuns.empty() ? ActivateEquipment(false, GUNS)
                                 : Roll(2) == 0       ? ActivateEquipment(false)
                                                      : std::string();
    const bool gunsOn = guns && ArmoryUtils::IsEquipmentActive(Service::CurrentPlayer, guns);
    const std::string planet = OneOf(withoutGuns.empty() ? planets : withoutGuns);
    if (!MoveTo(planet)) {
        return {};
    }
    if (gunsOn && !withoutGuns.empty()) {
        ++tally[MOVE_WITH_THE_GUNS_ON];
    }
    return switched.empty() ? planet : Concat(planet, " (", switched, " before)");
}

// A move that the squad's relocation perk makes cheaper: the player unlocks the perk with his reputation where the
// squad has not, switches it on, and wins against other players the stars that the move still lacks, or moves once
// he has them.
std::string HoldingsWalk::RelocateWithTheRelocationPerk() {
    std::vector<std::string> planets = PlanetsToMoveTo();
    std::vector<std::string> done;
    // A move that is free already has nothing for the perk to take off: a walk that is to take every road makes the
    // free move first, which a walk of that length met on each of the road's turns (seed 75001).
    if (!planets.empty() && Player().IsRelocationFree() && walkLength >= EVERY_ROAD_WITHIN &&
        !tally.contains(RELOCATE_WITH_THE_PERK)) {
        if (const std::string planet = OneOf(planets); MoveTo(planet)) {
            ++tally["relocate"];
            done.push_back(Concat("move for nothing to ", planet));
            planets = PlanetsToMoveTo();
        }
    }
    if (planets.empty() || Player().IsRelocationFree()) {
        return Text::Join(done, ", ");
    }
    if (!SwitchOnTheRelocationPerk(done)) {
        return Text::Join(done, ", ");
    }
    // The stars are won at one look and the move is made at the next, a while later.
    const bool earned = Player().IsRelocationRequirementMet();
    for (int32_t battle = 0; battle < BATTLES_FOR_A_MOVE && !Player().IsRelocationRequirementMet(); ++battle) {
        const std::string attacked = AttackForStars();
        if (attacked.empty()) {
            break;
        }
        ++tally["attack another player"];
        done.push_back(Concat("attack ", attacked, ", at ", Player().GetRawRelocationStarsCount(), " of ",
                              Player().GetRequiredRelocationStars(), " stars"));
        // What the battle's end brought up, such as word of the squad, is closed before the next search.
        DismissScreens();
    }
    if (!earned) {
        return Text::Join(done, ", ");
    }
    const std::string planet = OneOf(planets);
    const int32_t stars = Player().GetRequiredRelocationStars();
    if (!MoveTo(planet)) {
        return Text::Join(done, ", ");
    }
    done.push_back(Concat("to ", planet, " for ", stars, " stars"));
    return Text::Join(done, ", ");
}

// Against another player that a search finds, fought for its stars: the player fills his army first and sends it all
// in, a few at a time, until the battle ends; answers whom he attacked and with how many stars.
std::string HoldingsWalk::AttackForStars() {
    if (const std::string trained = TrainInfantry(); !trained.empty()) {
        Note(Concat("  to win stars for the move", trained));
    }
    if (!HasTroops()) {
        return {};
    }
    ReadyADropShip();
    const bool live = IsTheConflictLive();
    // The celebration of what the last battle unlocked comes a moment after it, over the base or the planet's view.
    CloseTheCelebrations();
    game.Tap("ButtonBattle");
    for (int32_t second = 0; second < 5 && !game.CanTap("BtnBattleAction"); ++second) {
        game.Advance(1s);
        CloseTheCelebrations();
    }
    game.Tap("BtnBattleAction");
    PayForTheSearch(true);
    if (!LandTroops()) {
        return "given up, nothing landed";
    }
    if (!FightForTheMissionsFirstStar()) {
        for (int32_t second = 0; second < BATTLE_SECONDS && Service::GameStateMachine->IsIn<BattlePlayState>();
             ++second) {
            if (second % 2 == 0) {
                DeploySome();
            }
            game.Advance(1s);
        }
        FinishTheBattle();
    }
    TakeAConflictBegunInTheBattle(live);
    const std::vector<Ref<BattleEntry>>& log = Player().BattleHistory->GetBattleHistory();
    return log.empty() ? std::string("given up")
                       : Concat(log.back()->DefenderID(), " for ", log.back()->EarnedStars, " stars");
}

// Joins the squad again if he has left it, unlocks the perk or puts his reputation towards it, and makes it active,
// buying off its cooldown or ending another perk for its slot if need be; answers whether it is active.
bool HoldingsWalk::SwitchOnTheRelocationPerk(std::vector<std::string>& done) {
    if (Service::PerkManager->IsPerkGroupActive(RELOCATION_PERKS)) {
        return true;
    }
    if (const std::string joined = JoinTheSquad(); !joined.empty()) {
        ++tally["join the squad"];
        done.push_back("join the squad");
    }
    if (!CurrentSquad()->Perks->Available.contains(RELOCATION_PERKS)) {
        const std::string invested = InvestInAPerk(FIRST_RELOCATION_PERK);
        if (invested.empty()) {
            return false;
        }
        ++tally["invest in a perk"];
        done.push_back("invest " + invested);
        if (!CurrentSquad()->Perks->Available.contains(RELOCATION_PERKS)) {
            return false;
        }
    }
    const std::string perk = CurrentSquad()->Perks->Available.at(RELOCATION_PERKS);
    if (Service::PerkManager->IsPerkGroupInCooldown(RELOCATION_PERKS)) {
        const int32_t crystals = Player().CurrentCrystalsAmount();
        Service::PerkManager->PurchaseCooldownSkip(perk);
        game.SyncWithServer();
        if (Player().CurrentCrystalsAmount() >= crystals) {
            return false;
        }
        ++tally["cancel a perk or buy off its cooldown"];
        done.push_back("buy off the cooldown of " + perk);
    }
    if (!Service::PerkManager->HasEmptyPerkActivationSlot(GameUtils::GetSquadLevelUIDFromSquad(CurrentSquad()))) {
        const std::string other = Service::PerkManager->GetPlayerActivePerkIds().front();
        if (!Service::PerkManager->CancelPlayerPerk(other)) {
            return false;
        }
        game.SyncWithServer();
        ++tally["cancel a perk or buy off its cooldown"];
        done.push_back("cancel " + other);
    }
    if (ActivateAPerk(RELOCATION_PERKS).empty()) {
        return false;
    }
    ++tally["activate a perk"];
    done.push_back("switch on " + perk);
    return true;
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
        // The offer of what the player lacks may take a moment before it takes touches: he waits for it.
        for (int32_t second = 0;
             second < 5 && !game.CanTap("BtnPay") && !game.CanTap("BtnOptionPay1") && !game.CanTap("BtnPrimary");
             ++second) {
            game.Advance(1s);
        }
        for (int32_t offer = 0; offer < 2 && TakeTheOfferToFreeAWorker(); ++offer) {
            paid = true;
        }
    });
    return upgraded.empty() ? upgraded
                            : Concat(upgraded, " for ", planet, paid ? ", with crystals for what it lacked" : "");
}

}  // namespace kelvos::holdings
