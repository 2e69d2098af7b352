/*
 * Plays the windows of the base's buildings through the real interface, against a server that
 * saves the player. The tests put a base together with StartRich or game.Start, open a window for
 * a building, tap elements by name, and then compare three things: the texts and buttons on the
 * screen, the player's own state, and how many commands of a kind went out. Several then restart
 * the game, so that what was true before has to come back from the saved player. Time moves
 * through game.Advance, so a contract stays open until a test lets enough of it pass.
 */
#include "game/board/BuildingController.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/ui/framework/elements/UXButton.h"
#include "game/ui/framework/screens/FinishNowScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/screens/SelectedBuildingScreen.h"
#include "game/ui/screens/building/BuildingInfoScreen.h"
#include "game/ui/screens/building/GeneratorScreens.h"
#include "game/ui/screens/building/WallUpgradeScreen.h"
#include "game/ui/screens/celebrations/HQCelebScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/engine/Backend.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

using BuildingScreens = ScreensTest;

TEST_F(BuildingScreens, EveryKindHasAnInfoAndAnUpgradeWindow) {
    // These uids serve twice: StartRich places the buildings, and the loop below finds each one
    // again by the same name, as Open and game.Building take a uid as well as a fixture key such
    // as HQ.
    const Names added = {"empireFactory1",          "empireFleetCommand1",    "empireHeroMobilizer1",
                         "empireOffenseLab1",       "empireArmory1",          "empireCantina1",
                         "empireNavigationCenter1", "empireShieldGenerator1", "empireChampionPlatform1",
                         "empireStrikeTrap1",       "empireTurretTrap1",      "empireLanceTurret1",
                         "empireContrabandStorage1"};
    StartRich(added, [](nlohmann::json& player) {
        PlayerEdits::SetUnits(player, "troop", "empireRifleman1", 7);
        PlayerEdits::SetUnits(player, "specialAttack", "empireStrafer1", 2);
        PlayerEdits::SetUnits(player, "champion", "empireSentinel1", 1);
    });
    Names keys = {HQ, GENERATOR, BARRACKS, STARPORT, TURRET, WALL};
    Append(keys, added);
    for (const std::string& key : keys) {
        // Six buildings of the base and thirteen added ones, with two windows each, make 38
        // windows. Each is closed before the next is opened; otherwise a window left over from the
        // last round would satisfy the check for the new one.
        for (const std::string view : {"Info", "Upgrade"}) {
            SCOPED_TRACE(key + " " + view);
            Open(key, view);
            ASSERT_TRUE(Opened<SelectedBuildingScreen>());
            Look(Concat("building-", game.Building(key).BuildingID(), "-", view));
            CloseScreen();
            ASSERT_FALSE(Opened<SelectedBuildingScreen>());
        }
    }
}

TEST_F(BuildingScreens, TheHighestLevelNamesItsHitPointsButShowsNone) {
    constexpr const char* HUT = "empireKobitHut1";
    StartRich({HUT});
    // A building with a next level fills the label. This shows that the empty text expected below
    // comes from the highest level, and not from a label that stays empty everywhere.
    Open(GENERATOR, "Upgrade");
    ASSERT_NE(game.TextOf("LabelpBar1Current"), "");
    CloseScreen();

    Show(New<BuildingInfoScreen>(game.Entity(HUT), true));
    EXPECT_EQ(game.TextOf("LabelpBar1"), Service::Lang->Get("BUILDING_HITPOINTS"));
    EXPECT_EQ(game.TextOf("LabelpBar1Current"), "");
    EXPECT_EQ(game.TextOf("LabelpBar1Next"), "");
}

TEST_F(BuildingScreens, AnUpgradeIsPaidForAndAnInstantOneIsDoneAtOnce) {
    StartRich();
    Open(BARRACKS, "Upgrade");
    game.Tap("ButtonPrimary");
    EXPECT_EQ(ContractOf(BARRACKS)->ProductUid, "empireBarracks2");
    // StartRich gives 50,000 credits and the second barracks cost 600, so 49,400 are left. The
    // price is taken as the upgrade starts, while its contract is still open.
    EXPECT_EQ(Player().CurrentCreditsAmount(), 50000 - 600);
    EXPECT_EQ(Sent("player.building.upgrade"), 1);

    Open(STARPORT, "Upgrade");
    // The price is read before the tap, while the window still shows it. std::stoi stops at the
    // first character that is not a digit, so the label must show a plain number: "1,200" would be
    // read as 1.
    const int price = std::stoi(game.TextOf("CostInstantBuyLabel"));
    game.Tap("BtnInstantBuy");
    // The question before spending crystals may or may not come, and the test accepts both ways.
    if (Opened<FinishNowScreen>()) {
        game.Tap("BtnPay");
    }
    game.Advance(2s);
    EXPECT_EQ(game.Building(STARPORT).Lvl(), 3);
    // The barracks above were paid in credits, so the whole difference in crystals is the price of
    // this one instant upgrade.
    EXPECT_EQ(Player().CurrentCrystalsAmount(), 5000 - price);
    EXPECT_EQ(Sent("player.building.instantUpgrade"), 1);
}

// A building screen can stay open while another building is being bought. Upgrading from it must leave the
// purchase its own: confirmed, it stands on its own cells, and the base loads again as it was.
TEST_F(BuildingScreens, AnUpgradeDuringAPurchaseLeavesThePurchaseItsOwn) {
    StartRich();
    Open(BARRACKS, "Upgrade");
    // The purchase starts while the barracks' window is already open. From here two things wait
    // for the player: the upgrade behind ButtonPrimary and the placing of the factory behind
    // buttonAccept. The order of the taps matters, since the upgrade has to come between the start
    // of the purchase and its confirmation.
    Service::BuildingController->PrepareAndPurchaseNewBuilding(RecordOf<BuildingTypeVO>("empireFactory1"));
    game.Advance(1s);
    game.Tap("ButtonPrimary");
    EXPECT_EQ(ContractOf(BARRACKS)->ProductUid, "empireBarracks2");
    game.Tap("buttonAccept");
    game.Advance(1s);
    // The server must have the construction before the restart, which loads the base from what was
    // saved.
    game.SyncWithServer();
    EXPECT_EQ(Sent("player.building.construct"), 1);

    game.Restart();
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(game.Log().Lines().empty()) << game.Log().Lines().front();
}

TEST_F(BuildingScreens, APrestigeHeadquartersBringsAKobitOfItsOwn) {
    // This upgrade is paid in credits, which are raised from 50,000 to 100,000 for it; the instant
    // one in the next test is paid in crystals.
    StartRich({"empireCreditStorage5"},
              [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "credits", 100000); });
    Open(HQ, "Upgrade");
    game.Tap("ButtonPrimary");
    ASSERT_TRUE(ContractOf(HQ));
    EXPECT_EQ(ContractOf(HQ)->ProductUid, "empireHQ6");
    // Run twice: right after the tap, when the contract is still open and the kobit must already
    // be there, and again after the restart. Exact numbers are compared, so a kobit granted a
    // second time on loading would show as 2.
    const auto expectOneKobit = [] {
        const InventoryStorage& inventory = *Player().Inventory;
        EXPECT_EQ(inventory.GetItemAmount(InventoryStorage::INVENTORY_PRESTIGE_KOBITS), 1);
        EXPECT_EQ(inventory.GetItemCapacity(InventoryStorage::INVENTORY_PRESTIGE_KOBITS), 1);
        EXPECT_TRUE(Player().IsPrestige());
    };
    expectOneKobit();
    EXPECT_EQ(Sent("player.building.upgrade"), 1);
    game.Restart();
    expectOneKobit();
}

TEST_F(BuildingScreens, AnInstantPrestigeHeadquartersKeepsItsKobitOverARestart) {
    StartRich({"empireCreditStorage5"},
              [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "crystals", 100000); });
    Open(HQ, "Upgrade");
    game.Tap("BtnInstantBuy");
    if (Opened<FinishNowScreen>()) {
        game.Tap("BtnPay");
    }
    game.Advance(2s);
    // No contract is looked for here: the building itself must already be the new level.
    EXPECT_EQ(game.Building(HQ).Uid(), "empireHQ6");
    EXPECT_EQ(Sent("player.building.instantUpgrade"), 1);
    game.Restart();
    EXPECT_TRUE(Player().IsPrestige());
    EXPECT_EQ(Player().CurrentPrestigeKobitsAmount(), 1);
}

// The champion leaves his platform while it is upgraded, and comes back at the new level as he left it: standing,
// or fallen and waiting for repair. A restart in the middle or after the upgrade gives back the same.
class ChampionPlatformUpgrade : public ScreensTest, public testing::WithParamInterface<bool> {};

TEST_P(ChampionPlatformUpgrade, TakesTheChampionOutAndKeepsAFallenOneFallen) {
    constexpr const char* PLATFORM = "empireChampionPlatform1";
    // The one number serves as both amount and capacity. Standing, the champion goes from 1 of 1
    // to 0 of 1 during the upgrade, and then to 1 of 1 at the second level. Fallen, he is 0 of 0
    // throughout.
    const int stands = GetParam() ? 1 : 0;
    StartRich({PLATFORM}, [&](nlohmann::json& player) {
        player["inventory"]["subStorage"]["champion"]["storage"]["empireSentinel1"] = {{"amount", stands},
                                                                                       {"capacity", stands}};
    });
    const auto expectChampion = [](const std::string& uid, int amount, int capacity) {
        const InventoryStorage& champions = *Player().Inventory->Champion;
        EXPECT_EQ(champions.GetItemAmount(uid), amount) << uid;
        EXPECT_EQ(champions.GetItemCapacity(uid), capacity) << uid;
    };
    if (stands) {
        Open(PLATFORM, "Upgrade");
        game.Tap("ButtonPrimaryAction");
    } else {
        // The screens offer the upgrade only while the champion stands.
        Service::ISupportController->StartBuildingUpgrade(RecordOf<BuildingTypeVO>("empireChampionPlatform2"),
                                                          game.Entity(PLATFORM), false);
    }
    ASSERT_TRUE(ContractOf(PLATFORM));
    // The amount is 0 in both cases, so during the upgrade only the capacity still tells a
    // standing champion from a fallen one. It has to survive the restart below, or he would come
    // back in the wrong state.
    expectChampion("empireSentinel1", 0, stands);
    EXPECT_EQ(Sent("player.building.upgrade"), 1);
    game.Restart();
    expectChampion("empireSentinel1", 0, stands);

    // Long enough for the upgrade to end, which swaps the platform's uid and moves the champion to
    // the item of the new level.
    game.Advance(5min);
    ASSERT_EQ(game.Building(PLATFORM).Uid(), "empireChampionPlatform2");
    expectChampion("empireSentinel2", stands, stands);
    game.SyncWithServer();
    game.Restart();
    expectChampion("empireSentinel2", stands, stands);
    // The old level's entry must be gone altogether; an entry with an amount of 0 would fail here.
    EXPECT_FALSE(Player().Inventory->Champion->HasItem("empireSentinel1"));
}

// The suffix names the case in the test's output, as in
// TakesTheChampionOutAndKeepsAFallenOneFallen/Fallen for false.
INSTANTIATE_TEST_SUITE_P(BuildingScreens, ChampionPlatformUpgrade, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Standing" : "Fallen"; });

// The champion's window upgrades his platform, so it offers that only once the platform's next level is unlocked, and
// names what it lacks as the barracks' window names it.
TEST_F(BuildingScreens, TheChampionsWindowNamesThePlatformsRequirementAsTheBarracksWindowDoes) {
    constexpr const char* PLATFORM = "empireChampionPlatform1";
    StartRich({PLATFORM}, [](nlohmann::json& player) {
        // The second platform and the fifth barracks need the fifth headquarters.
        Replace(player, HQ, "empireHQ4");
        Replace(player, BARRACKS, "empireBarracks4");
        // The champion has to stand, as a fallen one would keep the upgrade from being offered for
        // a reason of his own. That leaves the headquarters as the requirement to be named.
        PlayerEdits::SetUnits(player, "champion", "empireSentinel1", 1);
    });
    Open(BARRACKS, "Upgrade");
    const std::string barracksSays = game.TextOf("LabelUpgradeHQStorage");
    // Without this, two empty labels would count as the same requirement further down.
    EXPECT_FALSE(barracksSays.empty());
    CloseScreen();

    Open(PLATFORM, "Upgrade");
    Look("champion-platform-requirement");
    ASSERT_TRUE(game.IsShown("LabelRequirement"));
    EXPECT_EQ(game.TextOf("LabelRequirement"), barracksSays);
    EXPECT_TRUE(game.IsShown("ButtonPrimaryAction"));
    // The button stays in sight but does not react, so both are checked: hiding it would fail the
    // line above, and enabling it would fail this one.
    EXPECT_FALSE(game.CanTap("ButtonPrimaryAction"));
    CloseScreen();
    EXPECT_FALSE(ContractOf(PLATFORM));
    EXPECT_EQ(Sent("player.building.upgrade"), 0);
}

TEST_F(BuildingScreens, MissingCreditsAreOfferedForCrystals) {
    // The upgrade costs 600 credits, so 500 are missing.
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "credits", 100); });
    Open(BARRACKS, "Upgrade");
    game.Tap("ButtonPrimary");
    ASSERT_TRUE(Opened<PayMeScreen>());
    EXPECT_FALSE(ContractOf(BARRACKS));

    game.Tap("BtnPay");
    game.Advance(1s);
    EXPECT_TRUE(ContractOf(BARRACKS));
    // The 500 bought credits join the 100 at hand and the upgrade takes all 600, which leaves
    // nothing over.
    EXPECT_EQ(Player().CurrentCreditsAmount(), 0);
    EXPECT_EQ(Sent("player.building.upgrade"), 1);
}

TEST_F(BuildingScreens, WallsAreUpgradedTogetherButNotBeyondTheHeadquarters) {
    game.Start();
    Open(WALL, "Upgrade");
    game.Tap("ButtonSecondary");
    // The first tap asks for all walls and this one confirms it.
    game.Tap("BtnPrimary");
    game.Advance(2s);
    EXPECT_EQ(game.Building(WALL).Lvl(), 2);
    // Another wall than the one whose window was open: it rises too, and a single command covers
    // them all.
    EXPECT_EQ(game.Building("bld_21").Lvl(), 2);
    EXPECT_EQ(Sent("player.building.upgradeAll"), 1);

    // The headquarters of this base is at level 2 and the walls have now reached it, so their next
    // level is locked.
    Open(WALL, "Upgrade");
    Look("building-locked");
    EXPECT_TRUE(game.IsShown("LabelUpgradeHQStorage"));
    EXPECT_FALSE(Opened<WallUpgradeScreen>()->GetElement<UXButton>("ButtonPrimary")->Enabled());
}

TEST_F(BuildingScreens, ATurretIsSwappedForAKindThatHasItsLevel) {
    StartRich({"empireMortarTurret2"});
    // Moves the second lance turret to level 9, so that its group has no level 2 to match the
    // mortar turret's. The catalogs are built from the records, so they are indexed again before
    // the swap window opens.
    PatchSheet<BuildingTypeVO>("BuildingData", "uid, lvl:int\nempireLanceTurret2, 9");
    ReindexBuildings();
    // The gap in the group is reported twice while indexing. The lines are expected, and are taken
    // from the log here.
    EXPECT_EQ(game.Log().Take("In Group empireLanceTurret expected"), 2);
    Open("empireMortarTurret2", "Swap");
    EXPECT_FALSE(game.IsShown(On("TurretItemCard", "empireLanceTurret2")));
    EXPECT_FALSE(game.IsShown("LabelInfoTop"));

    game.Tap(On("TurretItemCard", "empireRepeaterTurret2"));
    Look("building-swap");
    game.Tap("BtnConfirm");
    EXPECT_EQ(ContractOf("empireMortarTurret2")->ProductUid, "empireRepeaterTurret2");
    EXPECT_EQ(Sent("player.building.swap"), 1);
}

// The swap screen leaves the base touchable around it; once the turret has been let go there, the swap
// must not bring back the buttons of a building that is no longer selected.
TEST_F(BuildingScreens, ASwapAfterTheTurretWasLetGoBringsBackNoButtons) {
    StartRich({"empireMortarTurret2"});
    Open("empireMortarTurret2", "Swap");
    // Stands for the player's touch on the base beside the window: the turret is deselected while
    // the swap window stays open.
    Service::BuildingController->EnsureDeselectSelectedBuilding();
    game.Tap(On("TurretItemCard", "empireRepeaterTurret2"));
    game.Tap("BtnConfirm");
    game.Advance(1s);
    EXPECT_EQ(ContractOf("empireMortarTurret2")->ProductUid, "empireRepeaterTurret2");
    EXPECT_FALSE(game.CanTap(On("ButtonContext", "ButtonContextParent_Info")));
}

// 500, 1,000 and 2,000 a minute are 30,000, 60,000 and 120,000 an hour, not a unit less.
TEST_F(BuildingScreens, AGeneratorsHourlyProductionIsExact) {
    StartRich({"empireCreditGenerator5"},
              [](nlohmann::json& player) { Replace(player, GENERATOR, "empireCreditGenerator3"); });
    Open("empireCreditGenerator5", "Info");
    EXPECT_EQ(game.TextOf("LabelpBar2Current"), "120,000/120,000");
    CloseScreen();
    Open(GENERATOR, "Upgrade");
    EXPECT_EQ(game.TextOf("LabelpBar2Current"), "30,000");
    // The next level is shown as a gain: 1,000 a minute make 60,000 an hour, which is 30,000 more
    // than the current 500 a minute.
    EXPECT_EQ(game.TextOf("LabelpBar2Next"), "+30,000");
}

TEST_F(BuildingScreens, ATickLeavesTheGeneratorsCapacityComparisonAlone) {
    StartRich();
    Open(GENERATOR, "Upgrade");
    const Names before = game.VisibleTexts();
    // The tick is called directly, without advancing the game, so no other text has time to change
    // between the two snapshots.
    Opened<GeneratorUpgradeScreen>()->OnViewClockTime(1.0f);
    EXPECT_EQ(game.VisibleTexts(), before);
}

TEST_F(BuildingScreens, TheNavigationCenterUnlocksTheChosenPlanet) {
    StartRich({"empireNavigationCenter1"});
    // The card's name below starts with the planet's order, padded to eight digits: an order of 2
    // would give 00000002_planet2.
    Open("empireNavigationCenter1", "Upgrade");
    // A planet's card is itself the grid's item, named after its place in the grid.
    game.Tap(Format("{0:D8}_{1}", RecordOf<PlanetVO>("planet2")->Order(), "planet2"));
    Look("building-planet-chosen");
    game.Tap("ButtonPrimary");
    game.Tap("BtnPrimary");
    EXPECT_EQ(Sent("player.building.upgrade"), 1);
    // The planet is unlocked by the finished upgrade, so its whole duration has to pass first.
    game.Advance(185s);
    EXPECT_TRUE(Player().IsPlanetUnlocked("planet2"));
}

TEST_F(BuildingScreens, ANewHeadquartersLevelIsCelebrated) {
    game.Start();
    Open(HQ, "Upgrade");
    Look("building-hq-unlocks");
    // More cards than fit: an arrow points to the rest, and once they are reached, back to the first.
    EXPECT_TRUE(game.IsShown("SpriteBuildingUnlockPanelScrollRight"));
    EXPECT_FALSE(game.IsShown("SpriteBuildingUnlockPanelScrollLeft"));
    // Each swipe pulls the cards 400 to the left and then gets a second to settle. Three of them
    // reach the last card, where the arrows change sides.
    const Vec2 middle = *game.PointOfElement("BuildingUnlockPanel");
    for (int swipe = 0; swipe < 3; ++swipe) {
        game.Drag(middle, middle - Vec2(400, 0));
        game.Advance(1s);
    }
    EXPECT_TRUE(game.IsShown("SpriteBuildingUnlockPanelScrollLeft"));
    EXPECT_FALSE(game.IsShown("SpriteBuildingUnlockPanelScrollRight"));
    game.Tap("ButtonPrimary");
    // Covers the rest of the upgrade as well as the arrival of the celebration, whose button must
    // be ready to tap.
    game.WaitUntil([&] { return game.CanTap("ButtonPrimaryAction"); }, "the celebration", 90s);
    game.Advance(3s);
    Look("celebration-hq");
    EXPECT_TRUE(game.IsShown(On("SpriteItemImage", "empireArmory1")));
    // The base is not drawn under it: its own backdrop fills the screen, where the bare black would show.
    const std::vector<Rect> backdrop = game.AreasOf("SpriteBackdrop");
    ASSERT_EQ(backdrop.size(), 1u);
    EXPECT_EQ(backdrop[0].Size(), engine::Screen::Size());
    game.Tap("ButtonPrimaryAction");
    game.Advance(2s);
    EXPECT_FALSE(Opened<HQCelebScreen>());
    EXPECT_TRUE(game.IsShown("ButtonStore"));
}

// A headquarters whose upgrade ended while the game was closed is celebrated at the next start, as one that ends
// while the game runs is: the login names it among the work that ended meanwhile.
TEST_F(BuildingScreens, AHeadquartersUpgradeThatEndedWhileTheGameWasClosedIsCelebratedAtTheNextStart) {
    game.Start();
    Open(HQ, "Upgrade");
    game.Tap("ButtonPrimary");
    ASSERT_TRUE(ContractOf(HQ));
    // Read while the contract is still open, as the clock is later moved by this time and a minute
    // more: 300 seconds left would make it 360.
    const int64_t left = ContractOf(HQ)->GetRemainingTimeForSim();
    // The upgrade must have reached the server before the game quits, since the next start knows
    // only what is saved there.
    game.SyncWithServer();
    game.Quit();
    // The clock moves while no game is running, so the end of the upgrade falls into the time the
    // game was closed.
    game.Clock().Advance(static_cast<double>(left + 60));
    game.Start();
    EXPECT_EQ(game.Building(HQ).Lvl(), 3);
    game.WaitUntil([&] { return Opened<HQCelebScreen>(); }, "the celebration", 30s);
}

}  // namespace
}  // namespace kelvos
