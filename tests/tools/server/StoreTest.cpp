#include <filesystem>
#include <set>

#include "game/server/ServerActions.h"
#include "runtime/base/DateTime.h"
#include "runtime/base/Files.h"
#include "server/World.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

// Crates, shards, offers and receipts as the server keeps them.
class ServerStore : public ServerFixture {
protected:
    ServerStore() {
        receiptKey = "key for receipts";
        StartServer();
        SignUp();
    }

    void StartServer() {
        server.reset();
        server = std::make_unique<LocalServer>(LocalServer::Options{
            .contentFolder = contentFolder,
            .dataFolder = folder.Path(),
            .accessKey = "key",
            .receiptKey = receiptKey,
            .newPlayerFaction = "empire",
            .clock = [this] { return now; },
            .log = [this](const std::string& line) { logLines.push_back(line); },
        });
    }

    JsonDocument Crates() { return LogIn()["prizes"]["crates"]; }

    // Waits for the next daily crate and takes it: the weekday, from Sunday, on which it fell due, and the crate given
    // then, if any.
    std::pair<int32_t, std::string> NextDailyCrate() {
        const int64_t due = Crates()["nextDailyCrateTime"].get<int64_t>();
        now = due + 5;
        const JsonDocument crates = Do("player.crate.checkDaily")["crates"];
        std::string crateId;
        for (const JsonDocument& crate : crates["available"]) {
            if (crate["received"] == now) {
                crateId = crate["crateId"];
            }
        }
        return {DateTime::FromUnixSeconds(due).DayOfWeek(), crateId};
    }

    JsonDocument Receipt(const JsonDocument& signedReceipt) {
        return {{"signedData", signedReceipt["signedData"]}, {"signature", signedReceipt["signature"]}};
    }

    int Verify(const JsonDocument& receipt) {
        return StatusOf("player.money.receipt.verify", {{"receipt", receipt.dump()}, {"vendorKey", "googleV3"}});
    }

    std::string receiptKey;
};

// A receipt is JSON within the batch, and nested no deeper than the batch.
TEST_F(ServerStore, AReceiptIsNestedNoDeeperThanABatch) {
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    EXPECT_EQ(StatusOf("player.money.receipt.verify",
                       {{"receipt", R"({"signedData": )" + deep + "}"}, {"vendorKey", "googleV3"}}),
              701);
}

TEST_F(ServerStore, TheDailyCrateComesWhenDueAndTheNextAlwaysLiesAhead) {
    JsonDocument crates = Crates();
    EXPECT_GT(crates["nextDailyCrateTime"].get<int64_t>(), now);
    EXPECT_TRUE(crates["available"].empty());

    now = crates["nextDailyCrateTime"].get<int64_t>() + 5;
    crates = Do("player.crate.checkDaily")["crates"];
    ASSERT_EQ(crates["available"].size(), 1u);
    EXPECT_EQ(crates["available"].begin()->at("context"), "daily");
    EXPECT_GT(crates["nextDailyCrateTime"].get<int64_t>(), now);
    // Asked again at once, it gives no second one.
    EXPECT_EQ(Do("player.crate.checkDaily")["crates"]["available"].size(), 1u);
}

// On a copy of the sample content whose week has a crate of its own for each day: the crate given is the one of the
// weekday on which it falls due, as the game names it beforehand. The list begins on Saturday and ends on Sunday.
TEST_F(ServerStore, TheDailyCrateIsTheOneOfItsWeekday) {
    UseConstants({{"crate_day_of_the_week_reward",
                   "crateRaid1 crateDaily crateSupply crateObjective crateEpisode crateLimited crateRaid3"}});
    StartServer();
    SignUp();
    const std::array<std::string, 7> byWeekdayFromSunday = {
        "crateRaid3", "crateDaily", "crateSupply", "crateObjective", "crateEpisode", "crateLimited", "crateRaid1"};
    std::set<std::string> given;
    for (int day = 0; day < 7; ++day) {
        const auto [weekday, crateId] = NextDailyCrate();
        EXPECT_EQ(crateId, byWeekdayFromSunday[weekday]) << weekday;
        given.insert(crateId);
    }
    EXPECT_EQ(given.size(), 7u);
}

// A doubled blank in the week leaves a day without a crate, as the game splits the list: the later days keep their
// places, where the server dropped the empty entry and gave on five days of seven the crate of the next day.
TEST_F(ServerStore, ADoubledBlankInTheWeekLeavesADayWithoutACrate) {
    UseConstants({{"crate_day_of_the_week_reward",
                   "crateRaid1 crateDaily  crateObjective crateEpisode crateLimited crateRaid3 crateSupply"}});
    StartServer();
    SignUp();
    const std::array<std::string, 7> byWeekdayFromSunday = {
        "crateRaid3", "crateDaily", "", "crateObjective", "crateEpisode", "crateLimited", "crateRaid1"};
    for (int day = 0; day < 7; ++day) {
        const auto [weekday, crateId] = NextDailyCrate();
        EXPECT_EQ(crateId, byWeekdayFromSunday[weekday]) << weekday;
    }
}

TEST_F(ServerStore, ACrateIsDrawnTheSameWayAndOpensOnce) {
    const JsonDocument bought = Do("player.store.crate.buy", {{"crateId", "crateSupply"}});
    // Two draws from the currency pool, one from the units and one from the fragments.
    ASSERT_EQ(bought["resolvedSupplies"].size(), 4u);
    EXPECT_EQ(bought["resolvedSupplies"][2]["supplyPoolId"], "poolUnits");
    EXPECT_TRUE(LogIn()["armoryInfo"]["firstCratePurchased"]);
    Do("player.crate.award", {{"crateUid", bought["uid"]}});

    now = Crates()["nextDailyCrateTime"].get<int64_t>();
    const JsonDocument daily = Do("player.crate.checkDaily")["crates"]["available"];
    const std::string uid = daily.begin().key();
    EXPECT_FALSE(Do("player.crate.open", {{"crateUid", uid}}).empty());
    EXPECT_NE(StatusOf("player.crate.open", {{"crateUid", uid}}), 0);
    EXPECT_NE(StatusOf("player.store.crate.buy", {{"crateId", "crateDaily"}}), 0);
}

// A limited-edition item is sold to its own faction from its first second to its last, as the store lists it.
TEST_F(ServerStore, ALimitedEditionItemIsSoldToItsFactionThroughItsLastSecond) {
    const auto buy = [this](const std::string& item) {
        return StatusOf("player.store.crate.buyLE", {{"leUid", item}});
    };
    now = DateTime(2024, 6, 2, 23, 59).UnixSeconds();
    EXPECT_EQ(buy("leiCrateEmpire_20240520"), 0);
    EXPECT_NE(buy("leiCrateRovuz_20240520"), 0);
    EXPECT_NE(buy("leiCrateEmpire_20240603"), 0);
    ++now;
    EXPECT_NE(buy("leiCrateEmpire_20240520"), 0);
    now = DateTime(2024, 6, 3).UnixSeconds();
    EXPECT_EQ(buy("leiCrateEmpire_20240603"), 0);
}

TEST_F(ServerStore, APrizeIsTakenNoMoreThanItHolds) {
    // A fleet command and a hero mobilizer, so that a starship or a hero that the crate draws finds room as a troop
    // does.
    EditModel([](JsonDocument& model) {
        model["map"]["buildings"].push_back({{"key", "fleet"}, {"uid", "empireFleetCommand1"}, {"x", 14}, {"z", 14}});
        model["map"]["buildings"].push_back({{"key", "heroes"}, {"uid", "empireHeroMobilizer1"}, {"x", 18}, {"z", 14}});
    });
    const JsonDocument crate = Do("player.store.crate.buy", {{"crateId", "crateSupply"}});
    const JsonDocument prizes = LogIn()["prizes"];
    std::string group;
    for (const char* kind : {"troop", "specialAttack"}) {
        if (!prizes[kind].empty()) {
            group = prizes[kind].begin().key();
        }
    }
    ASSERT_FALSE(group.empty()) << crate;
    EXPECT_NE(StatusOf("player.inventory.transfer", {{"uid", group}, {"count", 99}}), 0);
    EXPECT_EQ(StatusOf("player.inventory.transfer", {{"uid", group}, {"count", 1}}), 0) << logLines.back();
    EXPECT_NE(StatusOf("player.inventory.transfer", {{"uid", "nothing"}, {"count", 1}}), 0);
}

TEST_F(ServerStore, TheShardShopSellsWhatItsPeriodHolds) {
    JsonDocument offering = Do("player.store.shard.offers.get");
    ASSERT_EQ(offering["activeSeriesId"], "seriesFirst");
    EXPECT_GT(offering["shardShopData"]["offerExpiration"].get<int64_t>(), now);
    EXPECT_EQ(offering["shardOffers"]["pool_0"], "supplyShopRangerEmpire");

    offering = Do("player.store.shard.offers.buy", {{"poolSlotId", "pool_0"}, {"count", 12}});
    EXPECT_EQ(offering["shardShopData"]["pool_0"]["supplyShopRangerEmpire"], 12);
    // Ten fragments unlock the unit; two are left for its next level.
    const JsonDocument model = LogIn();
    EXPECT_EQ(model["upgrades"]["troop"]["empireRanger"], 1);
    EXPECT_EQ(model["shards"]["shardRangerEmpire"], 2);
    EXPECT_NE(StatusOf("player.store.shard.offers.buy", {{"poolSlotId", "pool_0"}, {"count", 100}}), 0);
    EXPECT_NE(StatusOf("player.store.shard.offers.buy", {{"poolSlotId", "pool_7"}, {"count", 1}}), 0);

    now += 24 * 60 * 60;
    EXPECT_TRUE(Do("player.store.shard.offers.get")["shardShopData"]["pool_0"].empty());
}

// Commands that the game stamped on both sides of a period's end arrive in any order within a command's lag: each
// period keeps what it sold, so none sells its schedule twice.
TEST_F(ServerStore, EachPeriodOfTheShardShopSellsItsScheduleOnce) {
    const int64_t end = Do("player.store.shard.offers.get")["shardShopData"]["offerExpiration"];
    const auto buyOneStampedAt = [this](int64_t stamp) {
        commandLag = now - stamp;
        return StatusOf("player.store.shard.offers.buy", {{"poolSlotId", "pool_0"}, {"count", 1}});
    };
    now = end + 5;
    int sold = 0;
    while (sold < 100 && buyOneStampedAt(end - 3) == 0) {
        ++sold;
    }
    ASSERT_GT(sold, 1);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(buyOneStampedAt(end + 1), 0) << "the next period sells its own schedule";
        EXPECT_NE(buyOneStampedAt(end - 2), 0) << "the period that ended has sold out";
    }
}

// A batch that is sent again whole, with as many purchases as a batch may hold, buys nothing the second time and
// is answered as the first time.
TEST_F(ServerStore, AFullBatchSentAgainBuysNothingMore) {
    // Bought crates are numbered as they come.
    const auto cratesBought = [this] {
        int64_t count = 0;
        server->WithWorld([&](World& world) {
            count = world.Player(player.playerId)["playerModel"]["prizes"].value("crateCount", int64_t{0});
        });
        return count;
    };
    server->WithWorld([&](World& world) {
        JsonDocument document = world.Player(player.playerId);
        document["playerModel"]["inventory"]["storage"]["crystals"]["amount"] = 100'000'000;
        world.SavePlayer(player.playerId, document);
    });
    std::vector<JsonDocument> batch;
    for (size_t i = 0; i < World::MOST_BATCH_COMMANDS; ++i) {
        batch.push_back(MakeCommand("player.store.crate.buy", {{"crateId", "crateSupply"}}));
    }
    const int64_t before = cratesBought();
    const JsonDocument first = Post(batch);
    ASSERT_EQ(cratesBought(), before + std::ssize(batch));
    const JsonDocument again = Post(batch);
    EXPECT_EQ(cratesBought(), before + std::ssize(batch));
    EXPECT_EQ(again, first);
}

TEST_F(ServerStore, AReceiptCountsOnceAndOnlyAsSigned) {
    const JsonDocument signedReceipt = Do("player.money.receipt.sign", {{"productId", "kelvos.crystals.small"}});
    JsonDocument altered = Receipt(signedReceipt);
    altered["signedData"] = Text::Replace(altered["signedData"].get<std::string>(), "small", "large");
    JsonDocument forged = Receipt(signedReceipt);
    forged["signature"] = Text::ToBase64("not the server's");
    for (const JsonDocument& refused : {altered, forged, JsonDocument{{"signedData", "{}"}}}) {
        EXPECT_EQ(Verify(refused), 920) << refused;
    }
    const int64_t crystals = Crystals();
    const JsonDocument verified =
        Do("player.money.receipt.verify", {{"receipt", Receipt(signedReceipt).dump()}, {"vendorKey", "googleV3"}});
    EXPECT_EQ(verified["iap"]["uid"], "iapCrystalsSmall");
    // The grant is kept by the server, so that it outlasts a client that reloads before saying its amounts.
    EXPECT_EQ(Crystals(), crystals + 500);
    // Handed in again, as the store does with a purchase whose answer the client did not hear, it is a success that
    // grants nothing more.
    EXPECT_EQ(Verify(Receipt(signedReceipt)), 6300);
    EXPECT_EQ(Crystals(), crystals + 500);
    EXPECT_NE(StatusOf("player.money.receipt.sign", {{"productId", "no.such.product"}}), 0);
}

// Reputation that a crate or a crystal pack gives fills the room that the squad building leaves, as the game adds it,
// where the crate's was kept whole and the pack's not at all.
TEST_F(ServerStore, ReputationFromACrateOrAPackFillsTheSquadBuildingsRoom) {
    UseSheets([](JsonDocument& sheets) {
        JsonDocument scale = {{"uid", "scaleReputation"}};
        for (int level = 2; level <= 11; ++level) {
            scale["HQ" + std::to_string(level)] = "3600";
        }
        sheets["CrateSupplyScale"].push_back(scale);
        sheets["CrateSupply"].push_back({{"uid", "supplyReputation"},
                                         {"crateSupplyPoolUid", JsonDocument::array({"poolReputation"})},
                                         {"rewardType", "currency"},
                                         {"rewardUid", "reputation"},
                                         {"scalingUid", "scaleReputation"}});
        sheets["CrateSupplyPool"].push_back({{"uid", "poolReputation"}});
        sheets["Crate"].push_back({{"uid", "crateReputation"},
                                   {"purchasable", true},
                                   {"supplyPoolUid", JsonDocument::array({"poolReputation"})}});
        for (JsonDocument& reward : sheets["RewardData"]) {
            if (reward["uid"] == "iapRewardCrystalsSmall") {
                reward["currencyRewards"] = JsonDocument::array({"crystals:500", "reputation:3600"});
            }
        }
    });
    StartServer();
    const std::function<void()> grants[] = {
        [this] { Do("player.store.crate.buy", {{"crateId", "crateReputation"}}); },
        [this] {
            const JsonDocument signedReceipt =
                Do("player.money.receipt.sign", {{"productId", "kelvos.crystals.small"}});
            EXPECT_EQ(Verify(Receipt(signedReceipt)), 0);
        },
    };
    for (const auto& grant : grants) {
        SignUp();
        // The first level of the squad building holds 10.
        server->WithWorld([&](World& world) {
            JsonDocument saved = world.Player(player.playerId);
            saved["playerModel"]["map"]["buildings"].push_back(
                {{"key", "bld_squad"}, {"uid", "empireSquadBuilding1"}, {"x", 20}, {"z", 20}});
            world.SavePlayer(player.playerId, saved);
        });
        grant();
        StartServer();
        EXPECT_EQ(LogIn()["inventory"]["storage"]["reputation"]["amount"], 10);
    }
}

// A request that follows the verification in the same batch was made before the client heard of the grant: the
// amounts it carries are those of before, and the server keeps the grant on top of them. The request of the next
// batch carries the grant itself, and has nothing added. Both for a crystal pack and for an offer bought by product,
// and for the batch sent again.
TEST_F(ServerStore, ARequestInTheVerificationsBatchDoesNotTakeBackItsGrant) {
    struct Case {
        std::string productId;
        std::string reservedOffer;
        int64_t granted;
    };
    for (const Case& bought :
         {Case{"kelvos.crystals.small", "", 500}, Case{"kelvos.offer.pack", "offerPackDeal", 250}}) {
        if (!bought.reservedOffer.empty()) {
            // The pack's offer is shown once the crate deal before it is bought.
            Do("player.store.offers.trigger", {{"offerUid", "offerCrateDeal"}});
            Do("player.store.offers.buy", {{"offerUid", "offerCrateDeal"}});
            Do("player.store.offers.trigger", {{"offerUid", bought.reservedOffer}});
            Do("player.store.offers.reserve",
               {{"offerUid", bought.reservedOffer}, {"offerProductId", bought.productId}});
        }
        const JsonDocument storage = LogIn()["inventory"]["storage"];
        const auto amountsAfterSpending = [&](int64_t crystalsSpent, int64_t crystalsKnown) {
            JsonDocument args = {{"uid", "credits"}, {"count", 100}, {"cs", 1}};
            for (const char* currency : {"credits", "materials", "contraband"}) {
                args[std::string("_") + currency] = storage[currency]["amount"];
            }
            args["_credits"] = storage["credits"]["amount"].get<int64_t>() + 100;
            args["_crystals"] = storage["crystals"]["amount"].get<int64_t>() + crystalsKnown - crystalsSpent;
            return MakeCommand("player.store.buy", args);
        };
        const int64_t crystals = storage["crystals"]["amount"];
        const JsonDocument signedReceipt = Do("player.money.receipt.sign", {{"productId", bought.productId}});
        // The last request carries the same amounts as the one before, and changes nothing.
        const std::vector<JsonDocument> batch = {
            MakeCommand("player.money.receipt.verify",
                        {{"receipt", Receipt(signedReceipt).dump()}, {"vendorKey", "googleV3"}}),
            amountsAfterSpending(10, 0), amountsAfterSpending(10, 0)};
        for (const JsonDocument& entry : Post(batch)) {
            ASSERT_EQ(entry.at("status"), 0) << bought.productId;
        }
        EXPECT_EQ(Crystals(), crystals - 10 + bought.granted) << bought.productId;
        // Sent again, as after an answer that was lost, none of it runs again.
        Post(batch);
        EXPECT_EQ(Crystals(), crystals - 10 + bought.granted) << bought.productId;
        Post({amountsAfterSpending(20, bought.granted)});
        EXPECT_EQ(Crystals(), crystals - 20 + bought.granted) << bought.productId;
    }
}

TEST_F(ServerStore, AReceiptIsNoOtherPlayersAndNeedsTheServersKey) {
    const JsonDocument signedReceipt = Do("player.money.receipt.sign", {{"productId", "kelvos.crystals.small"}});
    SignUp();
    EXPECT_EQ(Verify(Receipt(signedReceipt)), 920);

    receiptKey.clear();
    StartServer();
    LogIn();
    EXPECT_NE(StatusOf("player.money.receipt.sign", {{"productId", "kelvos.crystals.small"}}), 0);
}

// However many receipts a player asks for or hands in, he keeps the orders of the last few, so that his document,
// which each of his commands copies, stays small; the latest still counts, and counts once.
TEST_F(ServerStore, APlayerKeepsTheOrdersOfHisLastReceiptsOnly) {
    const size_t before = SavedText().size();
    JsonDocument latest;
    for (int round = 0; round < 6; ++round) {
        std::vector<JsonDocument> signs;
        for (int i = 0; i < 100; ++i) {
            signs.push_back(MakeCommand("player.money.receipt.sign", {{"productId", "kelvos.crystals.small"}}));
        }
        const JsonDocument signedReceipts = Post(signs);
        std::vector<JsonDocument> verifies;
        for (size_t i = signedReceipts.size() - 30; i < signedReceipts.size(); ++i) {
            latest = Receipt(signedReceipts[i].at("result"));
            verifies.push_back(
                MakeCommand("player.money.receipt.verify", {{"receipt", latest.dump()}, {"vendorKey", "googleV3"}}));
        }
        for (const JsonDocument& entry : Post(verifies)) {
            EXPECT_EQ(entry.at("status"), 0);
        }
    }
    // 600 asked for and 180 handed in: some 160 orders of some 40 bytes.
    EXPECT_LT(SavedText().size(), before + 8'000);
    const int64_t crystals = Crystals();
    EXPECT_EQ(Verify(latest), 6300);
    EXPECT_EQ(Crystals(), crystals);
}

// What the client puts into the prize inventory, from the news feed or an offer, the server holds too, so that the
// player can take it out.
TEST_F(ServerStore, ThePrizesOfTheNewsFeedAndOfAnOfferCanBeTakenOut) {
    Do("player.telvane.claimReward", {{"uid", "ltr_welcome"}, {"rewardContext", "cc_welcome_reward"}});
    EXPECT_EQ(LogIn()["prizes"]["resources"]["crystals"], 50);
    EXPECT_NE(StatusOf("player.inventory.transfer", {{"uid", "crystals"}, {"count", 51}}), 0);
    EXPECT_EQ(StatusOf("player.inventory.transfer", {{"uid", "crystals"}, {"count", 50}}), 0);

    // Bought with crystals, the crate deal's crystals go to the storage with the client's amounts.
    Do("player.store.offers.trigger", {{"offerUid", "offerCrateDeal"}});
    Do("player.store.offers.buy", {{"offerUid", "offerCrateDeal"}});
    EXPECT_FALSE(LogIn()["prizes"]["resources"].contains("credits"));
    // Bought with a product, the pack's credits wait among the prizes and its crystals are in the storage.
    const int64_t crystals = Crystals();
    Do("player.store.offers.trigger", {{"offerUid", "offerPackDeal"}});
    Do("player.store.offers.reserve", {{"offerUid", "offerPackDeal"}, {"offerProductId", "kelvos.offer.pack"}});
    const JsonDocument signedReceipt = Do("player.money.receipt.sign", {{"productId", "kelvos.offer.pack"}});
    EXPECT_EQ(Verify(Receipt(signedReceipt)), 0);
    EXPECT_EQ(Crystals(), crystals + 250);
    EXPECT_EQ(StatusOf("player.inventory.transfer", {{"uid", "credits"}, {"count", 4000}}), 0);
    EXPECT_EQ(LogIn()["prizes"]["resources"]["credits"], 0);
}

// An offer is sold while the game shows it: once it is shown, and until its time is up.
// A construction that says a reward paid for it places only a building that a reward granted, and each once.
TEST_F(ServerStore, ARewardedBuildingIsPlacedOnlyWhenARewardGaveIt) {
    const size_t buildings = LogIn()["map"]["buildings"].size();
    const JsonDocument construction = {{"buildingUid", "empireChampionPlatform1"},
                                       {"position", {{"x", 16}, {"z", 16}}},
                                       {"tag", ServerAction::REWARDED_BUILDING_TAG}};
    EXPECT_NE(StatusOf("player.building.construct", construction), 0);
    EXPECT_EQ(LogIn()["map"]["buildings"].size(), buildings);
}

// A targeted offer whose date is written but malformed is dropped by the game, which would turn it down at every
// request: the server drops it too, and names the valid offer behind it.
TEST_F(ServerStore, AnOfferWithAMalformedDateIsNoOffer) {
    for (const char* column : {"startDate", "endDate"}) {
        SCOPED_TRACE(column);
        UseSheets([&](JsonDocument& sheets) {
            JsonDocument broken = sheets.at("SpecialPromo").at(0);
            ASSERT_EQ(broken.at("uid"), "offerCrateDeal");
            broken["uid"] = "anOfferMisdated";
            broken[column] = "01-01-2020";
            sheets["SpecialPromo"].insert(sheets["SpecialPromo"].begin(), broken);
        });
        StartServer();
        SignUp();
        EXPECT_EQ(Do("player.store.offers.get")["availableOffer"], "offerCrateDeal");
        EXPECT_NE(StatusOf("player.store.offers.trigger", {{"offerUid", "anOfferMisdated"}}), 0);
    }
}

// An offer listed first ends between the game's clock and the server's: the store names the next one, which the game
// finds live by its own clock and triggers, stamped while the first still ran.
TEST_F(ServerStore, AnOfferNamedAsAnEarlierOneEndsIsTriggeredByAGameWhoseClockIsBehind) {
    constexpr int64_t END = 1'699'999'980;  // 22:13,14-11-2023
    UseSheets([&](JsonDocument& sheets) {
        JsonDocument ending = sheets.at("SpecialPromo").at(0);
        ASSERT_EQ(ending.at("uid"), "offerCrateDeal");
        ending["uid"] = "anOfferEnding";
        ending["endDate"] = "22:13,14-11-2023";
        sheets["SpecialPromo"].insert(sheets["SpecialPromo"].begin(), ending);
    });
    StartServer();
    now = END - 100;
    SignUp();
    ASSERT_EQ(Do("player.store.offers.get")["availableOffer"], "anOfferEnding");
    // Seen as the store names offers in the first offer's last seconds by the game's clock.
    ActBeforeTheEnd(END, 2);
    ASSERT_EQ(Do("player.store.offers.get")["availableOffer"], "offerCrateDeal");
    EXPECT_EQ(Do("player.store.offers.trigger", {{"offerUid", "offerCrateDeal"}})["offerUid"], "offerCrateDeal");
}

// An offer begins between the game's clock and the server's: the game, which judges the offer that the store names by
// its own clock, would turn it down as not begun yet and hold no offer. The store names an offer live by both clocks,
// the one behind it while there is one, or else tells of its start, and names it once the game's clock has come to it.
TEST_F(ServerStore, AnOfferIsNamedOnceItHasBegunByTheGamesClockToo) {
    constexpr int64_t START = 1'699'999'980;  // 22:13,14-11-2023
    for (const bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "alone" : "with an offer behind it");
        UseSheets([&](JsonDocument& sheets) {
            JsonDocument starting = sheets.at("SpecialPromo").at(0);
            ASSERT_EQ(starting.at("uid"), "offerCrateDeal");
            starting["uid"] = "anOfferStarting";
            starting["startDate"] = "22:13,14-11-2023";
            if (alone) {
                sheets["SpecialPromo"] = JsonDocument::array();
            }
            sheets["SpecialPromo"].insert(sheets["SpecialPromo"].begin(), starting);
        });
        StartServer();
        commandLag = 0;
        now = START - 100;
        SignUp();
        ActBeforeTheEnd(START, 2);
        const JsonDocument named = Do("player.store.offers.get");
        if (alone) {
            EXPECT_FALSE(named.contains("availableOffer"));
            EXPECT_EQ(named.value("nextOfferAvailableAt", int64_t{0}), START);
            ActBeforeTheEnd(START, 0);
            EXPECT_EQ(Do("player.store.offers.get").value("availableOffer", ""), "anOfferStarting");
        } else {
            EXPECT_EQ(named.value("availableOffer", ""), "offerCrateDeal");
        }
    }
}

// The game triggers an offer only once it finds it live by its own clock, at which it stamps the trigger: an offer that
// has begun by the server's clock and not yet by the game's is triggered by no game, where the server took it.
TEST_F(ServerStore, AnOfferIsTriggeredOnlyOnceItHasBegunByTheGamesClock) {
    constexpr int64_t START = 1'699'999'980;  // 22:13,14-11-2023
    UseSheets([&](JsonDocument& sheets) {
        JsonDocument starting = sheets.at("SpecialPromo").at(0);
        starting["uid"] = "anOfferStarting";
        starting["startDate"] = "22:13,14-11-2023";
        sheets["SpecialPromo"] = JsonDocument::array({starting});
    });
    StartServer();
    now = START - 100;
    SignUp();
    ActBeforeTheEnd(START, 2);
    EXPECT_EQ(StatusOf("player.store.offers.trigger", {{"offerUid", "anOfferStarting"}}), 701);
    EXPECT_FALSE(LogIn().contains("openOffer"));
    ActBeforeTheEnd(START, 0);
    EXPECT_EQ(Do("player.store.offers.trigger", {{"offerUid", "anOfferStarting"}})["offerUid"], "anOfferStarting");
}

// An offer of a duration below none lasts no time from its trigger, as the game counts it: a game whose clock is
// behind the server's shows it and sells it until the server's stamp of its trigger, and the server sells it as long,
// where it counted the duration back from the trigger and refused the purchase.
TEST_F(ServerStore, AnOfferOfADurationBelowNoneIsSoldUntilItsTrigger) {
    UseSheets([&](JsonDocument& sheets) { sheets.at("SpecialPromo").at(0)["duration"] = -60; });
    StartServer();
    SignUp();
    ASSERT_EQ(Do("player.store.offers.get")["availableOffer"], "offerCrateDeal");
    const int64_t triggered = Do("player.store.offers.trigger", {{"offerUid", "offerCrateDeal"}})["triggerDate"];
    ASSERT_EQ(triggered, now);
    EXPECT_NE(StatusOf("player.store.offers.buy", {{"offerUid", "offerCrateDeal"}}), 0);
    commandLag = GAME_CLOCK_BEHIND + QUEUE_DELAY;
    EXPECT_EQ(Do("player.store.offers.buy", {{"offerUid", "offerCrateDeal"}})["targetedOffer"], "offerCrateDeal");
}

TEST_F(ServerStore, AnOfferThatRanOutIsNotSold) {
    const std::string offer = Do("player.store.offers.get")["availableOffer"];
    ASSERT_EQ(offer, "offerCrateDeal");
    EXPECT_NE(StatusOf("player.store.offers.buy", {{"offerUid", offer}}), 0);
    Do("player.store.offers.trigger", {{"offerUid", offer}});
    now += 86400;
    EXPECT_NE(StatusOf("player.store.offers.buy", {{"offerUid", offer}}), 0);
    EXPECT_NE(Do("player.store.offers.get")["availableOffer"], offer);
}

TEST_F(ServerStore, ATargetedOfferIsTriggeredOnceAndBoughtOnce) {
    const std::string offer = Do("player.store.offers.get")["availableOffer"];
    ASSERT_EQ(offer, "offerCrateDeal");
    const int64_t triggered = Do("player.store.offers.trigger", {{"offerUid", offer}})["triggerDate"];
    now += 100;
    EXPECT_EQ(Do("player.store.offers.trigger", {{"offerUid", offer}})["triggerDate"], triggered);
    EXPECT_EQ(LogIn()["openOffer"]["offerUid"], offer);

    const JsonDocument bought = Do("player.store.offers.buy", {{"offerUid", offer}});
    EXPECT_EQ(bought["targetedOffer"], offer);
    EXPECT_EQ(bought["crateData"]["crateId"], "crateSupply");
    EXPECT_EQ(bought["targetedOfferResult"]["availableOffer"], "offerPackDeal");

    Do("player.store.offers.trigger", {{"offerUid", "offerPackDeal"}});
    Do("player.store.offers.reserve", {{"offerUid", "offerPackDeal"}, {"offerProductId", "kelvos.offer.pack"}});
    const JsonDocument signedReceipt = Do("player.money.receipt.sign", {{"productId", "kelvos.offer.pack"}});
    const JsonDocument verified =
        Do("player.money.receipt.verify", {{"receipt", Receipt(signedReceipt).dump()}, {"vendorKey", "googleV3"}});
    EXPECT_EQ(verified["targetedOffer"], "offerPackDeal");
    EXPECT_FALSE(Do("player.store.offers.get").contains("availableOffer"));
}

// The game reserves only the offer that it shows, when that offer is sold by a product of its own, and names that
// product; a purchase of the product then buys the offer once. A reservation that the game never makes is refused
// and leaves the next purchase of the product buying the product alone.
TEST_F(ServerStore, OnlyTheOfferShownIsReservedAndOnlyForItsProduct) {
    const auto reserve = [this](const char* offer, const char* product) {
        return StatusOf("player.store.offers.reserve", {{"offerUid", offer}, {"offerProductId", product}});
    };
    const auto buyPack = [this] {
        const JsonDocument signedReceipt = Do("player.money.receipt.sign", {{"productId", "kelvos.offer.pack"}});
        return Do("player.money.receipt.verify",
                  {{"receipt", Receipt(signedReceipt).dump()}, {"vendorKey", "googleV3"}});
    };
    // Not shown yet.
    EXPECT_EQ(reserve("offerPackDeal", "kelvos.offer.pack"), 701);
    // Sold for crystals.
    Do("player.store.offers.trigger", {{"offerUid", "offerCrateDeal"}});
    EXPECT_EQ(reserve("offerCrateDeal", "kelvos.offer.pack"), 701);
    Do("player.store.offers.buy", {{"offerUid", "offerCrateDeal"}});
    EXPECT_FALSE(buyPack().contains("targetedOffer"));

    Do("player.store.offers.trigger", {{"offerUid", "offerPackDeal"}});
    // Another product than the offer's.
    EXPECT_EQ(reserve("offerPackDeal", "kelvos.crystals.small"), 701);
    EXPECT_EQ(reserve("offerPackDeal", "kelvos.offer.pack"), 0);
    EXPECT_EQ(buyPack()["targetedOffer"], "offerPackDeal");
    // Bought once.
    EXPECT_EQ(reserve("offerPackDeal", "kelvos.offer.pack"), 701);
    EXPECT_FALSE(buyPack().contains("targetedOffer"));
}

// Crates of shards, on a copy of the sample content whose one crate of fragments gives equipment shards only, and
// whose other gives the shards of a starship that shards research.
class ServerShards : public ServerFixture {
protected:
    static constexpr const char* KIT = "empireVeteranKit";
    static constexpr const char* STRAFER_SHARD = "shardStraferEmpire";

    // With the top level of the kit and of the starship facing no player, when `hideTopLevels` says so.
    explicit ServerShards(bool hideTopLevels = false) {
        namespace fs = std::filesystem;
        fs::create_directories(content.Path() + "/server");
        fs::create_directory_symlink(PackedContentFolder() + "/cdn", content.Path() + "/cdn");
        JsonDocument sheets = JsonDocument::parse(Files::Read(PackedContentFolder() + "/server/sheets.json").value());
        for (JsonDocument& supply : sheets["CrateSupply"]) {
            if (supply["uid"] == "supplyShardRangerEmpire") {
                supply.erase("crateSupplyPoolUid");
            }
        }
        sheets["Shard"].push_back({{"uid", STRAFER_SHARD},
                                   {"targetType", "specialAttack"},
                                   {"targetGroupId", "empireStrafer"},
                                   {"quality", "advanced"}});
        for (const auto& [sheet, uid] :
             {std::pair("EquipmentData", "empireVeteranKit3"), std::pair("SpecialAttackData", "empireStrafer3")}) {
            for (JsonDocument& row : sheets[sheet]) {
                if (hideTopLevels && row["uid"] == uid) {
                    row["playerFacing"] = false;
                }
            }
        }
        for (JsonDocument& starship : sheets["SpecialAttackData"]) {
            if (starship["specialAttackID"] == "empireStrafer") {
                starship["upgradeShardUid"] = STRAFER_SHARD;
                starship["upgradeShards"] = 5 * starship["lvl"].get<int64_t>();
            }
        }
        sheets["CrateSupply"].push_back({{"uid", "supplyShardStraferEmpire"},
                                         {"crateSupplyPoolUid", JsonDocument::array({"poolStarshipShards"})},
                                         {"faction", "empire"},
                                         {"rewardType", "shard_special_attack"},
                                         {"rewardUid", STRAFER_SHARD},
                                         {"scalingUid", "scaleShards"}});
        sheets["CrateSupplyPool"].push_back({{"uid", "poolStarshipShards"}});
        sheets["Crate"].push_back({{"uid", "crateStarshipShards"},
                                   {"purchasable", true},
                                   {"supplyPoolUid", JsonDocument::array({"poolStarshipShards"})}});
        EXPECT_TRUE(Files::WriteAtomically(content.Path() + "/server/sheets.json", sheets.dump()));
        server.reset();
        server = std::make_unique<LocalServer>(LocalServer::Options{
            .contentFolder = content.Path(),
            .dataFolder = folder.Path(),
            .accessKey = "key",
            .newPlayerFaction = "empire",
            .clock = [this] { return now; },
            .log = [this](const std::string& line) { logLines.push_back(line); },
        });
        SignUp();
    }

    // Opens a crate bought in the store, and answers with the player's saved model afterwards.
    JsonDocument Open(const std::string& crateId) {
        Do("player.store.crate.buy", {{"crateId", crateId}});
        return LogIn();
    }

    // Nothing for what is locked.
    static std::optional<int64_t> LevelIn(const JsonDocument& model, const std::string& kind,
                                          const std::string& group) {
        const JsonDocument levels = model["upgrades"].value(kind, JsonDocument::object());
        return levels.contains(group) ? std::optional(levels[group].get<int64_t>()) : std::nullopt;
    }

    static int64_t ShardsIn(const JsonDocument& model, const std::string& uid) {
        return model["shards"].value(uid, int64_t{0});
    }

    TemporaryFolder content;
};

// The four shards of a crate are capped at what the kit's levels above its own still take, and unlock it once they
// pay its first level where an armory stands: as the client grants them, so that a restart shows the same.
TEST_F(ServerShards, EquipmentShardsAreCappedAndUnlockTheFirstLevel) {
    struct Case {
        const char* name;
        bool armory;
        std::optional<int64_t> level;
        int64_t owned;
        std::optional<int64_t> levelAfter;
        int64_t ownedAfter;
    };
    for (const Case& row : {
             Case{"unlocked with an armory", true, std::nullopt, 6, 1, 0},
             Case{"kept without an armory", false, std::nullopt, 6, std::nullopt, 10},
             Case{"short of the first level", true, std::nullopt, 2, std::nullopt, 6},
             Case{"capped below the top", true, 2, 38, 2, 40},
             Case{"none at the top", true, 3, 0, 3, 0},
         }) {
        SignUp();
        EditModel([&](JsonDocument& model) {
            if (row.armory) {
                model["map"]["buildings"].push_back(
                    {{"key", "bld_90"}, {"uid", "empireArmory1"}, {"x", -20}, {"z", -20}});
            }
            if (row.level) {
                model["upgrades"]["equipment"][KIT] = *row.level;
            }
            model["shards"][KIT] = row.owned;
        });
        const JsonDocument model = Open("crateSupply");
        EXPECT_EQ(LevelIn(model, "equipment", KIT), row.levelAfter) << row.name;
        EXPECT_EQ(ShardsIn(model, KIT), row.ownedAfter) << row.name;
    }
}

class ServerShardsBelowAHiddenTop : public ServerShards {
protected:
    ServerShardsBelowAHiddenTop() : ServerShards(true) {}
};

// Shards are capped at what the levels that a player can reach still take, as the game caps them: a top level that
// faces no player takes none, where the server kept the shards for it and a restart showed more than the game had.
TEST_F(ServerShardsBelowAHiddenTop, ShardsAreCappedByTheLevelsThatPlayersCanReach) {
    EditModel([](JsonDocument& model) {
        model["map"]["buildings"].push_back({{"key", "bld_90"}, {"uid", "empireArmory1"}, {"x", -20}, {"z", -20}});
        model["upgrades"]["equipment"][KIT] = 1;
        model["shards"][KIT] = 18;
        model["upgrades"]["specialAttack"]["empireStrafer"] = 1;
        model["shards"][STRAFER_SHARD] = 8;
    });
    EXPECT_EQ(ShardsIn(Open("crateSupply"), KIT), 20) << "the second level's";
    EXPECT_EQ(ShardsIn(Open("crateStarshipShards"), STRAFER_SHARD), 10) << "the second level's";
}

// A grant of a starship's shards goes by the starship's own levels: one researched stays at its level and keeps
// the shards, and one that the shards unlock pays its first level out of them.
TEST_F(ServerShards, StarshipShardsGoByTheStarshipsLevels) {
    EditModel([](JsonDocument& model) {
        model["upgrades"]["specialAttack"]["empireStrafer"] = 2;
        model["shards"][STRAFER_SHARD] = 8;
    });
    JsonDocument model = Open("crateStarshipShards");
    EXPECT_EQ(LevelIn(model, "specialAttack", "empireStrafer"), 2);
    EXPECT_EQ(ShardsIn(model, STRAFER_SHARD), 12);

    SignUp();
    EditModel([](JsonDocument& model) { model["shards"][STRAFER_SHARD] = 2; });
    model = Open("crateStarshipShards");
    EXPECT_EQ(LevelIn(model, "specialAttack", "empireStrafer"), 1);
    EXPECT_EQ(ShardsIn(model, STRAFER_SHARD), 1);
}

}  // namespace
}  // namespace kelvos::server
