#include "game/core/EventManager.h"
#include "game/core/Service.h"
#include "game/economy/contracts/ISupportController.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/inventory/InventoryCrates.h"
#include "game/player/inventory/ShardShopData.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerActions.h"
#include "game/server/ServerTime.h"
#include "game/staticdata/text/Lang.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/crates/InventoryCrateRewardController.h"
#include "game/store/screens/StoreScreen.h"
#include "game/store/shards/DeployableShardUnlockController.h"
#include "game/store/shards/ShardShopController.h"
#include "game/ui/framework/elements/UXLabel.h"
#include "game/ui/screens/ElementScope.h"
#include "game/ui/screens/celebrations/UnlockCelebrationScreens.h"
#include "game/ui/screens/units/TroopUpgradeScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/engine/scene/SceneObject.h"
#include "server/World.h"

namespace kelvos {
namespace {

constexpr const char* RANGER_SHARD = "shardRangerEmpire";
constexpr const char* RANGER = "empireRanger";
constexpr const char* KIT = "empireVeteranKit";
constexpr const char* LAB = "empireOffenseLab1";

class Shards : public ScreensTest {
protected:
    using Objects = std::vector<engine::SceneObject*>;

    static DeployableShardUnlockController& Unlocks() { return *Service::DeployableShardUnlockController; }
    static int Owned() { return GetOr(Player().Shards, RANGER_SHARD); }
    static bool IsUnlocked() { return Player().UnlockedLevels->Troops->Has(RANGER); }

    void OpenShardShop(const std::string& slot = "pool_0") {
        game.Tap("ButtonStore");
        game.Tap("TabFragments");
        game.Advance(1s);
        game.Tap(SlotCard(slot));
        game.Advance(1s);
    }

    // Buys every shard that the open dialog offers, with crystals, past the warning of a large price.
    void BuyAll() {
        game.Tap("BtnPurchaseAll");
        game.Advance(1s);
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
        }
        game.Advance(3s);
    }

    // The card of a slot, in the grid that names its items by order and slot.
    static std::string SlotCard(const std::string& slot) {
        engine::SceneObject* grid = engine::SceneObject::Find("StoreGrid1row");
        for (const engine::SceneObject* item : grid ? grid->SelfAndDescendants(false) : Objects{}) {
            if (item->Parent() == grid && item->Name().ends_with("_" + slot)) {
                return Concat(item->Name(), "/ButtonFragmentCard");
            }
        }
        return slot;
    }

    int ForSale() const { return std::stoi(game.TextOf("LabelQuantityCounter")); }

    // The dialog's card, as the store knows it.
    static std::string CardProgress() {
        return ElementScope(Opened<StoreScreen>()).Item("ModalIcon").Label("LabelFragProgress")->Text();
    }
};

TEST_F(Shards, GrantsUnlockAtThePriceAndAreCappedAtTheTopLevel) {
    StartRich();
    Unlocks().AllowResearchBuildingBadging = false;
    // Ten unlock the unit, fifteen more its second level, twenty-five its third. Only the grant that crosses
    // the next level's price lets the research building badge again.
    struct Grant {
        int count;
        int ownedAfter;
        bool unlockedAfter;
        bool badging;
    };
    for (const Grant& grant : {Grant{4, 4, false, false}, Grant{6, 0, true, false}, Grant{14, 14, true, false},
                               Grant{1, 15, true, true}, Grant{100, 40, true, true}}) {
        Unlocks().GrantUnlockShards(RANGER_SHARD, grant.count);
        EXPECT_EQ(Owned(), grant.ownedAfter) << grant.count;
        EXPECT_EQ(IsUnlocked(), grant.unlockedAfter) << grant.count;
        EXPECT_EQ(Unlocks().AllowResearchBuildingBadging, grant.badging) << grant.count;
    }
    // The unlock has its celebration, as no store or inventory is open.
    game.Advance(1s);
    EXPECT_TRUE(Opened<DeployableUnlockedCelebrationScreen>());
    EXPECT_EQ(Unlocks().GetUpgradeLevelOfDeployable("troop", RANGER), 1);
    EXPECT_TRUE(Unlocks().IsShardDeployableReadyToUpgrade(RANGER_SHARD));
    EXPECT_TRUE(Unlocks().DoesUserHaveAnyUpgradeableShardUnits());
    EXPECT_EQ(Unlocks().GetUpgradeLevelOfDeployable("vehicle", RANGER), 0);
    EXPECT_EQ(game.Log().Take("Unexpected type: vehicle"), 1);
}

// The warning of a large price answered once the shop's period has ended says so, where it did nothing: the period's
// shards are no longer sold, and the shop has moved on to the next period's. Ahead of the tests that confirm the
// warning, which asks once in a run of the game.
TEST_F(Shards, APurchaseConfirmedAfterItsPeriodHasEndedSaysSo) {
    StartRich();
    const uint32_t end = Service::ShardShopController->CurrentShopData->Expiration;
    game.Advance(std::chrono::seconds(end - 15 - ServerTime::Time()));
    OpenShardShop();
    game.Tap("BtnPurchaseAll");
    game.Advance(1s);
    ASSERT_TRUE(game.CanTap("BtnPrimary"));
    game.WaitUntil([&] { return ServerTime::Time() >= end; }, "the period's end", 20s);
    game.SyncWithServer();
    game.Tap("BtnPrimary");
    const std::string told = Service::Lang->Get("SHARD_PERIOD_ENDED_BEFORE_PURCHASE");
    game.WaitUntil([&] { return Says(told); }, "the words", 5s);
    LookWhole("shard-period-ended");
    EXPECT_EQ(Sent("player.store.shard.offers.buy"), 0);
}

TEST_F(Shards, AShardSlotIsBoughtOneAndAllWithItsPrediction) {
    StartRich();
    OpenShardShop();
    ASSERT_TRUE(Opened<StoreScreen>()->IsShardShopModalVisible());
    LookWhole("shard-modal");
    // The unit needs fifty from nothing; the pool sells forty in a period.
    EXPECT_EQ(ForSale(), 40);
    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap("BtnPurchase1");
    game.Advance(0.3s);
    LookWhole("shard-bought-one");
    game.Advance(0.7s);
    EXPECT_EQ(ForSale(), 39);
    EXPECT_EQ(Owned(), 1);
    // A purchase that went out at once counts its shards once on the card.
    EXPECT_EQ(CardProgress(), "1/10");
    // The card's animator reaches its parts by their template names, and leaves the prices to the dialog.
    EXPECT_FALSE(ElementScope(Opened<StoreScreen>()).Item("ModalIcon").Element("FragmentCostRow")->Visible());
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals - 2);
    EXPECT_EQ(Sent("player.store.shard.offers.buy"), 1);

    game.Tap("BtnPurchaseAll");
    game.Advance(1s);
    LookWhole("shard-crystal-warning");
    game.Tap("BtnPrimary");
    game.Advance(3s);
    EXPECT_EQ(Sent("player.store.shard.offers.buy"), 2);
    EXPECT_TRUE(IsUnlocked());
    EXPECT_TRUE(Opened<DeployableUnlockedCelebrationScreen>());
    LookWhole("shard-unlock-celebration");
    // The unlock took ten of the forty; the rest count toward the second level, which takes fifteen.
    game.Tap("ButtonPrimaryAction");
    game.Advance(2s);
    EXPECT_EQ(Owned(), 30);
    EXPECT_EQ(CardProgress(), "30/15");
    LookWhole("shard-after-unlock");
}

TEST_F(Shards, ANewPeriodClosesTheDialogAndASlotBeyondTheShopHasNoCard) {
    StartRich();
    OpenShardShop();
    ASSERT_TRUE(Opened<StoreScreen>()->IsShardShopModalVisible());
    Service::EventManager->SendEvent(EventId::ShardOfferChanged);
    EXPECT_FALSE(Opened<StoreScreen>()->IsShardShopModalVisible());

    ShardShopController& shop = *Service::ShardShopController;
    ShardShopData* data = shop.CurrentShopData;
    for (const int slot : {2, 5, 7, -1}) {
        EXPECT_EQ(shop.GenerateViewTO(slot, Service::CurrentPlayer, data), nullptr) << slot;
    }
    ShardShopData* missingOffer = data->Copy();
    missingOffer->ShardOffers.clear();
    EXPECT_EQ(shop.GenerateViewTO(0, Service::CurrentPlayer, missingOffer), nullptr);
}

// A new period that comes while the store stays open sells its own shards: the next purchase counts down from them,
// not from what the last period had left.
TEST_F(Shards, APurchaseInANewPeriodCountsFromItsOwnSales) {
    StartRich();
    OpenShardShop();
    ASSERT_EQ(ForSale(), 40);
    for (int purchase = 0; purchase < 5; ++purchase) {
        game.Tap("BtnPurchase1");
        game.Advance(1s);
    }
    game.SyncWithServer();
    ASSERT_EQ(ForSale(), 35);
    game.Tap("BtnModalClose");
    game.Advance(1s);

    const uint32_t ending = Service::ShardShopController->CurrentShopData->Expiration;
    game.Advance(std::chrono::seconds(ending - game.ServerNow()) + 15min);
    game.SyncWithServer();
    ASSERT_GT(Service::ShardShopController->CurrentShopData->Expiration, ending);
    ASSERT_NE(Opened<StoreScreen>(), nullptr);
    game.Tap(SlotCard("pool_0"));
    game.Advance(1s);
    const int forSale = ForSale();
    EXPECT_EQ(forSale, 40);
    // The count is seen at once, before the server has answered.
    const std::optional<Vec2> buyOne = game.PointOfElement("BtnPurchase1");
    ASSERT_TRUE(buyOne);
    game.Press(*buyOne);
    game.Release(*buyOne);
    EXPECT_EQ(ForSale(), forSale - 1);
    game.Advance(1s);
    EXPECT_EQ(ForSale(), forSale - 1);
}

// The research of a shard unit takes the next level's shards for good: a restart does not bring them back. It takes
// nothing else, as its window shows no price.
TEST_F(Shards, AResearchSpendsItsShardsForGood) {
    StartRich({LAB}, [](nlohmann::json& player) {
        player["upgrades"]["troop"][RANGER] = 1;
        player["shards"][RANGER_SHARD] = 20;
    });
    Open(LAB, "Upgrade_Troops");
    game.Tap(On("ButtonTroopItemCard", "empireRanger2"));
    game.Advance(1s);
    LookWhole("research-fragment-unit");
    EXPECT_FALSE(game.IsShown("ButtonPrimaryAction"));
    const int credits = Player().CurrentCreditsAmount();
    game.Tap("BtnNormal");
    game.Advance(1s);
    ASSERT_EQ(Sent("player.deployable.upgrade.start"), 1);
    EXPECT_EQ(Owned(), 5);
    EXPECT_EQ(Player().CurrentCreditsAmount(), credits);

    game.Restart();
    EXPECT_EQ(Owned(), 5);
    game.Advance(1min);
    EXPECT_EQ(Player().UnlockedLevels->Troops->GetLevel(RANGER), 2);
    EXPECT_EQ(Owned(), 5);
}

// Kit shards bought in the shop that pay its first level unlock the kit, and it stays unlocked.
TEST_F(Shards, KitShardsThatPayItsFirstLevelUnlockItForGood) {
    StartRich({"empireArmory1"});
    OpenShardShop("pool_1");
    ASSERT_TRUE(Opened<StoreScreen>()->IsShardShopModalVisible());
    BuyAll();
    ASSERT_EQ(Sent("player.store.shard.offers.buy"), 1);
    ASSERT_TRUE(Player().UnlockedLevels->Equipment->Has(KIT));
    EXPECT_EQ(GetOr(Player().Shards, KIT), 0);

    game.Restart();
    EXPECT_TRUE(Player().UnlockedLevels->Equipment->Has(KIT));
    EXPECT_EQ(Player().UnlockedLevels->Equipment->GetLevel(KIT), 1);
    EXPECT_EQ(GetOr(Player().Shards, KIT), 0);
}

// The fragments badge stands until the category is opened in the current period, and stays gone after a restart.
TEST_F(Shards, TheFragmentsBadgeGoesOnceTheCategoryIsSeen) {
    StartRich();
    game.Tap("ButtonStore");
    game.Advance(1s);
    ASSERT_TRUE(game.IsShown("ContainerJewelFragments"));
    EXPECT_EQ(game.TextOf("LabelMessageCountFragments"), "!");
    game.Tap("TabFragments");
    game.Advance(1s);
    game.Tap("BtnBack");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("ContainerJewelFragments"));

    game.Restart();
    game.Tap("ButtonStore");
    game.Advance(1s);
    EXPECT_FALSE(game.IsShown("ContainerJewelFragments"));
}

// A slot sells the smaller of what the unit still needs and what its pool has left, also after a restart, which
// answers with the purchases of the period.
TEST_F(Shards, ASlotSellsWhatTheUnitStillNeedsAndThePoolHolds) {
    StartRich();
    OpenShardShop();
    game.Tap("BtnPurchase1");
    game.Advance(1s);
    // Thirty of the pool's forty: the unlock takes ten, and the unit still needs twenty.
    ASSERT_TRUE(Service::ShardShopController->BuyShards(0, 29, {}, {}));
    game.Advance(2s);
    ASSERT_EQ(Owned(), 20);

    game.Restart();
    ShardShopController& shop = *Service::ShardShopController;
    ShardShopViewTO* view = shop.GenerateViewTO(0, Service::CurrentPlayer, shop.CurrentShopData);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->RemainingShardsForSale, 10);
    EXPECT_EQ(view->State, ShardShopViewTO::STATE_UNLOCKED);
    OpenShardShop();
    EXPECT_EQ(ForSale(), 10);
}

// A unit that its fragments unlock cannot be trained before they do, and its research card and a crate's bar measure
// the same shards: those from its level to the next.
TEST_F(Shards, AFragmentUnitTrainsOnceItsFragmentsUnlockItAndEveryBarAgrees) {
    StartRich({LAB}, [](nlohmann::json& player) { player["shards"][RANGER_SHARD] = 8; });
    const auto trainRanger = [this](const std::string& look) {
        Open(BARRACKS, "Train");
        LookWhole(look);
        game.TapAt(game.PointOfElement(On("ButtonTroopItemCard", "empireRanger1")).value());
        game.Advance(1s);
        const int queued = CountOf(Service::ISupportController->FindAllTroopContractsForBuilding(BARRACKS));
        CloseScreen();
        return queued;
    };
    const auto labCard = [this] {
        Open(LAB, "Upgrade_Troops");
        const std::string progress =
            ElementScope(Opened<TroopUpgradeScreen>()).Item("empireRanger2").Label("LabelNumberQuality")->Text();
        CloseScreen();
        return progress;
    };
    EXPECT_EQ(trainRanger("training-fragment-unit-locked"), 0);
    EXPECT_EQ(labCard(), "8/10");

    // Six from a crate at the fifth level: fourteen of the ten that unlock it.
    auto* crate = New<CrateData>();
    crate->UId = "crateDaily_9";
    crate->CrateId = "crateDaily";
    crate->Context = ServerAction::OBJECTIVE_CRATE_CONTEXT;
    crate->HQLevel = 5;
    ASSERT_TRUE(Service::InventoryCrateRewardController->GrantInventoryCrateReward({"supplyShardRangerEmpire"}, crate));
    // The crate comes from no server here, so the server keeps what its opening would have given: the ten shards
    // that unlock the unit and the four left over.
    game.Server().WithWorld([&](server::World& world) {
        nlohmann::json saved = world.Player(Service::CurrentPlayer->PlayerId);
        saved["playerModel"]["shards"][RANGER_SHARD] = 4;
        saved["playerModel"]["upgrades"]["troop"]["empireRanger"] = 1;
        world.SavePlayer(Service::CurrentPlayer->PlayerId, saved);
    });
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the crate opening");
    game.Advance(3s);
    game.Tap("BtnPrimary");
    game.Advance(5s);
    EXPECT_EQ(game.TextOf("LabelCounter"), "14/10");
    game.Tap("BtnPrimary");
    game.Advance(2s);
    ASSERT_TRUE(Opened<DeployableUnlockedCelebrationScreen>());
    game.Tap("ButtonPrimaryAction");
    game.Advance(1s);
    ASSERT_TRUE(IsUnlocked());
    EXPECT_EQ(labCard(), "4/15");
    EXPECT_EQ(trainRanger("training-fragment-unit"), 1);
}

}  // namespace
}  // namespace kelvos
