#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/records/store/CrateSupplyRecords.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/screens/StoreScreen.h"
#include "game/ui/framework/screens/UXController.h"
#include "game/ui/hud/HUD.h"
#include "play/screens_play/ScreensFixture.h"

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

    static int ShardsOf(const std::string& shard) { return GetOr(Player().Shards, shard); }
};

TEST_F(Crates, AStoreCrateShowsItsOddsAndIsOpenedRewardByReward) {
    StartRich();
    game.Tap("ButtonStore");
    game.Tap("TabTreasure");
    game.Advance(1s);
    game.Tap(On("ButtonItemCard", "crateSupply"));
    game.Advance(1s);
    ASSERT_TRUE(Opened<CrateInfoModalScreen>());
    Look("crate-info-store");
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
    Look("crate-collection-landed");
    EXPECT_EQ(game.TextOf("LabelBtnPrimary"), "Open");
    game.Tap("BtnPrimary");
    game.Advance(3s);
    Look("crate-collection-first-reward");
    EXPECT_TRUE(Says("Reward 1 of 4"));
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

TEST_F(Crates, AnInventoryCrateIsOpenedFromThePrizeInventory) {
    StartRich({}, [](nlohmann::json& player) {
        player["prizes"]["crates"]["available"]["crateSupply_1"] = CrateOf("crateSupply_1", "crateSupply", 1000);
        player["prizes"]["crates"]["nextDailyCrateTime"] = 4'000'000'000;
        player["prizes"]["crateCount"] = 1;
    });
    Show(Service::UXController->HUD->CreatePrizeInventoryScreen());
    Look("prize-inventory-crates");
    ASSERT_TRUE(game.IsShown(On("InventoryCard", "crateSupply_1")));
    game.Tap(On("InventoryCard", "crateSupply_1"));
    game.Advance(1s);
    Look("crate-info-inventory");
    EXPECT_EQ(game.TextOf("LabelBtnCrateInfoCTA"), "Open");
    game.Tap("BtnCrateInfoCTA");
    TapThroughCollection();
    EXPECT_EQ(Sent("player.crate.open"), 1);
    EXPECT_EQ(Sent("player.crate.award"), 1);
    // The opened crate has left the tab.
    EXPECT_FALSE(game.IsShown(On("InventoryCard", "crateSupply_1")));
}

}  // namespace
}  // namespace kelvos
