#include "game/core/Service.h"
#include "game/economy/rules/DeployableRules.h"
#include "game/economy/rules/StoreFlows.h"
#include "game/events/TelvaneController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/SharedPlayerPrefs.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/staticdata/text/Lang.h"
#include "game/staticdata/text/LangUtils.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/crates/TimedEventPrizeUtils.h"
#include "game/store/offers/LimitedEditionItems.h"
#include "game/store/rewards/CrateInfoTO.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/UXUtils.h"
#include "game/ui/framework/screens/ProcessingScreen.h"
#include "game/ui/framework/screens/ScreenController.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/screens/celebrations/UnlockCelebrationScreens.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/base/DateTime.h"
#include "runtime/engine/scene/SceneObject.h"
#include "runtime/widgets/Label.h"
#include "server/World.h"
#include "support/PlayerEdits.h"

namespace kelvos {
namespace {

class Crates : public ScreensTest {
protected:
    static nlohmann::json CrateOf(const std::string& uid, const std::string& crateId, int64_t received,
                                  int64_t expires = 0) {
        return {{"uid", uid},   {"crateId", crateId},   {"context", "test"}, {"planet", "planet1"},
                {"hqLevel", 5}, {"received", received}, {"expires", expires}};
    }

    // Reveals every reward and closes the collection, as a player taps through it.
    void TapThroughCollection() {
        game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the crate opening");
        for (int tap = 0; tap < 12 && Opened<InventoryCrateCollectionScreen>(); ++tap) {
            game.Advance(2s);
            if (game.CanTap("BtnPrimary")) {
                game.Tap("BtnPrimary");
            }
        }
        game.Advance(1s);
    }

    // What a crate unlocked is celebrated in the inventory's place.
    void DismissCelebrations() {
        for (int tap = 0; tap < 5 && game.CanTap("ButtonPrimaryAction"); ++tap) {
            game.Tap("ButtonPrimaryAction");
            game.Advance(1s);
        }
        if (game.CanTap("BtnClose")) {
            CloseScreen();
        }
    }

    static int ShardsOf(const std::string& shard) { return GetOr(Player().Shards, shard); }

    // The credits and materials of a crate are kept as it opens, as its units and fragments are: a restart while its
    // collection is still shown finds them, whether it came from the store or from the prize inventory.
    void OpenAndRestartDuringTheCollection(bool fromTheStore) {
        // The draws follow the player's id, which is new in every run: here the currency draws can only be credits
        // or materials, where one run in 49 drew crystals twice and gave neither.
        game.options.contentPatch = {
            {"CrateSupply", "uid,crateSupplyPoolUid:list>CrateSupplyPool\nsupplyCrystals,poolShards"}};
        StartRich({}, [](nlohmann::json& player) {
            PlayerEdits::SetCurrency(player, "credits", 1000);
            PlayerEdits::SetCurrency(player, "materials", 1000);
            player["prizes"]["crates"]["available"]["crateSupply_1"] = CrateOf("crateSupply_1", "crateSupply", 1000);
            player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
            player["prizes"]["crateCount"] = 1;
        });
        if (fromTheStore) {
            OpenSupplyCrateInStore();
            game.Tap("BtnCrateInfoPay");
        } else {
            Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
            game.Tap(On("InventoryCard", "crateSupply_1"));
            game.Advance(1s);
            game.Tap("BtnCrateInfoCTA");
        }
        game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the crate opening");
        game.Advance(3s);
        const std::pair shown(Player().CurrentCreditsAmount(), Player().CurrentMaterialsAmount());
        ASSERT_GT(shown.first + shown.second, 2000) << "the crate gave no currency";

        game.Restart();
        EXPECT_EQ(std::pair(Player().CurrentCreditsAmount(), Player().CurrentMaterialsAmount()), shown);
    }

    // The supply crate's dialog, from its card in the store.
    void OpenSupplyCrateInStore() {
        game.Tap("ButtonStore");
        game.Tap("TabTreasure");
        game.Advance(1s);
        game.Tap(On("ButtonItemCard", "crateSupply"));
        game.Advance(1s);
    }

    // The dialog of the fortnight's limited edition, opened from the store as the second comes that is so many
    // seconds before the sale's end second, by the game's clock, in which the store and the server still sell it.
    uint32_t OpenTheLimitedEdition(uint32_t secondsBeforeTheEndSecond) {
        StartRich();
        const uint32_t end = Service::StaticDataController->Get<LimitedEditionItemVO>(LIMITED_EDITION)->EndTime();
        game.Advance(std::chrono::seconds(end - 5 - ServerTime::Time()));
        game.Tap("ButtonStore");
        game.Tap("TabTreasure");
        game.WaitUntil([&] { return ServerTime::Time() + secondsBeforeTheEndSecond >= end; }, "the second");
        game.Tap(On("ButtonItemCard", LIMITED_EDITION));
        game.Step(3);
        EXPECT_TRUE(Opened<CrateInfoModalScreen>());
        return end;
    }

    static constexpr const char* LIMITED_EDITION = "leiCrateEmpire_20240520";
};

TEST_F(Crates, AStoreCrateShowsItsOddsAndIsOpenedRewardByReward) {
    StartRich();
    OpenSupplyCrateInStore();
    ASSERT_TRUE(Opened<CrateInfoModalScreen>());
    LookWhole("crate-info-store");
    // Four draws from three pools: two of currency, one of units, one of fragments.
    EXPECT_TRUE(Says("4 rewards"));
    EXPECT_TRUE(Says("2 rewards from"));
    EXPECT_TRUE(Says("Featured rewards"));
    // The first crate costs nothing.
    EXPECT_FALSE(game.IsShown("PurchaseCostLabel"));

    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap("BtnCrateInfoPay");
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the crate opening");
    game.Advance(3s);
    LookWhole("crate-collection-landed");
    EXPECT_EQ(game.TextOf("LabelBtnPrimary"), "Open");
    // The list of what came out shows with the first reward, not as an empty panel before it.
    EXPECT_FALSE(game.IsShown("ListPanelPlate"));
    game.Tap("BtnPrimary");
    game.Advance(3s);
    LookWhole("crate-collection-first-reward");
    EXPECT_TRUE(Says("Reward 1 of 4"));
    EXPECT_TRUE(game.IsShown("ListPanelPlate"));
    TapThroughCollection();
    EXPECT_FALSE(Opened<InventoryCrateCollectionScreen>());
    EXPECT_EQ(Player().CurrentCrystalsAmount() >= crystals, true);
    EXPECT_EQ(Sent("player.store.crate.buy"), 1);
    EXPECT_EQ(Sent("player.crate.award"), 1);
    EXPECT_FALSE(Service::InventoryCrateRewardController->IsCrateAnimationShowingOrPending);
    // The unit reward waits in the prize inventory, the fragments went to the unit.
    EXPECT_GT(Player().Prizes->GetTroopAmount("empireHeavy") + Player().Prizes->GetTroopAmount("empireCommander") +
                  Player().Prizes->GetSpecialAttackAmount("empireStrafer"),
              0);
    EXPECT_GT(ShardsOf("shardRangerEmpire") + GetOr(Player().Shards, "empireVeteranKit"), 0);
}

// A crate from the store that unlocks a unit celebrates the unit in the place of the crate's dialog, which would
// otherwise come back over the base with its button to buy another.
TEST_F(Crates, AUnitThatAStoreCrateUnlocksIsCelebratedInThePlaceOfTheCratesDialog) {
    // The fragments that the crate draws are the unit's, where one run in four drew the kit's for the player's id.
    game.options.contentPatch = {
        {"CrateSupply", "uid,crateSupplyPoolUid:list>CrateSupplyPool\nsupplyShardKitEmpire,poolShopKit"}};
    StartRich({}, [](nlohmann::json& player) { player["shards"]["shardRangerEmpire"] = 9; });
    OpenSupplyCrateInStore();
    ASSERT_TRUE(Opened<CrateInfoModalScreen>());
    game.Tap("BtnCrateInfoPay");
    TapThroughCollection();
    ASSERT_TRUE(Player().UnlockedLevels->Troops->Has("empireRanger"));
    game.WaitUntil([] { return Opened<DeployableUnlockedCelebrationScreen>() != nullptr; }, "the celebration");
    EXPECT_EQ(Opened<CrateInfoModalScreen>(), nullptr);
    game.Tap("ButtonPrimaryAction");
    game.Advance(2s);
    EXPECT_EQ(Opened<CrateInfoModalScreen>(), nullptr);
    EXPECT_EQ(Sent("player.store.crate.buy"), 1);
}

// Each featured reward stands on a card in the preview: the fragments on their quality's, a unit sample, which has
// no quality, on the plain one.
TEST_F(Crates, EachFeaturedRewardStandsOnACard) {
    StartRich();
    OpenSupplyCrateInStore();
    const auto cards = [this] {
        std::vector<std::string> shown;
        for (const char* card :
             {"RewardItemDefault", "RewardItemCardQ1", "RewardItemCardQ2", "RewardItemCardQ3", "RewardItemCardQ10"}) {
            if (game.IsShown(card)) {
                shown.emplace_back(card);
            }
        }
        return shown;
    };
    for (const auto& [row, card] : {std::pair{"00000001_poolShards:shardRangerEmpire", "RewardItemCardQ2"},
                                    std::pair{"00000002_poolUnits:empireHeavy1", "RewardItemDefault"}}) {
        game.Tap(row);
        game.Advance(1s);
        EXPECT_EQ(cards(), std::vector<std::string>{card}) << row;
        EXPECT_TRUE(game.IsShown("SpriteRewardItemImage")) << row;
    }
    LookWhole("crate-info-unit-sample");
}

TEST_F(Crates, AnInventoryCrateIsOpenedFromThePrizeInventory) {
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["crates"]["available"]["crateSupply_1"] = CrateOf("crateSupply_1", "crateSupply", 1000);
        player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
        player["prizes"]["crateCount"] = 1;
    });
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    LookWhole("prize-inventory-crates");
    ASSERT_TRUE(game.IsShown(On("InventoryCard", "crateSupply_1")));
    game.Tap(On("InventoryCard", "crateSupply_1"));
    game.Advance(1s);
    LookWhole("crate-info-inventory");
    EXPECT_EQ(game.TextOf("LabelBtnCrateInfoCTA"), "Open");
    game.Tap("BtnCrateInfoCTA");
    TapThroughCollection();
    EXPECT_EQ(Sent("player.crate.open"), 1);
    EXPECT_EQ(Sent("player.crate.award"), 1);
    // The opened crate has left the tab.
    EXPECT_FALSE(game.IsShown(On("InventoryCard", "crateSupply_1")));
}

// A crate opened from the headquarters' inventory in its last seconds by the game's clock is opened, as the
// server judges the open by the time that it carries; one whose end the game's clock has reached while its dialog
// still showed the Open button is closed by the game with words, where the open went out and the game reloaded.
TEST_F(Crates, ACrateOpenedInItsLastSecondsOpensAndOneAtItsEndIsToldExpired) {
    for (const int32_t secondsLeftAtTheTap : {2, 0}) {
        SCOPED_TRACE(secondsLeftAtTheTap);
        const int64_t expires = game.ServerNow() + 300;
        const std::string uid = Concat("crateSupply_", secondsLeftAtTheTap);
        StartRich({}, [&](nlohmann::json& player) {
            player["prizes"]["crates"]["available"][uid] = CrateOf(uid, "crateSupply", 1000, expires);
            player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
        });
        Open(HQ, "Inventory");
        game.Tap(On("InventoryCard", uid));
        // Half a second off the dialog's own tick, which looks at the end once a second.
        game.Advance(std::chrono::seconds(expires - secondsLeftAtTheTap - 1 - ServerTime::Time()) + 0.5s);
        game.WaitUntil([&] { return ServerTime::Time() + secondsLeftAtTheTap >= expires; }, "the tap's second");
        ASSERT_TRUE(game.CanTap("BtnCrateInfoCTA"));
        const int32_t opens = Sent("player.crate.open");
        game.Tap("BtnCrateInfoCTA");
        if (secondsLeftAtTheTap > 0) {
            TapThroughCollection();
            EXPECT_EQ(Sent("player.crate.open"), opens + 1);
        } else {
            game.Advance(1s);
            EXPECT_TRUE(Says(Service::Lang->Get("CRATE_EXPIRED_BEFORE_OPENING")));
            LookWhole("crate-expired-at-the-tap");
            EXPECT_EQ(Sent("player.crate.open"), opens);
        }
        game.Quit();
    }
}

// A crate's end is judged by the game's clock, as the game showed the crate, where that clock has come a few seconds
// away from the server's: ahead, as on a device whose clock was set forward, or behind, as after a slow login. A crate
// opened in its last seconds as the game counts them opens, where the server's clock has passed its end, and one that
// the game let go at its end stays gone, and counts as new nowhere, when another crate's collection brings back the
// inventory as the server holds it, which may still keep the crate by its own clock; a start finds it gone on both.
TEST_F(Crates, ACratesEndGoesByTheGamesClockWhereThatRunsAFewSecondsFromTheServers) {
    struct Apart {
        const char* name;
        int64_t gameAhead;
    };
    for (const Apart apart : {Apart{"the game's clock ahead", 5}, Apart{"the game's clock behind", -7}}) {
        SCOPED_TRACE(apart.name);
        const int64_t now = game.ServerNow();
        const int64_t openedEnd = now + 120;
        const int64_t lapsedEnd = now + 150;
        StartRich({}, [&](nlohmann::json& player) {
            nlohmann::json& available = player["prizes"]["crates"]["available"];
            available["crateSupply_1"] = CrateOf("crateSupply_1", "crateSupply", now - 60, openedEnd);
            available["crateSupply_2"] = CrateOf("crateSupply_2", "crateSupply", now - 60, lapsedEnd);
            available["crateSupply_3"] = CrateOf("crateSupply_3", "crateSupply", now - 60);
            player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
            player["prizes"]["crateCount"] = 3;
        });
        Open(HQ, "Inventory");
        CloseScreen();
        // The server's clock moves so far from the game's.
        game.options.serverAheadSeconds += int64_t{ServerTime::Time()} - game.ServerNow() - apart.gameAhead;
        ASSERT_EQ(int64_t{ServerTime::Time()} - game.ServerNow(), apart.gameAhead);
        const auto serverHolds = [&](const std::string& uid) {
            bool held = false;
            game.Server().WithWorld([&](server::World& world) {
                held = world.Player(Player().PlayerId)["playerModel"]["prizes"]["crates"]["available"].contains(uid);
            });
            return held;
        };
        const auto openFromTheInventory = [&](const std::string& uid, int64_t tappedAt) {
            Open(HQ, "Inventory");
            ASSERT_TRUE(game.IsShown(On("InventoryCard", uid)));
            game.Tap(On("InventoryCard", uid));
            game.Advance(std::chrono::seconds(std::max<int64_t>(tappedAt - 1 - ServerTime::Time(), 1)));
            game.WaitUntil([&] { return ServerTime::Time() >= tappedAt; }, "the tap's second");
            ASSERT_TRUE(game.CanTap("BtnCrateInfoCTA"));
            game.Tap("BtnCrateInfoCTA");
            TapThroughCollection();
            DismissCelebrations();
        };

        const int32_t opens = Sent("player.crate.open");
        const int32_t awards = Sent("player.crate.award");
        openFromTheInventory("crateSupply_1", openedEnd - 2);
        EXPECT_EQ(Sent("player.crate.open"), opens + 1);
        EXPECT_FALSE(Player().Prizes->Crates->Available.count("crateSupply_1") != 0);
        EXPECT_FALSE(serverHolds("crateSupply_1"));

        // The third crate's collection closes in the second after the second crate's end as the game counts it, and
        // its answer brings the inventory as the server holds it.
        Open(HQ, "Inventory");
        ASSERT_TRUE(game.IsShown(On("InventoryCard", "crateSupply_2")));
        game.Tap(On("InventoryCard", "crateSupply_3"));
        game.Advance(1s);
        game.Tap("BtnCrateInfoCTA");
        game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the crate opening");
        const auto atDone = [&] {
            return game.IsShown("LabelBtnPrimary") &&
                   game.TextOf("LabelBtnPrimary") == Service::Lang->Get("BUTTON_DONE");
        };
        for (int tap = 0; tap < 12 && !atDone(); ++tap) {
            game.Advance(2s);
            if (game.CanTap("BtnPrimary") && !atDone()) {
                game.Tap("BtnPrimary");
            }
        }
        ASSERT_TRUE(atDone());
        ASSERT_LT(ServerTime::Time(), lapsedEnd) << "the collection took too long";
        game.WaitUntil([&] { return ServerTime::Time() > lapsedEnd; }, "the second crate's end", 60s);
        game.Tap("BtnPrimary");
        game.Advance(1s);
        DismissCelebrations();
        EXPECT_EQ(Sent("player.crate.award"), awards + 2);
        // Ahead of the server, the game hears that it still holds the crate, by its own clock.
        EXPECT_EQ(serverHolds("crateSupply_2"), apart.gameAhead > 0);
        Open(HQ, "Inventory");
        EXPECT_FALSE(game.IsShown(On("InventoryCard", "crateSupply_2"))) << "the lapsed crate is back";
        EXPECT_FALSE(game.IsShown(On("InventoryCard", "crateSupply_3")));
        CloseScreen();
        EXPECT_EQ(Player().Prizes->Crates->GetAvailableCountAfterLastView(), 0);
        EXPECT_EQ(Service::SharedPlayerPrefs->GetPref<int32_t>("nicrnv"), 0);

        game.WaitUntil([&] { return game.ServerNow() > lapsedEnd; }, "the second crate's end by the server's clock");
        game.Restart();
        EXPECT_FALSE(Player().Prizes->Crates->Available.count("crateSupply_2") != 0);
        EXPECT_FALSE(serverHolds("crateSupply_2"));
        game.Quit();
        game.options.serverAheadSeconds = 0;
    }
}

// A crate won at a lower headquarters gives the fragments of that level, and its bar counts those, where it counted
// those of the level at which the crate was opened.
TEST_F(Crates, AShardBarCountsTheFragmentsThatTheCrateGave) {
    game.options.contentPatch = {
        {"CrateSupply", "uid,crateSupplyPoolUid:list>CrateSupplyPool\nsupplyShardKitEmpire,poolShopKit"}};
    StartRich({}, [](nlohmann::json& player) {
        nlohmann::json crate = CrateOf("crateSupply_1", "crateSupply", 1000);
        crate["hqLevel"] = 3;
        player["prizes"]["crates"]["available"]["crateSupply_1"] = crate;
        player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
        player["prizes"]["crateCount"] = 1;
    });
    const int before = ShardsOf("shardRangerEmpire");
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    game.Tap(On("InventoryCard", "crateSupply_1"));
    game.Advance(1s);
    game.Tap("BtnCrateInfoCTA");
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the crate opening");
    std::string counted;
    for (int tap = 0; tap < 12 && Opened<InventoryCrateCollectionScreen>(); ++tap) {
        game.Advance(2s);
        if (game.IsShown("LabelCounter")) {
            // Once the bar has filled.
            game.Advance(3s);
            counted = game.TextOf("LabelCounter");
        }
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
        }
    }
    const int given = ShardsOf("shardRangerEmpire") - before;
    EXPECT_EQ(given, 4) << "the fragments of headquarters 3";
    ASSERT_FALSE(counted.empty()) << "no fragment bar was shown";
    EXPECT_EQ(Text::Split(counted, '/').at(0), Concat(before + given));
}

TEST_F(Crates, AStoreCratesCurrenciesAreKeptFromItsOpeningThroughARestart) {
    OpenAndRestartDuringTheCollection(true);
}

TEST_F(Crates, AnInventoryCratesCurrenciesAreKeptFromItsOpeningThroughARestart) {
    OpenAndRestartDuringTheCollection(false);
}

// A raid's crate waits in the inventory and, opened there, gives what its stars drew; after a restart it is gone and
// what it gave is still there.
TEST_F(Crates, ARaidsCrateOpensWithItsRewardsAndStaysOpened) {
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["crates"]["available"]["crateRaid3_1"] = CrateOf("crateRaid3_1", "crateRaid3", 1000);
        player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
        player["prizes"]["crateCount"] = 1;
    });
    const auto held = [] {
        const CurrentPlayer& player = Player();
        return std::tuple(player.Prizes->Troops, player.Prizes->SpecialAttacks, player.Shards);
    };
    const auto before = held();
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    game.Tap(On("InventoryCard", "crateRaid3_1"));
    game.Advance(1s);
    game.Tap("BtnCrateInfoCTA");
    TapThroughCollection();
    EXPECT_EQ(Sent("player.crate.open"), 1);
    EXPECT_FALSE(game.IsShown(On("InventoryCard", "crateRaid3_1")));
    const auto after = held();
    EXPECT_NE(after, before);

    game.Restart();
    EXPECT_TRUE(Player().Prizes->Crates->Available.empty());
    EXPECT_EQ(held(), after);
}

TEST_F(Crates, TheDailyCrateComesWhenItsTimeHasCome) {
    // The harness's clock starts at noon on the first of June 2024.
    constexpr int64_t START = 1'717'243'200;
    StartRich({}, [](nlohmann::json& player) { player["prizes"]["crates"]["nextDailyCrateTime"] = START + 30; });
    EXPECT_TRUE(Player().Prizes->Crates->Available.empty());
    game.Advance(20s);
    EXPECT_EQ(Sent("player.crate.checkDaily"), 0);
    game.Advance(30s);
    EXPECT_EQ(Sent("player.crate.checkDaily"), 1);
    ASSERT_NE(Player().Prizes->Crates->GetDailyCrateIfAvailable(), nullptr);
    EXPECT_GT(Player().Prizes->Crates->NextDailyCrateTime, ServerTime::Time());
}

// The game counts the server's time seconds behind the server's, which stamps the crate's receipt: a daily crate that
// comes while the game runs, looked at at once in the prize inventory and on its crate tab, is new no more after a
// start.
TEST_F(Crates, ADailyCrateLookedAtAtOnceIsNotNewAfterAStart) {
    constexpr int64_t START = 1'717'243'200;
    game.options.loginLatencySeconds = 4;
    StartRich({}, [](nlohmann::json& player) { player["prizes"]["crates"]["nextDailyCrateTime"] = START + 30; });
    game.WaitUntil([] { return Player().Prizes->Crates->GetDailyCrateIfAvailable() != nullptr; }, "the daily crate",
                   90s);
    const uint32_t received = Player().Prizes->Crates->GetDailyCrateIfAvailable()->ReceivedTimeStamp;
    ASSERT_GT(received, ServerTime::Time());
    ASSERT_EQ(Player().Prizes->Crates->GetAvailableCountAfterLastView(), 1);
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    CloseScreen();
    EXPECT_EQ(Player().Prizes->Crates->GetAvailableCountAfterLastView(), 0);
    // The news feed opens on its command center, which counts the daily crate among its news.
    game.Tap("Newspaper");
    game.Advance(2s);
    ASSERT_TRUE(game.IsShown("CommandCenterTab"));
    CloseScreen();
    game.SyncWithServer();

    game.Restart();
    ASSERT_NE(Player().Prizes->Crates->GetDailyCrateIfAvailable(), nullptr);
    EXPECT_EQ(Player().Prizes->Crates->GetAvailableCountAfterLastView(), 0) << "counted as new again";
    EXPECT_GE(Service::SharedPlayerPrefs->GetPref<uint32_t>("crtInvLastViewed"), received)
        << "the crate tab would call it new again";
    EXPECT_EQ(Service::TelvaneController->TabCount(TelvaneControllerType::CommandCenter), 0)
        << "the command center counts it as new again";
}

// The news button counts the daily crate that waits among the command center's news, and stops counting it once the
// crate has left the inventory: opened from the prize inventory, or expired and dropped by the server, which the
// inventory hears of as another crate's collection closes. It went on counting it until the next start.
TEST_F(Crates, TheNewsButtonStopsCountingADailyCrateThatHasLeftTheInventory) {
    for (const bool expires : {false, true}) {
        SCOPED_TRACE(expires ? "expired" : "opened");
        const int64_t now = game.ServerNow();
        StartRich({}, [&](nlohmann::json& player) {
            nlohmann::json daily = CrateOf("crateDaily_1", "crateDaily", now - 60, expires ? now + 20 : 0);
            daily["context"] = "daily";
            player["prizes"]["crates"]["available"]["crateDaily_1"] = daily;
            player["prizes"]["crates"]["available"]["crateSupply_2"] = CrateOf("crateSupply_2", "crateSupply", 1000);
            player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
            player["prizes"]["crateCount"] = 2;
        });
        const TelvaneController& feed = *Service::TelvaneController;
        // Never looked at, the command center counts each of its entries and the crate.
        const int32_t counted = feed.TabCount(TelvaneControllerType::CommandCenter);
        ASSERT_EQ(counted, CountOf(feed.CommandCenterController->FeaturedItems) + 1);
        const int32_t badge = feed.CalculateBadgeCount();
        ASSERT_EQ(game.TextOf("LabelMessageCountNewsHolo"), Concat(badge));
        if (expires) {
            game.Advance(30s);
        }
        Open(HQ, "Inventory");
        const std::string opened = expires ? "crateSupply_2" : "crateDaily_1";
        game.Tap(On("InventoryCard", opened));
        game.Advance(1s);
        game.Tap("BtnCrateInfoCTA");
        TapThroughCollection();
        ASSERT_FALSE(game.IsShown(On("InventoryCard", "crateDaily_1")));
        // What the crate unlocked is celebrated in the inventory's place.
        for (int tap = 0; tap < 5 && game.CanTap("ButtonPrimaryAction"); ++tap) {
            game.Tap("ButtonPrimaryAction");
            game.Advance(1s);
        }
        if (game.CanTap("BtnClose")) {
            CloseScreen();
        }
        EXPECT_EQ(feed.TabCount(TelvaneControllerType::CommandCenter), counted - 1);
        EXPECT_EQ(feed.CalculateBadgeCount(), badge - 1);
        EXPECT_EQ(game.IsShown("ContainerJewelNewsHolo") ? game.TextOf("LabelMessageCountNewsHolo") : "none",
                  badge > 1 ? Concat(badge - 1) : "none");
        game.Quit();
    }
}

TEST_F(Crates, PrizesAreTakenOutAsFarAsTheStoragesHaveRoom) {
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["troop"]["empireHeavy"] = 2;
        player["prizes"]["resources"]["credits"] = 500;
    });
    Player().Inventory->ModifyItemAmountIgnoringLimits(
        "credits", Player().MaxCreditsAmount() - 200 - Player().CurrentCreditsAmount());
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    game.Tap("BtnCurrency");
    game.Advance(1s);
    LookWhole("prize-inventory-currency");
    game.Tap(On("InventoryCard", "credits"));
    EXPECT_EQ(game.TextOf(On("LabelItemCount", "credits")), "x300");
    EXPECT_EQ(Player().CurrentCreditsAmount(), Player().MaxCreditsAmount());

    game.Tap("BtnTroops");
    // The credits' word has faded by now.
    game.Advance(4s);
    LookWhole("prize-inventory-units");
    const int heavies = GameUtils::GetWorldOwnerTroopCount("empireHeavy1");
    game.Tap(On("InventoryCard", "empireHeavy"));
    EXPECT_EQ(game.TextOf(On("LabelItemCount", "empireHeavy")), "x1");
    // The word that the unit joined the army stands clear of the tabs above the cards.
    game.Advance(0.5s);
    LookWhole("prize-inventory-unit-taken");
    EXPECT_TRUE(Says("1 Ironclad joined your army"));
    const std::vector<Rect> said = game.AreasOf("LabelInstructions");
    ASSERT_FALSE(said.empty());
    for (const char* tab : {"BtnCrates", "BtnTroops", "BtnCurrency", "BtnBuildings"}) {
        for (const Rect& area : game.AreasOf(tab)) {
            EXPECT_FALSE(area.Overlaps(said.front())) << tab;
        }
    }
    game.Tap(On("InventoryCard", "empireHeavy"));
    game.Advance(1s);
    // The last sample takes its tile with it.
    EXPECT_FALSE(game.IsShown(On("InventoryCard", "empireHeavy")));
    EXPECT_EQ(Player().Prizes->GetTroopAmount("empireHeavy"), 0);
    EXPECT_GT(GameUtils::GetWorldOwnerTroopCount("empireHeavy1") + GameUtils::GetWorldOwnerTroopCount("empireHeavy2") +
                  GameUtils::GetWorldOwnerTroopCount("empireHeavy3"),
              heavies);
    EXPECT_EQ(Sent("player.inventory.transfer"), 3);

    // A storage already above its capacity takes nothing, and what stays is all of the prize.
    Player().Inventory->ModifyItemAmountIgnoringLimits("credits", 1000);
    int amount = 300;
    int remaining = 0;
    TimedEventPrizeUtils::GetCurrencyAmountToTransfer("credits", amount, remaining);
    EXPECT_EQ(amount, 0);
    EXPECT_EQ(remaining, 300);
}

// A sample joins the army at the level that the best barracks trains, or at the level researched where that is
// higher, and a reputation prize goes to the player's reputation. The server holds them so too.
TEST_F(Crates, PrizesTakenOutAreTheSameAfterARestart) {
    StartRich({"empireSquadBuilding1"}, [](nlohmann::json& player) {
        Replace(player, BARRACKS, "empireBarracks2");
        player["upgrades"]["troop"]["empireRifleman"] = 3;
        player["prizes"]["troop"]["empireHeavy"] = 1;
        player["prizes"]["troop"]["empireRifleman"] = 1;
        player["prizes"]["resources"]["reputation"] = 8;
    });
    const auto army = [] {
        std::map<std::string, int> counts;
        for (const char* uid : {"empireHeavy1", "empireHeavy2", "empireHeavy3", "empireRifleman1", "empireRifleman2",
                                "empireRifleman3"}) {
            counts[uid] = GameUtils::GetWorldOwnerTroopCount(uid);
        }
        return counts;
    };
    std::map<std::string, int> expected = army();
    ++expected["empireHeavy2"];
    ++expected["empireRifleman3"];
    const int reputation = Player().CurrentReputationAmount();

    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    game.Tap("BtnTroops");
    game.Advance(1s);
    game.Tap(On("InventoryCard", "empireHeavy"));
    game.Advance(1s);
    game.Tap(On("InventoryCard", "empireRifleman"));
    game.Advance(1s);
    game.Tap("BtnCurrency");
    game.Advance(1s);
    game.Tap(On("InventoryCard", "reputation"));
    game.Advance(1s);
    EXPECT_EQ(army(), expected);
    EXPECT_EQ(Player().CurrentReputationAmount(), reputation + 8);
    EXPECT_EQ(Sent("player.inventory.transfer"), 3);

    game.Restart();
    EXPECT_EQ(army(), expected);
    EXPECT_EQ(Player().CurrentReputationAmount(), reputation + 8);
    EXPECT_EQ(Player().Prizes->GetTroopAmount("empireHeavy"), 0);
    EXPECT_EQ(Player().Prizes->GetResourceAmount("reputation"), 0);
}

// A supply that the content lacks is logged and left out, and the rest of the crate still comes.
TEST_F(Crates, AnUnknownSupplyIsSkippedAndTheRestGranted) {
    StartRich();
    auto* crate = New<CrateData>();
    crate->UId = "crateDaily_9";
    crate->CrateId = "crateDaily";
    crate->Context = ServerAction::OBJECTIVE_CRATE_CONTEXT;
    crate->HQLevel = 5;
    const int credits = Player().CurrentCreditsAmount();
    InventoryCrateRewardController& crates = *Service::InventoryCrateRewardController;
    EXPECT_EQ(crates.GrantInventoryCrateReward({"noSuchSupply"}, crate), nullptr);
    EXPECT_FALSE(crates.IsCrateAnimationShowingOrPending);
    EXPECT_NE(crates.GrantInventoryCrateReward({"noSuchSupply", "supplyCredits"}, crate), nullptr);
    EXPECT_EQ(game.Log().Take("Crate supply not found, not granted: noSuchSupply"), 2);
    // The crate's own level sizes the amount: 1,800 credits at level 5.
    EXPECT_EQ(Player().CurrentCreditsAmount(), std::min(credits + 1800, Player().MaxCreditsAmount()));

    // One reward: its button closes, and says so from the first reveal.
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the crate opening");
    game.Advance(3s);
    game.Tap("BtnPrimary");
    game.Advance(3s);
    EXPECT_EQ(game.TextOf("LabelBtnPrimary"), "Done");
    LookWhole("crate-collection-done");
    game.Tap("BtnPrimary");
    game.Advance(1s);
    // An objective's crate is confirmed by its objective, not here.
    EXPECT_EQ(Sent("player.crate.award"), 0);
    EXPECT_FALSE(crates.IsCrateAnimationShowingOrPending);
}

TEST_F(Crates, TheOddsCountEntriesAndAnAmountWithoutScaleIsNone) {
    StartRich();
    struct Row {
        int entries;
        int pool;
        std::string chance;
    };
    auto* scaled = New<CrateSupplyVO>();
    scaled->SetType(SupplyType::Currency);
    scaled->SetScalingUid("noSuchScale");
    for (const Row& row : {Row{1, 3, "33%"}, Row{1, 8, "12%"}, Row{3, 8, "38%"}, Row{1, 250, "<1%"}}) {
        auto* category =
            New<CrateInfoRewardCategory>("row", scaled, "FLYOUT_CREDITS", "icoCredit", "", "", "", row.pool, 5);
        for (int more = 1; more < row.entries; ++more) {
            category->Merge(scaled);
        }
        EXPECT_EQ(category->ChanceText(), row.chance) << row.entries << "/" << row.pool;
        EXPECT_EQ(category->Amount(), "x 0");
    }
}

// An opening that draws nothing, as from pools whose supplies are all for other players, ends with the inventory
// answering again.
TEST_F(Crates, ACrateThatDrawsNothingLeavesTheInventoryAnswering) {
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["crates"]["available"]["crateSupply_1"] = CrateOf("crateSupply_1", "crateSupply", 1000);
        player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
        player["prizes"]["crateCount"] = 1;
    });
    game.interceptor =
        GameHarness::EditResult("player.crate.open", [](nlohmann::json& result) { result = nlohmann::json::array(); });
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    game.Tap(On("InventoryCard", "crateSupply_1"));
    game.Advance(1s);
    game.Tap("BtnCrateInfoCTA");
    game.Advance(3s);
    EXPECT_EQ(Sent("player.crate.open"), 1);
    EXPECT_FALSE(ProcessingScreen::IsShowing());
    EXPECT_FALSE(Opened<InventoryCrateCollectionScreen>());
    EXPECT_FALSE(Service::InventoryCrateRewardController->IsCrateAnimationShowingOrPending);
    // The spent crate is gone and the tabs answer.
    EXPECT_FALSE(game.IsShown(On("InventoryCard", "crateSupply_1")));
    ASSERT_TRUE(game.CanTap("BtnCurrency"));
    game.Tap("BtnCurrency");
}

TEST_F(Crates, ACrateThatLeftTheInventoryTakesItsTileWithIt) {
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["crates"]["available"]["crateSupply_1"] = CrateOf("crateSupply_1", "crateSupply", 1000);
        player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
    });
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    ASSERT_TRUE(game.IsShown(On("InventoryCard", "crateSupply_1")));
    Player().Prizes->Crates->Available.clear();
    game.Advance(2s);
    EXPECT_FALSE(game.IsShown(On("InventoryCard", "crateSupply_1")));
    // Crates go after the store's link, which this content puts last.
    EXPECT_TRUE(game.IsShown(On("InventoryCard", PrizeInventoryScreen::GO_TO_STORE_ITEM_ID)));
}

// Units from a crate whose group no catalog knows, such as ones removed from the content, have nothing to show.
TEST_F(Crates, APrizeThatNoCatalogKnowsHasNoTile) {
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["troop"]["empireHeavy"] = 2;
        player["prizes"]["troop"]["empireForgotten"] = 3;
        player["prizes"]["specialAttack"]["empireLostShip"] = 1;
    });
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    game.Tap("BtnTroops");
    game.Advance(1s);
    EXPECT_TRUE(game.IsShown(On("InventoryCard", "empireHeavy")));
    EXPECT_FALSE(game.IsShown(On("InventoryCard", "empireForgotten")));
    EXPECT_FALSE(game.IsShown(On("InventoryCard", "empireLostShip")));
}

TEST_F(Crates, ALimitedEditionItemShowsItsOwnPriceUntilItEnds) {
    StartRich();
    // The sale of the fortnight from 20 May 2024 to the end of 2 June.
    const std::string item = "leiCrateEmpire_20240520";
    game.Tap("ButtonStore");
    game.Tap("TabTreasure");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf(On("LabelNameSpecial", item)), "Vanguard cache");
    EXPECT_EQ(game.TextOf(On("LabelTimerSpecial", item)), "1d 11h left");
    game.Tap(On("ButtonItemCard", item));
    game.Advance(1s);
    ASSERT_TRUE(Opened<CrateInfoModalScreen>());
    LookWhole("crate-info-limited-edition");
    EXPECT_EQ(game.TextOf("LabelCrateExpireTimer"), "| Available for 1d 11h");
    // The time left reads on the line of the number of rewards, just after it, its "| " standing between the two.
    const std::vector<Rect> count = game.AreasOf("LabelCratePullAmt");
    const std::vector<Rect> timeLeft = game.AreasOf("LabelCrateExpireTimer");
    ASSERT_EQ(count.size(), 1u);
    ASSERT_EQ(timeLeft.size(), 1u);
    EXPECT_FALSE(count[0].Overlaps(timeLeft[0]));
    EXPECT_GE(timeLeft[0].x, count[0].XMax());
    EXPECT_LT(timeLeft[0].x - count[0].XMax(), 16.0f);
    EXPECT_NEAR(timeLeft[0].Center().y, count[0].Center().y, 4.0f);
    // Priced in credits: that price and its icon, not the crystals that it does not cost.
    EXPECT_EQ(game.TextOf("PurchaseCostLabel"), "5,000");
    EXPECT_TRUE(game.IsShown("PurchaseCostCreditIcon") || game.IsShown("PurchaseCostCrystal"));
    const int credits = Player().CurrentCreditsAmount();
    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap("BtnCrateInfoPay");
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the item's crate");
    // Paid in credits; the crate's own currencies came on top, and no crystal went.
    EXPECT_LE(Player().CurrentCreditsAmount(), credits - 5000 + 2 * 1800);
    EXPECT_GE(Player().CurrentCrystalsAmount(), crystals);
    EXPECT_EQ(Sent("player.store.crate.buyLE"), 1);
}

// A countdown turns to the warning colour in its last hour: a crate's in the inventory, and a limited-edition
// item's on its store card and in its dialog.
TEST_F(Crates, CountdownsTurnToTheWarningColourInTheirLastHour) {
    const int64_t launch = DateTime(2024, 6, 1, 12).UnixSeconds();
    StartRich({}, [launch](nlohmann::json& player) {
        nlohmann::json& crates = player["prizes"]["crates"];
        crates["available"]["crateSoon"] = CrateOf("crateSoon", "crateSupply", 1000, launch + 30 * 60);
        crates["available"]["crateLater"] = CrateOf("crateLater", "crateSupply", 1000, launch + 3 * 3600);
        crates["nextDailyCrateTime"] = 4'000'000'000;
        player["prizes"]["crateCount"] = 2;
    });
    const auto colorOf = [](const std::string& name) {
        return engine::SceneObject::Find(name)->GetComponentInChildren<widgets::Label>()->GetColor();
    };
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    game.Advance(2s);
    LookWhole("prize-inventory-expiring");
    EXPECT_EQ(colorOf(On("LabelItemExpiration", "crateSoon")), UXUtils::COLOR_CRATE_EXPIRE_LABEL_WARNING);
    EXPECT_NE(colorOf(On("LabelItemExpiration", "crateLater")), UXUtils::COLOR_CRATE_EXPIRE_LABEL_WARNING);
    // Two hours on, the later one is in its last hour too.
    game.Advance(7200s);
    ASSERT_TRUE(game.IsShown(On("LabelItemExpiration", "crateLater")));
    EXPECT_EQ(colorOf(On("LabelItemExpiration", "crateLater")), UXUtils::COLOR_CRATE_EXPIRE_LABEL_WARNING);
    game.Tap("BtnClose");
    game.Advance(1s);

    // The store's sale of the fortnight, made to end 40 minutes from now.
    const auto sale = [this](const std::string& end) {
        PatchSheet<LimitedEditionItemVO>("LimitedEditionItemData",
                                         "uid, faction, startDate, endDate, crateId, credits:int, storeTab\n"
                                         "leiCrateEmpire_20240520, empire, \"00:00,20-05-2024\", \"" +
                                             end + "\", crateLimited_20240520, 5000, treasure");
        Service::LimitedEditionItemController->UpdateValidItems();
    };
    const std::string item = "leiCrateEmpire_20240520";
    for (const auto& [end, warned] : {std::pair{"23:59,02-06-2024", false}, std::pair{"14:40,01-06-2024", true}}) {
        SCOPED_TRACE(end);
        sale(end);
        game.Tap("ButtonStore");
        game.Tap("TabTreasure");
        game.Advance(1s);
        // The store's card reads the warning in the same minutes as the dialog.
        EXPECT_EQ(colorOf(On("LabelTimerSpecial", item)) == UXUtils::COLOR_CRATE_EXPIRE_LABEL_WARNING, warned)
            << game.TextOf(On("LabelTimerSpecial", item));
        game.Tap(On("ButtonItemCard", item));
        game.Advance(2s);
        ASSERT_TRUE(Opened<CrateInfoModalScreen>());
        EXPECT_EQ(colorOf("LabelCrateExpireTimer") == UXUtils::COLOR_CRATE_EXPIRE_LABEL_WARNING, warned)
            << game.TextOf("LabelCrateExpireTimer");
        Service::ScreenController->CloseAll();
        game.Advance(1s);
    }
}

// A limited edition sells through its end second, as the store lists it, so its dialog opened in that second takes
// the purchase, where it closed itself at once and left the player with nothing; once the second is over, the dialog
// closes and says why.
TEST_F(Crates, ALimitedEditionsDialogSellsThroughItsEndSecond) {
    const uint32_t end = OpenTheLimitedEdition(1);
    game.WaitUntil([&] { return ServerTime::Time() >= end; }, "the end second");
    game.Advance(0.5s);
    ASSERT_EQ(ServerTime::Time(), end);
    game.Tap("BtnCrateInfoPay");
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the item's crate");
    EXPECT_EQ(Sent("player.store.crate.buyLE"), 1);
}

TEST_F(Crates, ALimitedEditionsDialogSaysSoWhenItsSaleHasEnded) {
    OpenTheLimitedEdition(0);
    game.Advance(4s);
    LookWhole("limited-edition-ended");
    EXPECT_FALSE(Opened<CrateInfoModalScreen>());
    EXPECT_TRUE(Says(Service::Lang->Get("LEI_ENDED_BEFORE_PURCHASE")));
    EXPECT_EQ(Sent("player.store.crate.buyLE"), 0);
}

TEST_F(Crates, ALimitedEditionItemLeavesTheStoreWhenItsTimeIsUp) {
    StartRich();
    PatchSheet<LimitedEditionItemVO>(
        "LimitedEditionItemData",
        "uid, faction, startDate, endDate, crateId, credits:int, storeTab\n"
        "leiShort, empire, \"11:00,01-06-2024\", \"12:02,01-06-2024\", crateLimited, 100, treasure");
    Service::LimitedEditionItemController->UpdateValidItems();
    const auto listed = [] {
        return std::ranges::any_of(Service::LimitedEditionItemController->ValidLEIs,
                                   [](LimitedEditionItemVO* item) { return item->Uid() == "leiShort"; });
    };
    EXPECT_TRUE(listed());
    game.Advance(150s);
    EXPECT_FALSE(listed());
}

// The store's limited-edition sales run a fortnight each, one after the other, so that a player always finds one
// and never sees years left on it; each sells a crate that names it back, which is what the crate's dialog buys.
TEST_F(Crates, TheLimitedEditionSalesFollowOneAnotherAFortnightEach) {
    game.Start();
    const int64_t fortnight = 14 * 24 * 3600;
    for (const FactionType faction : {FactionType::Empire, FactionType::Rovuz}) {
        SCOPED_TRACE(static_cast<int>(faction));
        std::vector<LimitedEditionItemVO*> sales;
        for (LimitedEditionItemVO* item : Service::StaticDataController->GetAll<LimitedEditionItemVO>()) {
            if (item->Faction() == faction) {
                sales.push_back(item);
            }
        }
        std::ranges::sort(sales, {}, &LimitedEditionItemVO::StartTime);
        ASSERT_FALSE(sales.empty());
        EXPECT_LE(sales.front()->StartTime(), DateTime(2024, 1, 1).UnixSeconds());
        EXPECT_GE(sales.back()->EndTime(), DateTime(2031, 12, 31).UnixSeconds());
        for (size_t i = 0; i < sales.size(); ++i) {
            const LimitedEditionItemVO& sale = *sales[i];
            SCOPED_TRACE(sale.Uid());
            EXPECT_GT(sale.EndTime(), sale.StartTime());
            EXPECT_LE(int64_t{sale.EndTime()} - sale.StartTime(), fortnight);
            if (i + 1 < sales.size()) {
                // The next begins as this one ends, within the minute that the dates can tell.
                EXPECT_GT(sales[i + 1]->StartTime(), sale.EndTime());
                EXPECT_LE(int64_t{sales[i + 1]->StartTime()} - sale.EndTime(), 60);
            }
            const CrateVO* crate = Service::StaticDataController->GetOptional<CrateVO>(sale.CrateId());
            ASSERT_TRUE(crate);
            EXPECT_EQ(faction == FactionType::Empire ? crate->EmpireLEIUid() : crate->RovuzLEIUid(), sale.Uid());
            EXPECT_EQ(LangUtils::GetLEIDisplayName(sale.Uid()), "Vanguard cache");
        }
    }
}

TEST_F(Crates, AnAwardedCrateIsAnnouncedAndLeadsToTheInventory) {
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["crates"]["available"]["crateSupply_1"] = CrateOf("crateSupply_1", "crateSupply", 1000);
        player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
    });
    GameUtils::ShowCrateAwardModal("crateSupply_1");
    game.Advance(1s);
    LookWhole("crate-award");
    EXPECT_TRUE(Says("You have earned a Supply crate"));
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_TRUE(Opened<PrizeInventoryScreen>());
    GameUtils::ShowCrateAwardModal("noSuchCrate");
    EXPECT_EQ(game.Log().Take("crate Id: noSuchCrate doesn't exist in inventory"), 1);
}

// A unit supply whose reward type is written as the member's own name is granted by the game, and by its server as
// well: the unit that the crate gave is still a prize after a restart.
TEST_F(Crates, AUnitThatASupplyOfItsTypesOwnNameGaveOutlastsARestart) {
    game.options.contentPatch = {{"CrateSupply",
                                  "uid,rewardType\n"
                                  "supplyTroopEmpire,Troop\n"
                                  "supplyHeroEmpire,Hero\n"
                                  "supplyStarshipEmpire,SpecialAttack"}};
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["crates"]["available"]["crateSupply_1"] = CrateOf("crateSupply_1", "crateSupply", 1000);
        player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
        player["prizes"]["crateCount"] = 1;
    });
    const auto units = [] { return std::pair(Player().Prizes->Troops, Player().Prizes->SpecialAttacks); };
    const auto before = units();
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    game.Tap(On("InventoryCard", "crateSupply_1"));
    game.Advance(1s);
    game.Tap("BtnCrateInfoCTA");
    TapThroughCollection();
    const auto after = units();
    ASSERT_NE(after, before) << "the crate gave no unit";

    game.Restart();
    EXPECT_EQ(units(), after);
}

}  // namespace
}  // namespace kelvos
