#include "game/core/Service.h"
#include "game/core/utils/DateUtils.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryStorage.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/UpgradeCatalogs.h"
#include "game/staticdata/records/buildings/BuildingTypeVO.h"
#include "game/staticdata/records/store/RewardVO.h"
#include "game/staticdata/records/units/TroopTypeVO.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/rewards/RewardManager.h"
#include "game/ui/framework/controls/TabHelpers.h"
#include "game/ui/framework/screens/FinishNowScreen.h"
#include "game/ui/framework/screens/PayMeScreen.h"
#include "game/ui/screens/training/TroopTrainingScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

class Training : public ScreensTest {
protected:
    static constexpr const char* RIFLEMAN = "empireRifleman1";

    static int Queued(const std::string& key) {
        return CountOf(Service::ISupportController->FindAllTroopContractsForBuilding(key));
    }
    static int Riflemen() { return Player().Inventory->Troop->GetItemAmount(RIFLEMAN); }

    void TapCard(const std::string& uid, int times = 1) {
        for (int tap = 0; tap < times; ++tap) {
            game.Tap(On("ButtonTroopItemCard", uid));
        }
    }
};

TEST_F(Training, UnitsAreQueuedCancelledDeliveredAndBoughtOut) {
    StartRich({}, [](nlohmann::json& player) { Replace(player, BARRACKS, "empireBarracks2"); });
    Open(BARRACKS, "Train");
    Look("training-empty");
    TapCard("empireHeavy1", 2);
    TapCard(RIFLEMAN, 3);
    EXPECT_EQ(Player().CurrentCreditsAmount(), 50000 - 2 * 120 - 3 * 20);

    // The group next in line waits on the strip's last place.
    game.Tap(On("BtnRemove", "4"));
    EXPECT_EQ(Queued(BARRACKS), 4);
    game.WaitUntil([] { return Queued(BARRACKS) == 3; }, "the first delivery");
    game.Advance(1s);
    Look("training-queue");
    EXPECT_TRUE(game.IsShown(On("SpriteTroopsImage", "army_empireHeavy1")));

    game.Tap("BtnFinish");
    if (Opened<FinishNowScreen>()) {
        game.Tap("BtnPay");
    }
    game.Advance(1s);
    EXPECT_EQ(Riflemen(), 2);
    EXPECT_EQ(Sent("player.deployable.cancel"), 1);
    // One for each run of equal units: the heavy left in training, then the riflemen.
    EXPECT_EQ(Sent("player.deployable.buyout"), 2);
}

TEST_F(Training, EveryOtherKindOfTrainerTakesAnOrder) {
    const std::tuple<std::string, std::string, std::string> trainers[] = {
        {"empireFactory1", "Build", On("ButtonTroopItemCard", "empireSkimmer1")},
        {"empireFleetCommand1", "Commission", On("ButtonTroopItemCard", "empireStrafer1")},
        {"empireHeroMobilizer2", "Mobilize", On("ButtonHeroItemCard", "empireCommander1")},
        {"empireCantina1", "Hire", On("ButtonTroopItemCard", "empireBrawler1")},
    };
    StartRich(
        {"empireFactory1", "empireFleetCommand1", "empireHeroMobilizer2", "empireCantina1", "empireContrabandStorage1"},
        [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "contraband", 100); });
    for (const auto& [key, button, card] : trainers) {
        Open(key, button);
        game.Tap(card);
        game.Advance(1s);
        EXPECT_EQ(Queued(key), 1) << key;
        Look("training-" + button);
        // The screen stands in for the world, its buildings' names and timers included.
        EXPECT_FALSE(WorldOverlaysShown()) << key;
        CloseScreen();
        EXPECT_TRUE(WorldOverlaysShown()) << key;
    }
    EXPECT_EQ(Sent("player.deployable.train"), 4);
}

// The game hands a finished research over at its look at its contracts, once a second from the research's start, and
// until then the fleet command's card offers the level before. An order tapped in that second, which the server
// already counts after the research, is taken all the same.
TEST_F(Training, AStarshipOfTheLevelBeforeIsTakenInTheSecondInWhichItsResearchEnds) {
    constexpr const char* LAB = "empireOffenseLab3";
    constexpr const char* FLEET_COMMAND = "empireFleetCommand1";
    StartRich({LAB, FLEET_COMMAND});
    Open(LAB, "Upgrade_Troops");
    game.Tap(On("BtnFilter", Concat("tab_", ToInt(TroopTab::Starship))));
    game.Tap(On("ButtonTroopItemCard", "empireStrafer2"));
    game.Advance(1s);
    // Started late in its second, the research's look falls late in the second in which it ends.
    game.WaitUntil([] { return std::fmod(DateUtils::GetNowSecondsPrecise(), 1.0) >= 0.7; }, "late in a second");
    game.Tap("ButtonPrimaryAction");
    ASSERT_TRUE(ContractOf(LAB));
    const uint32_t end = ContractOf(LAB)->ContractTO->EndTime;
    EXPECT_EQ(Sent("player.deployable.upgrade.start"), 1);

    Open(FLEET_COMMAND, "Commission");
    game.WaitUntil([end] { return ServerTime::Time() >= end; }, "the research's end", 90s);
    ASSERT_TRUE(ContractOf(LAB)) << "the game has not looked at its contracts since the research ended";
    game.Tap(On("ButtonTroopItemCard", "empireStrafer1"));
    game.Advance(2s);
    EXPECT_EQ(Sent("player.deployable.train"), 1);
    EXPECT_EQ(Player().UnlockedLevels->Starships->GetLevel("empireStrafer"), 2);
    EXPECT_EQ(Queued(FLEET_COMMAND), 1);
    EXPECT_EQ(game.Log().Take("Refused player.deployable.train"), 0);
}

TEST_F(Training, ALockedUnitIsRefusedAndAnUnaffordableOneOffered) {
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "credits", 5); });
    Open(BARRACKS, "Train");
    game.TapAt(game.PointOfElement(On("ButtonTroopItemCard", "empireHeavy1")).value());
    EXPECT_FALSE(Opened<PayMeScreen>());
    TapCard(RIFLEMAN);
    EXPECT_TRUE(Opened<PayMeScreen>());
    EXPECT_EQ(Queued(BARRACKS), 0);
}

TEST_F(Training, AnOrderThatTheBuildingRefusesChangesNothing) {
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "credits", 5); });
    Open(BARRACKS, "Train");
    TapCard(RIFLEMAN);
    // While the dialog is up, the barracks gets other work.
    Service::ISupportController->StartBuildingUpgrade(RecordOf<BuildingTypeVO>("empireBarracks2"),
                                                      game.Entity(BARRACKS), false);
    game.Tap("BtnPay");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("BtnRemoveActive"));
    EXPECT_EQ(Queued(BARRACKS), 0);
    EXPECT_EQ(game.Log().Take("Error Adding contract empireRifleman1"), 1);
}

// A card held down in a full barracks repeats the refusal every tenth of a second. The older lines rise out of the
// way of the newer ones and leave whole: none hangs cut at the top of the window.
TEST_F(Training, ARefusalRepeatedByAHeldCardLeavesNoLineCutAtTheTop) {
    StartRich();
    Open(BARRACKS, "Train");
    const Vec2 card = game.PointOfElement(On("ButtonTroopItemCard", RIFLEMAN)).value();
    const std::string refusal = Service::Lang->Get("s_SlotsFullTroopsDesc");
    game.Press(card);
    game.WaitUntil([&] { return Says(refusal); }, "the barracks' refusal");
    for (int tenth = 0; tenth < 30; ++tenth) {
        game.Advance(0.1s);
        const std::vector<Rect> lines = game.AreasOf("LabelInstructions (", 0.5f);
        ASSERT_FALSE(lines.empty());
        // The newest line is whole, and each of the others is as high as it.
        const float height = std::ranges::max(lines, {}, &Rect::height).height;
        for (const Rect& line : lines) {
            ASSERT_NEAR(line.height, height, 0.5f) << "a line cut at the top, after " << tenth << " tenths";
        }
    }
    Look("training-refusals");
    game.Release(card);
}

TEST_F(Training, TheFilterOffersEachRoleOnceAndNarrowsTheCards) {
    StartRich({}, [](nlohmann::json& player) { Replace(player, BARRACKS, "empireBarracks5"); });
    PatchSheet<TroopTypeVO>("TroopData", "uid, role\nempireRaider1, worker\nempireSapper1, tech");
    IndexAgain(Service::TroopUpgradeCatalog);
    Open(BARRACKS, "Train");
    game.Tap("BtnFilter");
    Look("training-filter");
    EXPECT_EQ(std::ranges::count_if(game.TappableElements(),
                                    [](const std::string& name) { return Text::Contains(name, "BtnFilterDropdown"); }),
              5);

    game.Tap(On("BtnFilterDropdown", "trp_class_Bruiser"));
    EXPECT_TRUE(game.IsShown(On("ButtonTroopItemCard", "empireHeavy1")));
    EXPECT_FALSE(game.IsShown(On("ButtonTroopItemCard", RIFLEMAN)));
    // The two roles without a class of their own are named each time the units are sorted into classes.
    EXPECT_GE(game.Log().Take("Cannot convert TroopRole Worker to TroopTab"), 1);
    EXPECT_GE(game.Log().Take("Cannot convert TroopRole Tech to TroopTab"), 1);
}

TEST_F(Training, SamplesAreOfferedInASubmenuAndUnknownOnesSkipped) {
    StartRich({}, [](nlohmann::json& player) { player["prizes"]["troop"] = {{"empireHeavy", 2}, {"forgotten", 1}}; });
    Open(BARRACKS, "Train");
    EXPECT_EQ(game.Log().Take("samples of forgotten"), 1);

    const Names tappable = game.TappableElements();
    const auto card = std::ranges::find_if(
        tappable, [](const std::string& name) { return name.starts_with("ButtonTroopItemCard (submenu_"); });
    ASSERT_NE(card, tappable.end());
    game.Tap(*card);
    game.Advance(1s);
    Look("training-samples");
    // The sample card counts what waits among the prizes.
    EXPECT_EQ(game.TextOf(On("LabelSampleAmtSubmenuPrimary", "sample_empireHeavy1")), "x2");
    game.Tap("BtnCloseSubmenuPrimary");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("BtnCloseSubmenuPrimary"));
}

// Research lifts a group's units in the army to the new level, and the barracks trains at that level; a sample
// given at its barracks' lower level stood beside them as a weaker unit of its own, with a second card of one order
// on the battle's bar. It joins the army at the level researched.
TEST_F(Training, ASampleJoinsTheArmyAtTheLevelThatThePlayerHasResearched) {
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["troop"] = {{"empireHeavy", 1}};
        player["upgrades"]["troop"]["empireHeavy"] = 2;
        PlayerEdits::SetUnits(player, "troop", "empireHeavy2", 2);
    });
    Open(BARRACKS, "Train");
    TapCard("submenu_empireHeavy2");
    game.Advance(1s);
    Look("training-sample-researched-level");
    EXPECT_EQ(game.TextOf(On("LabelSampleAmtSubmenuPrimary", "sample_empireHeavy2")), "x1");
    TapCard("sample_empireHeavy2");
    game.Advance(1s);
    const InventoryStorage& army = *Player().Inventory->Troop;
    EXPECT_EQ(army.GetItemAmount("empireHeavy2"), 3);
    EXPECT_EQ(army.GetItemAmount("empireHeavy1"), 0);
    EXPECT_EQ(Player().Prizes->GetTroopAmount("empireHeavy"), 0);
}

// A submenu 600 wide opens at a third of its size, and so reaches 100 either side of its centre.
TEST(TrainingSubmenu, KeepsToTheScreenByItsWidthAsScaled) {
    constexpr float WIDTH = 600.0f;
    constexpr float OPENING = 1.0f / 3.0f;
    constexpr float SCREEN = 1000.0f;
    EXPECT_EQ(TroopTrainingScreen::SubmenuShiftOntoScreen(WIDTH, OPENING, 850.0f, SCREEN), 0.0f);
    EXPECT_EQ(TroopTrainingScreen::SubmenuShiftOntoScreen(WIDTH, OPENING, 150.0f, SCREEN), 0.0f);
    EXPECT_FLOAT_EQ(TroopTrainingScreen::SubmenuShiftOntoScreen(WIDTH, OPENING, 950.0f, SCREEN), 50.0f * OPENING);
    EXPECT_FLOAT_EQ(TroopTrainingScreen::SubmenuShiftOntoScreen(WIDTH, 1.0f, 100.0f, SCREEN), -200.0f);
}

// Units dismissed from a full army make the room that the unit waiting in the barracks needs: it comes, on both sides.
TEST_F(Training, DismissingUnitsLetsTheUnitThatWaitedForRoomCome) {
    constexpr int ROOM = 22;  // the starter starport's
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", RIFLEMAN, ROOM); });
    ASSERT_EQ(Player().Inventory->Troop->GetTotalStorageCapacity(), ROOM);
    Open(BARRACKS, "Train");
    TapCard(RIFLEMAN);
    const std::string stopped = Service::Lang->Get("STOPPED");
    game.WaitUntil([&] { return game.TextOf("LabelpBarTrainTimeActive") == stopped; }, "the unit waiting for room");
    // Past its training time, the unit is held.
    game.Advance(2min);
    ASSERT_TRUE(Service::ISupportController->IsBuildingFrozen(BARRACKS));

    game.Tap("BtnEditArmy");
    for (int tap = 0; tap < 2; ++tap) {
        game.Tap(On("BtnEditArmyCard", "editArmy_empireRifleman1"));
    }
    game.Tap("BtnConfirmEditArmy");
    game.WaitUntil([] { return Queued(BARRACKS) == 0; }, "the unit that waited");
    EXPECT_EQ(Riflemen(), ROOM - 1);
    game.SyncWithServer();
    game.Restart();
    EXPECT_EQ(Riflemen(), ROOM - 1);
    EXPECT_EQ(Queued(BARRACKS), 0);
}

// A reward takes room only after what is due has come, as the server hands what is due over before each command: a
// unit that ends in the second of the grant has the room, though the barracks look at it only once a second. Here
// the room that a dismissal makes lets the waiting unit go on at once, and the reward follows at once.
TEST_F(Training, AUnitDueTakesItsRoomBeforeARewardGrantedInTheSameSecond) {
    constexpr int ROOM = 22;  // the starter starport's
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", RIFLEMAN, ROOM); });
    Open(BARRACKS, "Train");
    TapCard(RIFLEMAN);
    game.Advance(2min);
    ASSERT_TRUE(Service::ISupportController->IsBuildingFrozen(BARRACKS));

    GameUtils::RemoveDeployables({{RIFLEMAN, -1}});
    auto* reward = New<RewardVO>();
    reward->SetUid("rewardOfOneRifleman");
    reward->SetTroopRewards({Concat(RIFLEMAN, ":1")});
    static bool granted = false;
    Service::RewardManager->TryAndGrantReward(reward, [](const Cookie&) { granted = true; }, {}, false);
    EXPECT_FALSE(granted);
    EXPECT_EQ(Queued(BARRACKS), 0);
    EXPECT_EQ(Riflemen(), ROOM);
    game.SyncWithServer();
    game.Restart();
    EXPECT_EQ(Queued(BARRACKS), 0);
    EXPECT_EQ(Riflemen(), ROOM);
}

TEST_F(Training, NoMoreUnitsAreDismissedThanAreLeft) {
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetUnits(player, "troop", RIFLEMAN, 5); });
    const auto mark = [this](int count) {
        game.Tap("BtnEditArmy");
        for (int tap = 0; tap < count; ++tap) {
            game.Tap(On("BtnEditArmyCard", "editArmy_empireRifleman1"));
        }
    };
    Open(BARRACKS, "Train");
    mark(2);
    Look("training-dismiss");
    // The unit's level stands on its plate, where it reads as a level and not as a stray letter at the card's foot.
    const std::vector<Rect> level = game.AreasOf(On("LabelTroopLevelEditArmyCard", "editArmy_empireRifleman1"));
    const std::vector<Rect> plate = game.AreasOf(On("SpriteTroopLevelPlateEditArmyCard", "editArmy_empireRifleman1"));
    ASSERT_EQ(level.size(), 1u);
    ASSERT_EQ(plate.size(), 1u);
    EXPECT_EQ(plate[0].Intersection(level[0]), level[0]);
    game.Tap("BtnConfirmEditArmy");
    EXPECT_EQ(Riflemen(), 3);
    EXPECT_EQ(Sent("player.deployable.remove"), 1);

    mark(3);
    Player().RemoveTroop(RIFLEMAN, 2);
    game.Tap("BtnConfirmEditArmy");
    EXPECT_EQ(Riflemen(), 0);
}

}  // namespace
}  // namespace kelvos
