#include <map>

#include "game/board/BuildingController.h"
#include "game/board/EntityController.h"
#include "game/board/Nodes.h"
#include "game/board/SmartEntity.h"
#include "game/board/components/BuildingComponent.h"
#include "game/board/components/TransformComponent.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/startup/states/BattleStartState.h"
#include "game/startup/states/BattleStates.h"
#include "game/startup/states/EditStates.h"
#include "game/startup/states/HomeState.h"
#include "game/startup/states/MapStates.h"
#include "game/staticdata/records/RecordEnums.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/ui/framework/UXUtils.h"
#include "play/road/RoadStations.h"

namespace kelvos {
namespace {

// One newcomer's road through the whole game, by touches on what is on the screen.
class Road : public RoadStations {
protected:
    // Lets a building's construction or upgrade run out, and the hut's Kobit come home.
    void WaitForWorkOn(const std::string& key) {
        game.WaitUntil([&] { return !Service::ISupportController->FindCurrentContract(key); }, "the work on " + key,
                       600s);
        game.Advance(2s);
    }

    // Buys a building in the store, drags it from where the store puts it to a cell of its own, and places it.
    std::string Buy(const std::string& tab, const std::string& uid, int x, int z) {
        game.Tap("ButtonStore");
        game.Tap("Tab" + tab);
        game.Advance(1s);
        game.Tap(On("ButtonItemCard", uid));
        game.Advance(1s);
        const TransformComponent* place = Service::BuildingController->PurchasingBuilding()->TransformComp;
        const float toCenterX = place->CenterX() - static_cast<float>(place->X);
        const float toCenterZ = place->CenterZ() - static_cast<float>(place->Z);
        game.Drag(game.PointOfCell(place->CenterX(), place->CenterZ()),
                  game.PointOfCell(static_cast<float>(x) + toCenterX, static_cast<float>(z) + toCenterZ));
        game.Advance(1s);
        Station("placing-" + uid);
        game.Tap("buttonAccept");
        PayIfAsked("paying-" + uid);
        game.Advance(1s);
        // Placing leaves the base in its editing mode, until Done.
        game.Tap("ButtonExitEdit");
        game.WaitForState<HomeState>();
        const std::string key = game.KeyOf(uid);
        EXPECT_EQ(game.Entity(key)->TransformComp->X, x) << uid;
        EXPECT_EQ(game.Entity(key)->TransformComp->Z, z) << uid;
        return key;
    }

    void Train(const std::string& key, const std::string& button, const std::string& card, int count,
               const std::string& station = {}) {
        game.TapBuilding(key);
        TapContextButton(button);
        game.Advance(1s);
        for (int unit = 0; unit < count; ++unit) {
            game.Tap(card);
            PayIfAsked();
        }
        game.Advance(1s);
        Station(station.empty() ? "training-" + button : station);
        game.Tap("BtnClose");
        game.Advance(1s);
    }

    static int Count(const std::string& storage, const std::string& uid) {
        const Inventory* inventory = Player().Inventory;
        const InventoryStorage* units = storage == "hero"            ? inventory->Hero.Get()
                                        : storage == "specialAttack" ? inventory->SpecialAttack.Get()
                                                                     : inventory->Troop.Get();
        return units->GetItemAmount(uid);
    }

    static Belongings Take() { return TakeBelongings(); }
};

TEST_P(Road, ANewcomerPlaysFromTheTermsToAReplayAndFindsItAllAgain) {
    // The first start: the terms, then the base.
    game.options.termsAccepted = false;
    game.Launch();
    game.WaitUntil([&] { return game.CanTap("BtnPrimary"); }, "the terms", 90s);
    game.Advance(1s);
    Station("terms");
    game.Tap("BtnPrimary");
    game.WaitForState<HomeState>(60s);
    game.Advance(10s);
    Station("base");

    // A generator that has run a while gives what it made at a touch.
    const std::string generator = game.KeyOf("CreditGenerator");
    game.Advance(std::chrono::hours(2));
    const int beforeCollecting = Player().CurrentCreditsAmount();
    game.TapBuilding(generator);
    game.Advance(2s);
    Station("collected");
    EXPECT_GT(Player().CurrentCreditsAmount(), beforeCollecting);
    LetGo();

    // The headquarters' next level opens the hero's building; the crystals finish it at once.
    const std::string hq = game.KeyOf("HQ");
    game.TapBuilding(hq);
    TapContextButton("Upgrade");
    game.Advance(1s);
    Station("upgrade-hq");
    game.Tap("ButtonPrimary");
    PayIfAsked();
    game.Advance(2s);
    ASSERT_TRUE(Service::ISupportController->FindCurrentContract(hq));
    // The headquarters stays selected, with its new buttons.
    game.Advance(1s);
    Station("upgrading-hq");
    TapContextButton("Finish_Now");
    PayIfAsked();
    game.WaitUntil([&] { return game.Building(hq).Lvl() == 3; }, "the headquarters' next level", 60s);
    // The new level is celebrated.
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the celebration", 90s);
    game.Advance(3s);
    Station("celebration");
    game.Tap("ButtonPrimaryAction");
    game.Advance(2s);

    // Two buildings from the store: one for starships, one for heroes.
    const std::string fleet = Buy("Structures", Uid("FleetCommand1"), 6, 6);
    WaitForWorkOn(fleet);
    const std::string mobilizer = Buy("Structures", Uid("HeroMobilizer1"), -10, 9);
    WaitForWorkOn(mobilizer);
    Station("bought");

    // The wall in front of the headquarters moves back a cell as one line.
    const std::string wall = "bld_14";
    const int wallZ = game.Entity(wall)->TransformComp->Z;
    game.TapBuilding(wall);
    TapContextButton("Move");
    game.WaitForState<EditBaseState>();
    game.Advance(2s);
    TapContextButton("SelectRow");
    const TransformComponent* at = game.Entity(wall)->TransformComp;
    game.Drag(game.PointOfCell(at->CenterX(), at->CenterZ()), game.PointOfCell(at->CenterX(), at->CenterZ() - 1));
    game.Advance(1s);
    Station("wall-moved");
    EXPECT_EQ(game.Entity(wall)->TransformComp->Z, wallZ - 1);
    game.Tap("ButtonExitEdit");
    game.WaitForState<HomeState>();

    // An army: riflemen from the barracks, a starship and a hero.
    const std::string rifleman = Uid("Rifleman1");
    const std::string hero = Uid("Commander1");
    const std::string ship = Uid("Strafer1");
    Train(game.KeyOf("Barracks"), "Train", On("ButtonTroopItemCard", rifleman), 20);
    Train(fleet, "Commission", On("ButtonTroopItemCard", ship), 1);
    Train(mobilizer, "Mobilize", On("ButtonHeroItemCard", hero), 1);
    game.WaitUntil(
        [&] { return Count("troop", rifleman) == 20 && Count("specialAttack", ship) == 1 && Count("hero", hero) == 1; },
        "the army", 600s);
    LetGo();
    Station("army");

    // The galaxy, and an opponent.
    game.Tap("ButtonBattle");
    game.WaitForState<GalaxyState>(90s);
    game.Advance(4s);
    Station("galaxy");
    game.Tap("BtnBattleAction");
    PayIfAsked();
    game.WaitForState<BattleStartState>();
    game.Advance(2s);
    Station("opponent");

    // Everyone in: the hero first, then the riflemen, then the starship over the defences.
    const int creditsBefore = Player().CurrentCreditsAmount();
    game.Tap(On("CheckboxTroop", hero));
    game.TapCell(-4, -21);
    game.Tap(On("CheckboxTroop", rifleman));
    for (int unit = 0; unit < 20; ++unit) {
        game.TapCell(static_cast<float>(-10 + unit), -21);
    }
    game.Advance(3s);
    Station("battle");
    game.Tap(On("CheckboxTroop", ship));
    game.TapCell(0, 0);
    game.Advance(3s);
    Station("starship");
    WaitForResult();
    Station("result");
    EXPECT_TRUE(
        game.IsShown("StarAnim1_" + std::string(GetParam() == FactionType::Empire ? "Empire" : "Rovuz") + "Star"));

    // The replay, then home with the loot.
    game.Tap("ButtonReplayBattle");
    game.WaitForState<BattlePlaybackState>();
    game.Advance(5s);
    Station("replay");
    // What is left of the replay: the battle's length so far, less the five seconds watched.
    EXPECT_NE(game.TextOf("LabelReplayTime"), "0:00");
    WaitForResult();
    game.Tap("ButtonPrimaryAction");
    game.WaitForState<HomeState>();
    game.Advance(3s);
    Station("home-again");
    EXPECT_GT(Player().CurrentCreditsAmount(), creditsBefore);

    // The loot buys a few more riflemen, to find again.
    Train(game.KeyOf("Barracks"), "Train", On("ButtonTroopItemCard", rifleman), 5, "training-again");
    game.WaitUntil([&] { return Count("troop", rifleman) == 5; }, "the riflemen", 120s);
    LetGo();

    // Quit, start again: all is where it was.
    game.SyncWithServer();
    const Belongings before = Take();
    EXPECT_EQ(before.units.at(rifleman), 5);
    game.Restart();
    Station("restarted");
    const Belongings after = Take();
    EXPECT_EQ(after.buildings, before.buildings);
    EXPECT_EQ(after.units, before.units);
    EXPECT_EQ(after.currencies, before.currencies);
    EXPECT_EQ(game.Building(hq).Lvl(), 3);
    EXPECT_FALSE(game.KeyOf(Uid("HeroMobilizer1")).empty());
}

INSTANTIATE_TEST_SUITE_P(Faction, Road, testing::Values(FactionType::Empire, FactionType::Rovuz), FactionTestName);

}  // namespace
}  // namespace kelvos
