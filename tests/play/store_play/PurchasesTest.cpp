#include "game/core/Engine.h"
#include "game/core/Service.h"
#include "game/player/Building.h"
#include "game/player/CurrentPlayer.h"
#include "game/player/Map.h"
#include "game/player/inventory/Inventory.h"
#include "game/player/inventory/PrizeInventory.h"
#include "game/player/progress/LevelMap.h"
#include "game/player/progress/UnlockedLevelData.h"
#include "game/server/ServerAPI.h"
#include "game/server/ServerTime.h"
#include "game/server/commands/StoreCommands.h"
#include "game/startup/flow/GameIdleController.h"
#include "game/startup/states/HomeState.h"
#include "game/staticdata/records/store/CrateRecords.h"
#include "game/staticdata/records/store/OfferRecords.h"
#include "game/store/crates/CrateScreens.h"
#include "game/store/offers/InAppPurchaseController.h"
#include "game/store/offers/TargetedBundleController.h"
#include "game/store/screens/StoreScreen.h"
#include "play/screens_play/ScreensFixture.h"
#include "runtime/kits/IPurchases.h"
#include "runtime/kits/Kits.h"
#include "server/Wire.h"
#include "support/PlayerEdits.h"
#include "support/StoreVisits.h"
#include "support/TestBasics.h"

namespace kelvos {
namespace {

class Purchases : public ScreensTest {
protected:
    static InAppPurchaseController& Store() { return *Service::InAppPurchaseController; }
    static TargetedBundleController& Offers() { return *Service::TargetedBundleController; }

    // The offer was triggered a day ago, and has half a minute left.
    static void OpenOfferEndingSoon(nlohmann::json& player, const std::string& offerUid) {
        constexpr int64_t HARNESS_START = 1'717'243'200;
        player["openOffer"] = {{"offerUid", offerUid}, {"triggerDate", HARNESS_START - 86400 + 30}};
    }

    // Buys the small pack and then credits with crystals, with `pause` before each step after the pack's. Gives the
    // crystals of before and what the credits cost.
    std::pair<int, int> BuyThePackAndThenCredits(GameHarness::Duration pause) {
        StoreVisits::OpenCrystals(game);
        const int crystals = Player().CurrentCrystalsAmount();
        game.Tap(StoreVisits::SmallCrystalsCard());
        game.Advance(1s);
        game.Tap("BtnPrimary");
        for (const std::string& step : {std::string("BtnBack"), std::string("TabTreasure"),
                                        On("ButtonItemCard", "Credits_1"), std::string("BtnPrimary")}) {
            game.Advance(pause);
            game.Tap(step);
        }
        game.Advance(pause);
        return {crystals, crystals - Player().CurrentCrystalsAmount()};
    }

    // Buys the small pack of 500 crystals on a content copy whose sale gives it the multiplier, and expects its card,
    // the purchase and a restart to give the crystals.
    void BuyOnSale(const std::string& multiplier, int crystalsOnSale) {
        game.options.contentPatch = {
            {"Sales",
             "uid,title,saleItems:list,startDate,endDate\n"
             "saleCrystals,offer_title_pack,saleSmallPack,\"00:00,01-01-2020\",\"00:00,01-01-2040\""},
            {"SaleItems", "uid,productId,bonusMultiplier:float\nsaleSmallPack,kelvos.crystals.small," + multiplier}};
        StartRich();
        ExpectTheSmallPackToGive(crystalsOnSale);
    }

    // The small pack's card promises the crystals, the purchase gives them, and a restart keeps them.
    void ExpectTheSmallPackToGive(int crystalsOnSale) {
        StoreVisits::OpenCrystals(game);
        const std::string promised = game.TextOf(On("CrystalBonusLabelAmount", "iapCrystalsSmall"));
        EXPECT_TRUE(Text::Contains(promised, std::to_string(crystalsOnSale))) << promised;
        const int crystals = Player().CurrentCrystalsAmount();
        game.Tap(StoreVisits::SmallCrystalsCard());
        TakeFreeProduct();
        EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + crystalsOnSale);
        game.Restart();
        EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + crystalsOnSale);
    }

    // Confirms the local store's question, that no money changes hands.
    void TakeFreeProduct() {
        game.Advance(1s);
        ASSERT_TRUE(Says("No money changes hands on this server"));
        LookWhole("local-store-confirmation");
        StoreVisits::ConfirmThePurchase(game);
    }
};

TEST_F(Purchases, CrystalsAreBoughtWithAProductOfTheLocalStore) {
    StartRich();
    StoreVisits::OpenCrystals(game);
    LookWhole("store-crystals");
    // Nothing is sold for money here, and each pack's price says so in a word rather than as a bare "0.00".
    for (const char* pack : {"iapCrystalsSmall", "iapCrystalsLarge"}) {
        EXPECT_EQ(game.TextOf(On("CostLabel", pack)), "Free") << pack;
    }
    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap(StoreVisits::SmallCrystalsCard());
    TakeFreeProduct();
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + 500);
    EXPECT_EQ(Sent("player.money.receipt.sign"), 1);
    EXPECT_EQ(Sent("player.money.receipt.verify"), 1);
    EXPECT_TRUE(Service::GameIdleController->Enabled);
}

// On a content copy with a sale on the small pack: its card promises 500 times the multiplier, the purchase gives it,
// and a restart keeps it, where the server named no sale and kept 500, and where 1.3, which single precision holds as
// 1.29999995, was promised as 650 and given as 649.
TEST_F(Purchases, ACrystalSaleGivesWhatItsCardPromises) {
    BuyOnSale("1.5", 750);
}
TEST_F(Purchases, ACrystalSaleWhoseMultiplierHasNoExactSinglePrecisionGivesWhatItsCardPromises) {
    BuyOnSale("1.3", 650);
}

// A sale without an end date is never open in the game, which reads the missing date as the epoch: the dated sale
// after it stays in force, where the server took the first for open for ever, found no small pack in it and gave 500.
TEST_F(Purchases, ASaleWithoutAnEndDateLeavesTheNextInForce) {
    game.options.contentPatch = {
        {"Sales",
         "uid,title,saleItems:list,startDate,endDate\n"
         "saleOpenEnded,offer_title_pack,saleLargePack,\"00:00,01-01-2020\",\n"
         "saleCrystals,offer_title_pack,saleSmallPack,\"00:00,01-01-2020\",\"00:00,01-01-2040\""},
        {"SaleItems",
         "uid,productId,bonusMultiplier:float\nsaleSmallPack,kelvos.crystals.small,1.5\n"
         "saleLargePack,kelvos.crystals.large,2"}};
    StartRich();
    ExpectTheSmallPackToGive(750);
    // The game says so at each start.
    EXPECT_EQ(game.Log().Take("Failed to parse date string  for uid saleOpenEnded"), 2);
}

// The player buys credits while the purchase is being verified: that request goes out after the answer, and carries
// the crystals with the pack, where it carried those of before, which the server took over after its grant.
TEST_F(Purchases, CrystalsBoughtStayWhenThePlayerGoesOnDuringTheVerification) {
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "credits", 1000); });
    bool holding = true;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (holding && Text::Contains(request.body, "player.money.receipt.verify")) {
            return std::nullopt;
        }
        return serve(request);
    };
    const auto [crystals, spent] = BuyThePackAndThenCredits(1s);
    ASSERT_GT(spent, 0) << "no credits were bought";

    holding = false;
    game.Advance(2s);
    game.SyncWithServer();
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals - spent + 500);
    game.Restart();
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals - spent + 500);
}

// The player buys credits at once after the pack, while its verification still waits in the queue: both go out in
// one batch, and the credits' request carries the crystals of before the pack, which the server took over after it
// granted the pack within that batch.
TEST_F(Purchases, CrystalsBoughtStayWhenTheNextRequestGoesOutWithTheVerification) {
    StartRich({}, [](nlohmann::json& player) { PlayerEdits::SetCurrency(player, "credits", 1000); });
    std::vector<std::string> verified;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (Text::Contains(request.body, "player.money.receipt.verify")) {
            verified.push_back(request.body);
        }
        return serve(request);
    };
    const auto [crystals, spent] = BuyThePackAndThenCredits(0s);
    ASSERT_GT(spent, 0) << "no credits were bought";

    game.Advance(5s);
    game.SyncWithServer();
    ASSERT_EQ(verified.size(), 1U);
    ASSERT_TRUE(Text::Contains(verified[0], "player.store.buy")) << "the credits went out apart: " << verified[0];
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals - spent + 500);
    game.Restart();
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals - spent + 500);
}

// The client tells the server its amounts only with later commands; a purchase is kept even when none comes.
TEST_F(Purchases, CrystalsBoughtLastAQuitThatComesFirst) {
    StartRich();
    StoreVisits::OpenCrystals(game);
    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap(StoreVisits::SmallCrystalsCard());
    TakeFreeProduct();
    game.Restart();
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + 500);
}

// The server verified the receipt, and the game reloaded before it heard so. The store hands the purchase in again
// at the next start, which neither loses it nor grants it twice, and is no fault.
TEST_F(Purchases, APurchaseWhoseAnswerWasNotHeardIsGrantedOnce) {
    StartRich();
    const int crystals = Player().CurrentCrystalsAmount();
    bool answered = false;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (!Text::Contains(request.body, "player.money.receipt.verify")) {
            return serve(request);
        }
        if (!answered) {
            serve(request);
            answered = true;
        }
        return std::nullopt;
    };
    StoreVisits::OpenCrystals(game);
    game.Tap(StoreVisits::SmallCrystalsCard());
    game.Advance(1s);
    game.Tap("BtnPrimary");
    game.WaitUntil([&] { return answered; }, "the verification");
    game.Advance(1s);
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals);

    game.interceptor = nullptr;
    for (int start = 0; start < 2; ++start) {
        game.Restart();
        game.Advance(5s);
        game.SyncWithServer();
        EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + 500) << "start " << start;
    }
    EXPECT_EQ(Sent("player.money.receipt.verify"), 2);
}

// The server answers a purchase that it verified before with a success that grants nothing more. The purchase is
// consumed then, as a granted one is: the store handed it in again at every later start, and was answered so again.
TEST_F(Purchases, APurchaseTheServerVerifiedBeforeIsConsumedWhenItComesAgain) {
    StartRich();
    const int crystals = Player().CurrentCrystalsAmount();
    // The first verification reaches the server, and its answer is lost.
    std::mutex lock;
    std::string lost;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        const std::lock_guard held(lock);
        if (lost.empty() && Text::Contains(request.body, "player.money.receipt.verify")) {
            serve(request);
            lost = request.body;
        }
        return request.body == lost ? std::nullopt : std::optional(serve(request));
    };
    game.Tap("ButtonStore");
    game.Tap("TabCrystals");
    game.Advance(1s);
    game.Tap(On("ButtonItemCard", "iapCrystalsSmall"));
    game.Advance(1s);
    game.Tap("BtnPrimary");
    game.WaitUntil(
        [&] {
            const std::lock_guard held(lock);
            return !lost.empty();
        },
        "the verification");
    // The game reloads before it hears an answer, and the store hands the purchase in again.
    Service::Engine->Reload();

    const auto start = [this] {
        game.WaitForState<HomeState>();
        game.Advance(5s);
        game.SyncWithServer();
    };
    start();
    EXPECT_EQ(Sent("player.money.receipt.verify"), 2);
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + 500);
    Service::Engine->Reload();
    start();
    EXPECT_EQ(Sent("player.money.receipt.verify"), 2);
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + 500);
}

TEST_F(Purchases, AReceiptThatTheServerDidNotSignIsRefusedAndGrantsNothing) {
    StartRich();
    const int crystals = Player().CurrentCrystalsAmount();
    const std::string forged =
        R"({"errorCode": "0", "price": "0.00", "transactionId": "t1", "productId": "kelvos.crystals.large",)"
        R"( "rawData": "{\"orderId\":\"t1\",\"productId\":\"kelvos.crystals.large\"}", "signature": "Zm9yZ2Vk"})";
    Store().OnPurchaseProductResponse(forged, true);
    // A refused receipt ends in the dialog that reloads the game, with nothing granted.
    game.Advance(2s);
    LookWhole("receipt-refused");
    EXPECT_TRUE(Says("out of step"));
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals);
    EXPECT_EQ(game.Log().Take("Refused player.money.receipt.verify"), 1);
    game.Log().Take("Force Reload Popup");
    game.Log().Take("out of step");
}

// The code is the number that its text holds, and a value that is not a text reads as 0, as a restored purchase
// has it; a text without such a number, or a result without its keys, completed nothing.
TEST_F(Purchases, ACompletedPurchaseIsVerifiedAndGranted) {
    StartRich();
    struct Case {
        const char* errorCode;
        bool verified;
    };
    const Case cases[] = {
        {R"("0")", true}, {R"("00")", true}, {"0", true},        {"null", true},
        {"true", true},   {R"("1")", false}, {R"("-3")", false}, {R"("none")", false},
    };
    const int crystals = Player().CurrentCrystalsAmount();
    int verified = 0;
    for (const Case& test : cases) {
        std::optional<std::pair<std::string, std::string>> receipt;
        auto* sign = New<LocalReceiptSignCommand>(New<LocalReceiptSignRequest>("kelvos.crystals.small"));
        sign->AddSuccessCallback(Callback([&receipt](LocalReceiptSignResponse* response, const Cookie&) {
            receipt = std::pair{response->SignedData, response->Signature};
        }));
        Service::ServerAPI->Sync(sign);
        game.WaitUntil([&] { return receipt.has_value(); }, "a signed receipt");
        nlohmann::json result = {{"price", "0.00"},
                                 {"transactionId", "t"},
                                 {"rawData", receipt->first},
                                 {"productId", "kelvos.crystals.small"},
                                 {"signature", receipt->second}};
        result["errorCode"] = nlohmann::json::parse(test.errorCode);
        Service::GameIdleController->Enabled = false;
        Store().OnPurchaseProductResponse(result.dump(), true);
        EXPECT_TRUE(Service::GameIdleController->Enabled) << test.errorCode;
        verified += test.verified ? 1 : 0;
        EXPECT_EQ(Sent("player.money.receipt.verify"), verified) << test.errorCode;
    }
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals + 500 * verified);

    for (const char* malformed : {R"({"price": "", "transactionId": "", "rawData": "", "productId": "p"})", "no"}) {
        Store().OnPurchaseProductResponse(malformed, true);
    }
    EXPECT_EQ(Sent("player.money.receipt.verify"), verified);
    EXPECT_EQ(game.Log().Take("Purchase result without"), 2);
}

// The server is told whose purchase it verifies.
TEST_F(Purchases, TheVerificationNamesThePlayer) {
    StartRich();
    std::string verification;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (Text::Contains(request.body, "player.money.receipt.verify")) {
            verification = request.body;
        }
        return serve(request);
    };
    StoreVisits::OpenCrystals(game);
    game.Tap(StoreVisits::SmallCrystalsCard());
    TakeFreeProduct();
    ASSERT_FALSE(verification.empty());
    int verifications = 0;
    const nlohmann::json batch = server::ParseBatchForm(verification);
    for (const nlohmann::json& command : batch.at("commands")) {
        if (command["action"] == "player.money.receipt.verify") {
            ++verifications;
            EXPECT_EQ(command["args"]["playerId"], Player().PlayerId);
        }
    }
    EXPECT_EQ(verifications, 1);
}

// A store that hands its messages to the test.
class MessagingStore final : public Object, public virtual kits::IPurchases {
public:
    void Configure(const std::string&, MessageHandler handler) override { send = std::move(handler); }
    void GetInfoForProducts(const std::string&) override {}
    bool PurchaseProduct(const std::string&, const std::string&) override { return false; }
    void ConsumeProduct(const std::string&) override {}
    bool RestorePurchases() override { return false; }

    MessageHandler send;
};

// Messages that come while there is no purchase service: the product list is missed aloud, the purchases are left
// with the store, and the store's analytics lines still reach analytics.
TEST_F(Purchases, TheStoresMessagesWithoutThePurchaseService) {
    game.options.analytics = true;
    StartRich();
    const Ref<kits::IPurchases> installed = kits::Purchases;
    auto* store = New<MessagingStore>();
    kits::Purchases = store;
    const Ref<AndroidIAPManager> manager = New<AndroidIAPManager>();
    manager->Init();
    kits::Purchases = installed;
    const Ref<InAppPurchaseController> service = Service::InAppPurchaseController.Get();
    Service::InAppPurchaseController.Clear();

    const std::string purchase =
        R"({"errorCode": "0", "price": "", "transactionId": "", "rawData": "", "productId": "p"})";
    store->send("OnPurchaseProduct", purchase);
    store->send("OnRestorePurchases", Concat(R"({"purchases": [)", purchase, "]}"));
    store->send("RestoreIOSPurchases", purchase);
    store->send("onConsumePurchase", "p");
    store->send("OnBILog", "store closed|purchase_flow_end");
    EXPECT_EQ(game.Log().Take("InAppPurchaseController is not set"), 0);
    store->send("OnGetInfoForProducts", R"({"products": []})");
    EXPECT_EQ(game.Log().Take("ProductInfoString: InAppPurchaseController is not set"), 1);

    Service::InAppPurchaseController = service.Get();
    EXPECT_EQ(Sent("player.money.receipt.verify"), 0);
    game.Advance(3s);
    const std::string collected = Files::Read(game.ServerFolder() + "/analytics.log").value_or("");
    EXPECT_TRUE(Text::Contains(collected, "purchase_flow_end")) << collected;
    EXPECT_TRUE(Text::Contains(collected, "store closed")) << collected;
}

TEST_F(Purchases, ATargetedOfferIsBoughtWithCrystalsAndTheNextWithAProduct) {
    StartRich();
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    ASSERT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerCrateDeal");
    game.Tap("SpecialPromo");
    game.Advance(1s);
    ASSERT_TRUE(Opened<CrateInfoModalScreen>());
    LookWhole("offer-crate-info");
    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap("BtnCrateInfoPay");
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the offer's crate");
    EXPECT_GE(Player().CurrentCrystalsAmount(), crystals - 100 + 250);
    EXPECT_EQ(Sent("player.store.offers.buy"), 1);
    for (int tap = 0; tap < 12 && Opened<InventoryCrateCollectionScreen>(); ++tap) {
        game.Advance(2s);
        if (game.CanTap("BtnPrimary")) {
            game.Tap("BtnPrimary");
        }
    }

    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "the next offer");
    ASSERT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerPackDeal");
    game.Tap("SpecialPromo");
    game.Advance(1s);
    LookWhole("offer-screen");
    game.Tap("BtnPrimary");
    TakeFreeProduct();
    EXPECT_EQ(Sent("player.store.offers.reserve"), 1);
    EXPECT_EQ(Sent("player.money.receipt.verify"), 1);
    // The credits wait in the prize inventory; crystals would have gone to the storage.
    EXPECT_EQ(Player().Prizes->GetResourceAmount("credits"), 4000);
    LookWhole("offer-confirmation");
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_FALSE(Offers().CurrentTargetedOffer);
}

// On a device set to en_GB the game plays in its English and judges an offer's country by the device's: its server
// names the British offer, where it judged by the game's language, named the American one, which the game turned
// down, and named it again at every request, so that the British offer never came.
TEST_F(Purchases, AnOffersCountryIsTheDevicesAsTheGameJudgesIt) {
    const char* saved = std::getenv("LC_ALL");
    const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    const ScopeGuard restore([&] {
        if (before) {
            setenv("LC_ALL", before->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    });
    game.options.contentPatch = {{"SpecialPromo",
                                  "uid,audienceConditions:list\n"
                                  "offerCrateDeal,hasCountry:US\n"
                                  "offerPackDeal,hasCountry:GB\n"}};
    StartRich();
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    EXPECT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerPackDeal");
    EXPECT_EQ(game.Log().Take("outside of date range"), 0);
}

// An offer whose reward holds credits and no crystals goes the prize inventory's way, which keeps only currencies and
// units: the research level and the fragments that the offer lists are the player's at once, in the game and after
// a restart, where both sides dropped them and the player had paid for what he never got.
TEST_F(Purchases, AnOfferOfCreditsGivesTheResearchAndFragmentsThatItLists) {
    game.options.contentPatch = {{"RewardData",
                                  "uid,currencyRewards:list,troopResearchInstantUpgrades:list,shardRewards:list\n"
                                  "offerRewardResearch,credits:4000,empireRifleman3:3,empireVeteranKit:5"},
                                 {"SpecialPromo", "uid,rewards:list\nofferCrateDeal,offerRewardResearch"}};
    StartRich();
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    ASSERT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerCrateDeal");
    game.Tap("SpecialPromo");
    game.Advance(1s);
    LookWhole("offer-of-research");
    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap("BtnPrimary");
    game.Advance(2s);
    EXPECT_EQ(Player().CurrentCrystalsAmount(), crystals - 100);
    EXPECT_EQ(Sent("player.store.offers.buy"), 1);
    const auto expectTheOffersRewards = [](const char* when) {
        EXPECT_EQ(Player().Prizes->GetResourceAmount("credits"), 4000) << when;
        EXPECT_EQ(Player().UnlockedLevels->Troops->GetLevel("empireRifleman"), 3) << when;
        EXPECT_EQ(Player().GetShards("empireVeteranKit"), 5) << when;
    };
    expectTheOffersRewards("at once");
    game.Restart();
    expectTheOffersRewards("after a restart");
}

// The offer is bought two seconds before its end as the game counts it: the server, which judged the purchase by its
// own clock when it came, refused it and the game reloaded, and a restart took back the crystals and the crate.
TEST_F(Purchases, AnOfferBoughtInItsLastSecondsIsKept) {
    StartRich({}, [](nlohmann::json& player) { OpenOfferEndingSoon(player, "offerCrateDeal"); });
    ASSERT_TRUE(Offers().CurrentTargetedOffer);
    const int64_t end = Offers().OfferExpiresAt;
    game.WaitUntil([&] { return ServerTime::Time() == end - 4; }, "four seconds before the offer's end", 60s);
    game.Tap("SpecialPromo");
    game.Advance(1s);
    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap("BtnCrateInfoPay");
    ASSERT_LT(ServerTime::Time(), end) << "the purchase came after the offer's end";
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the offer's crate");
    game.SyncWithServer();
    const int bought = Player().CurrentCrystalsAmount();
    EXPECT_GE(bought, crystals - 100 + 250);
    game.Restart();
    EXPECT_EQ(Player().CurrentCrystalsAmount(), bought);
}

// An offer's screen counts its time down by the game's clock and closes at the offer's end saying why, and a purchase
// tapped once the end has come says so too, where the screen counted its own ticks, stayed up into the end's second
// and let the purchase go out after the end.
TEST_F(Purchases, AnOffersScreenTappedAtItsEndSaysThatTheOfferHasEnded) {
    // The game starts half a second into a second of its clock, as on a device, and so does each of its ticks.
    game.Clock().Advance(0.5);
    StartRich({}, [](nlohmann::json& player) { OpenOfferEndingSoon(player, "offerPackDeal"); });
    ASSERT_TRUE(Offers().CurrentTargetedOffer);
    const int64_t end = Offers().OfferExpiresAt;
    game.WaitUntil([&] { return ServerTime::Time() == end - 4; }, "four seconds before the offer's end", 60s);
    // Opened after the second's tick, so that the screen's count of its ticks reaches the end only after the end.
    game.Advance(0.8s);
    game.Tap("SpecialPromo");
    while (ServerTime::Time() < end) {
        game.Step();
    }
    ASSERT_TRUE(game.CanTap("BtnPrimary"));
    game.Tap("BtnPrimary");
    game.Advance(2s);
    LookWhole("offer-ended");
    EXPECT_TRUE(Says(Service::Lang->Get("OFFER_ENDED_BEFORE_PURCHASE")));
    EXPECT_EQ(Sent("player.store.offers.reserve"), 0);
}

// On a content copy whose first offer holds no crate: its confirmation leaves up the next offer that the purchase's
// answer put up, where it cleared it and asked for another, which the minute between requests held back.
TEST_F(Purchases, ConfirmingABoughtOfferLeavesTheNextOfferUp) {
    game.options.contentPatch = {{"SpecialPromo", "uid,rewards:list>RewardData\nofferCrateDeal,offerRewardCrystals"}};
    StartRich();
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    // Asked for once more, as a new building asks: the next request within a minute is held back.
    Offers().GetNewOffer(EventId::BuildingConstructed);
    game.SyncWithServer();
    ASSERT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerCrateDeal");
    game.Tap("SpecialPromo");
    game.Advance(1s);
    game.Tap("BtnPrimary");
    game.WaitUntil([] { return Opened<TargetedBundleRewardedConfirmScreen>() != nullptr; }, "the confirmation");
    // The next offer's start has reached the server while the player reads the confirmation.
    game.Advance(1s);
    game.SyncWithServer();
    ASSERT_TRUE(Offers().CurrentTargetedOffer);
    ASSERT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerPackDeal");
    game.Tap("BtnPrimary");
    game.Advance(2s);
    EXPECT_FALSE(Opened<TargetedBundleRewardedConfirmScreen>());
    ASSERT_TRUE(Offers().CurrentTargetedOffer);
    EXPECT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerPackDeal");
    EXPECT_TRUE(game.CanTap("SpecialPromo"));
}

// On a content copy whose first offer gives the base at once units, equipment fragments, reputation, a worker, a
// research level and an unlock besides crystals: a restart gives back all of it, where the server kept only the
// crystals.
TEST_F(Purchases, WhatAnOfferGivesTheBaseAtOnceOutlastsARestart) {
    game.options.contentPatch = {
        {"RewardData",
         "uid,currencyRewards:list,troopRewards:list,shardRewards:list,kobits,troopResearchInstantUpgrades:list,"
         "troopUnlocks:list\n"
         "offerRewardMixed,crystals:10 reputation:5,empireRifleman1:2,empireVeteranKit:3,1,empireHeavy1:2,"
         "empireRanger1"},
        {"SpecialPromo", "uid,rewards:list>RewardData\nofferCrateDeal,offerRewardMixed"}};
    // With a squad's building, which gives room for reputation.
    StartRich({"empireSquadBuilding1"});
    const auto held = [] {
        const CurrentPlayer& player = Player();
        return std::tuple(
            player.Inventory->Troop->GetItemAmount("empireRifleman1"), GetOr(player.Shards, "empireVeteranKit"),
            player.Inventory->GetItemAmount("reputation"), player.Inventory->GetItemAmount("kobits"),
            player.UnlockedLevels->Troops->GetLevel("empireHeavy"), player.UnlockedLevels->Troops->Has("empireRanger"));
    };
    const auto before = held();
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    ASSERT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerCrateDeal");
    game.Tap("SpecialPromo");
    game.Advance(1s);
    game.Tap("BtnPrimary");
    game.WaitUntil([] { return Opened<TargetedBundleRewardedConfirmScreen>() != nullptr; }, "the confirmation");
    game.Tap("BtnPrimary");
    game.Advance(1s);
    const auto given = held();
    EXPECT_EQ(std::get<0>(given), std::get<0>(before) + 2);
    EXPECT_EQ(std::get<1>(given), std::get<1>(before) + 3);
    EXPECT_EQ(std::get<2>(given), std::get<2>(before) + 5);
    EXPECT_EQ(std::get<3>(given), std::get<3>(before) + 1);
    EXPECT_EQ(std::get<4>(given), 2);
    EXPECT_TRUE(std::get<5>(given));
    game.SyncWithServer();

    game.Restart();
    EXPECT_EQ(held(), given);
}

// A building that an offer gives stands in the base after a restart where the game put it, and a champion's platform
// keeps its champion.
TEST_F(Purchases, ABuildingThatAnOfferGivesOutlastsARestartWithItsChampion) {
    game.options.contentPatch = {
        {"RewardData", "uid,buildingInstantRewards:list\nofferRewardPlatform,empireChampionPlatform1:1\n"},
        {"SpecialPromo", "uid,rewards:list>RewardData\nofferCrateDeal,offerRewardPlatform\n"}};
    StartRich();
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    ASSERT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerCrateDeal");
    game.Tap("SpecialPromo");
    game.Advance(1s);
    game.Tap("BtnPrimary");
    game.Advance(2s);
    const std::string key = game.KeyOf("ChampionPlatform");
    const Building placed = *Player().Map->GetBuildingByKey(key);
    EXPECT_EQ(Player().Inventory->Champion->GetItemAmount("empireSentinel1"), 1);

    game.SyncWithServer();
    game.Restart();
    const Building* kept = Player().Map->GetBuildingByKey(key);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Uid, "empireChampionPlatform1");
    EXPECT_EQ(std::pair(kept->X, kept->Z), std::pair(placed.X, placed.Z));
    EXPECT_EQ(Player().Inventory->Champion->GetItemAmount("empireSentinel1"), 1);
}

// An offer whose audience the player is not of is never named, and the next one, whose audience he is of, comes.
TEST_F(Purchases, AnOfferForAnotherAudienceMakesWayForTheNext) {
    game.options.contentPatch = {{"SpecialPromo",
                                  "uid,audienceConditions:list\n"
                                  "offerCrateDeal,hasLanguage:xx-XX squadMembers:5|30\n"
                                  "offerPackDeal,lacksLanguage:xx-XX squadMembers:0|0 platform:a\n"}};
    StartRich();
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    EXPECT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerPackDeal");
    EXPECT_EQ(game.Log().Take("outside of date range"), 0);
}

// An offer that runs out makes way for the next, which is asked for and triggered once.
TEST_F(Purchases, AnOfferThatRunsOutMakesWayForTheNext) {
    StartRich({}, [](nlohmann::json& player) { OpenOfferEndingSoon(player, "offerCrateDeal"); });
    ASSERT_TRUE(Offers().CurrentTargetedOffer);
    ASSERT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerCrateDeal");
    const int asked = Sent("player.store.offers.get");
    game.Advance(1min);
    ASSERT_TRUE(Offers().CurrentTargetedOffer);
    EXPECT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerPackDeal");
    EXPECT_GT(Offers().OfferExpiresAt, ServerTime::Time() + 86000);
    EXPECT_TRUE(game.IsShown("SpecialPromo"));
    game.Advance(5min);
    EXPECT_EQ(Sent("player.store.offers.get"), asked + 1);
    EXPECT_EQ(Sent("player.store.offers.trigger"), 1);
}

// An offer lasts its time from its trigger, which may run past the last date on which it is offered: asked again
// then, as a building's new level asks, the server names the offer that the player holds, and the game keeps it with
// its time and sells it, where it took it for an offer outside its dates and dropped it as it counted down.
TEST_F(Purchases, AnOfferAskedForAgainAfterItsLastDateIsKeptForItsTime) {
    constexpr int64_t HARNESS_START = 1'717'243'200;
    game.options.contentPatch = {{"SpecialPromo", "uid,endDate\nofferCrateDeal,\"12:01,01-06-2024\""}};
    StartRich({}, [](nlohmann::json& player) {
        player["openOffer"] = {{"offerUid", "offerCrateDeal"}, {"triggerDate", HARNESS_START - 60}};
    });
    ASSERT_TRUE(Offers().CurrentTargetedOffer);
    const uint32_t end = Offers().OfferExpiresAt;
    game.Advance(2min);
    const int asked = Sent("player.store.offers.get");
    Offers().GetNewOffer(EventId::BuildingLevelUpgraded);
    game.SyncWithServer();
    game.Advance(1s);
    ASSERT_EQ(Sent("player.store.offers.get"), asked + 1);
    EXPECT_EQ(game.Log().Take("outside of date range"), 0);
    ASSERT_TRUE(Offers().CurrentTargetedOffer);
    EXPECT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerCrateDeal");
    EXPECT_EQ(Offers().OfferExpiresAt, end);
    EXPECT_EQ(Sent("player.store.offers.trigger"), 0);
    game.Tap("SpecialPromo");
    game.Advance(1s);
    const int crystals = Player().CurrentCrystalsAmount();
    game.Tap("BtnCrateInfoPay");
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the offer's crate");
    game.SyncWithServer();
    EXPECT_GE(Player().CurrentCrystalsAmount(), crystals - 100 + 250);
}

// After the last offer has run out there is none, and none is asked for again and again.
TEST_F(Purchases, AfterTheLastOfferRunsOutNoneIsAskedFor) {
    StartRich({}, [](nlohmann::json& player) {
        player["targetedOffers"]["bought"] = {"offerCrateDeal"};
        OpenOfferEndingSoon(player, "offerPackDeal");
    });
    ASSERT_TRUE(Offers().CurrentTargetedOffer);
    const int asked = Sent("player.store.offers.get");
    game.Advance(1min);
    EXPECT_FALSE(Offers().CurrentTargetedOffer);
    EXPECT_FALSE(game.IsShown("SpecialPromo"));
    game.Advance(5min);
    EXPECT_EQ(Sent("player.store.offers.get"), asked + 1);
    EXPECT_EQ(Sent("player.store.offers.trigger"), 0);
}

// Two reasons to ask for an offer ten seconds apart make one request: the second, once the first has its answer,
// is dropped, and asking is possible again a minute after the first.
TEST_F(Purchases, RequestsForOffersAreAMinuteApartAtLeast) {
    StartRich();
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    game.Advance(1min);
    const int asked = Sent("player.store.offers.get");
    Offers().GetNewOffer(EventId::SquadJoinedByCurrentPlayer);
    game.Advance(10s);
    ASSERT_FALSE(Offers().FetchingNewOffer);
    Offers().GetNewOffer(EventId::SquadLeft);
    game.Advance(10s);
    EXPECT_EQ(Sent("player.store.offers.get"), asked + 1);
    game.Advance(40s);
    Offers().GetNewOffer(EventId::SquadLeft);
    game.Advance(10s);
    EXPECT_EQ(Sent("player.store.offers.get"), asked + 2);
    EXPECT_EQ(Offers().CurrentTargetedOffer->Uid(), "offerCrateDeal");
}

// The crate of an offer may also be sold as a limited-edition item, which ends at its own time; the offer's
// dialog lasts as long as the offer.
TEST_F(Purchases, AnOffersCrateDialogLastsAsLongAsTheOfferNotTheItem) {
    StartRich();
    const auto now = static_cast<int32_t>(ServerTime::Time());
    RecordOf<LimitedEditionItemVO>("leiCrateEmpire_20240520")->SetEndTime(now + 60);
    Offers().OfferExpiresAt = static_cast<uint32_t>(now + 600);
    Show(CrateInfoModalScreen::CreateForTargetedOffer(RecordOf<TargetedBundleVO>("offerCrateDeal"),
                                                      RecordOf<CrateVO>("crateLimited_20240520")));
    ASSERT_TRUE(Opened<CrateInfoModalScreen>());
    game.Advance(120s);
    EXPECT_TRUE(Opened<CrateInfoModalScreen>());
    game.Advance(500s);
    EXPECT_FALSE(Opened<CrateInfoModalScreen>());
}

// What is granted and told after the purchase is the offer bought, even when the offer of the moment has gone
// by the time the server answers, as the grant's own buildings can make it go.
TEST_F(Purchases, TheAnswerToAPurchaseBelongsToTheOfferBought) {
    game.options.analytics = true;
    StartRich();
    game.WaitUntil([] { return Service::TargetedBundleController->CanDisplaySPDButton(); }, "an offer");
    bool holding = true;
    int held = 0;
    game.interceptor = [&](const engine::HttpRequest& request,
                           const GameHarness::Serve& serve) -> std::optional<engine::HttpResponse> {
        if (holding && Text::Contains(request.body, "player.store.offers.buy")) {
            ++held;
            return std::nullopt;
        }
        return serve(request);
    };
    game.Tap("SpecialPromo");
    game.Advance(1s);
    game.Tap("BtnCrateInfoPay");
    game.WaitUntil([&] { return held > 0; }, "the purchase on its way");
    Offers().CurrentTargetedOffer = nullptr;
    holding = false;
    game.WaitUntil([] { return Opened<InventoryCrateCollectionScreen>() != nullptr; }, "the offer's crate");
    game.Advance(3s);
    const std::string collected = Files::Read(game.ServerFolder() + "/analytics.log").value_or("");
    EXPECT_TRUE(Text::Contains(collected, "purchase_complete")) << collected;
    EXPECT_TRUE(Text::Contains(collected, "offerCrateDeal|")) << collected;
}

// What a promotional product gave, with its reward's picture, and a promotion's notice, which hands back the
// caller's own result whichever way it is closed.
TEST_F(Purchases, APromotionsDialogsSayWhatItGaveAndThatItRuns) {
    StartRich();
    Show(New<PromoRedemptionScreen>("iapCrystalsSmall", 750));
    LookWhole("promo-redemption");
    EXPECT_TRUE(Says("750"));
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_FALSE(Opened<PromoRedemptionScreen>());

    Cookie answered;
    Show(New<ApplePromoScreen>(
        OnScreenModalResult(Callback([&answered](const Cookie& result, const Cookie&) { answered = result; })),
        Cookie("the caller's")));
    LookWhole("promo-notice");
    game.Tap("BtnPrimary");
    game.Advance(1s);
    EXPECT_FALSE(Opened<ApplePromoScreen>());
    EXPECT_EQ(answered.TryAs<std::string>(), std::optional<std::string>("the caller's"));
}

TEST_F(Purchases, AnOfferScreenShowsThreeRewardsAtMostAndAStickerMarksTheTreasure) {
    StartRich();
    auto* offer = New<TargetedBundleVO>();
    offer->SetUid("offerWide");
    offer->SetTitle("offer_title_pack");
    offer->SetConfirmationString("offer_confirm_pack");
    offer->SetRewardUIDs(
        {"offerRewardCredits", "offerRewardCrystals", "iapRewardCrystalsSmall", "iapRewardCrystalsLarge"});
    Show(New<TargetedBundleRewardedConfirmScreen>(offer));
    LookWhole("offer-confirmation-four-rewards");
    EXPECT_TRUE(Says("500"));
    EXPECT_FALSE(Says("1,200"));
    game.Tap("BtnPrimary");
    game.Advance(1s);

    game.Tap("ButtonStore");
    game.Advance(1s);
    EXPECT_EQ(game.TextOf("LabelMessageCountTreasure"), "Sale");
}

}  // namespace
}  // namespace kelvos
