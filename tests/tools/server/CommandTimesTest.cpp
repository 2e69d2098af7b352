#include "runtime/base/DateTime.h"
#include "support/ProtocolPlayer.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

// Players whose commands carry times of their own, as a game's clock or a hostile client sets them.
class CommandTimes : public ServerFixture {
protected:
    CommandTimes() {
        SignUp();
        other.SignUp("rovuz");
    }

    // The answer's entry of one command that carries that time.
    JsonDocument PostAt(int64_t time, const std::string& action, const JsonDocument& args) {
        JsonDocument command = MakeCommand(action, args);
        command["time"] = time;
        return Post({command}).at(0);
    }

    ProtocolPlayer other{*server, "key", [this] { return now; }};
};

// A job begun with a time at the end of the clock's range runs from the server's clock, so the player's later
// commands, his login among them, and the searches of others that come to his base still go through, where the
// server kept a contract that it could not read again and refused them all with 701.
TEST_F(CommandTimes, AJobBegunAtTheEndOfTheClocksRangeRunsFromTheServersClock) {
    const int64_t endOfRange = std::numeric_limits<uint32_t>::max() - 5;
    ASSERT_EQ(PostAt(endOfRange, "player.building.upgrade", {{"instanceId", "bld_1"}}).at("status"), 0)
        << logLines.back();

    const JsonDocument model = LogIn();
    ASSERT_EQ(model["contracts"].size(), 1u);
    EXPECT_LE(model["contracts"][0]["endTime"].get<int64_t>(), now + 7 * 24 * 3600);
    EXPECT_EQ(StatusOf("player.get"), 0);

    now += server->InTheGameSeconds();
    bool offered = false;
    for (int search = 0; search < 30 && !offered; ++search) {
        const JsonDocument target = other.Search();
        offered = target["playerId"] == player.playerId;
    }
    EXPECT_TRUE(offered) << "the other player was never offered this one";
}

// A game hands over what is due as its search for an opponent goes out, so a rifleman whose training ended since its
// last command is one to attack with, though the server hands him over only once the player is home again, where the
// search was refused as one with an empty army and the game reloaded.
TEST_F(CommandTimes, ASearchCountsTheUnitsThatCameDueSinceTheLastCommand) {
    LogIn();
    ASSERT_EQ(StatusOf("player.deployable.train",
                       {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman1"}, {"quantity", 1}}),
              0);
    now += 3600;
    EXPECT_NE(StatusOf("player.pvp.getNextTarget"), ServerConstants::STATUS_CODE_BAD_INPUT) << logLines.back();
}

// A shield bought by a game whose clock runs behind, as every game's does, stands for others until the game shows it
// over, where it ran from the game's clock and others found the base open while the game still showed the shield.
TEST_F(CommandTimes, AShieldBoughtStandsForOthersUntilTheBuyersGameShowsItOver) {
    commandLag = GAME_CLOCK_BEHIND + QUEUE_DELAY;
    const int64_t boughtAt = now - commandLag;
    ASSERT_EQ(StatusOf("player.store.buy", {{"uid", "protection"}, {"count", 1}}), 0) << logLines.back();
    // The game shows the hour's shield two seconds from its end.
    now = boughtAt + 3600 - 2 + GAME_CLOCK_BEHIND;
    for (int search = 0; search < 30; ++search) {
        ASSERT_NE(other.Search()["playerId"], player.playerId) << "search " << search;
    }
}

// The player's own windows, each of which his game shows open to its end by its own clock, on the sample content
// with a crystal sale that ends in November 2023 and research after the episode's first task.
class PlayersOwnWindows : public ServerFixture {
protected:
    static constexpr int64_t DAY = 24 * 3600;

    PlayersOwnWindows() {
        UseSheets([](JsonDocument& sheets) {
            sheets["Sales"] = JsonDocument::array({{{"uid", "saleCrystals"},
                                                    {"title", "offer_title_pack"},
                                                    {"saleItems", JsonDocument::array({"saleSmallPack"})},
                                                    {"startDate", "00:00,01-01-2020"},
                                                    {"endDate", "00:00,15-11-2023"}}});
            sheets["SaleItems"] = JsonDocument::array(
                {{{"uid", "saleSmallPack"}, {"productId", "kelvos.crystals.small"}, {"bonusMultiplier", "1.5"}}});
            for (JsonDocument& task : sheets.at("EpisodeTask")) {
                if (task.at("uid") == "epTrain1") {
                    task["timeGate"] = "3600";
                }
            }
        });
        server.reset();
        server = std::make_unique<LocalServer>(LocalServer::Options{
            .contentFolder = contentFolder,
            .dataFolder = folder.Path(),
            .accessKey = "key",
            .receiptKey = "key for receipts",
            .newPlayerFaction = "empire",
            .clock = [this] { return now; },
            .log = [this](const std::string& line) { logLines.push_back(line); },
        });
    }
};

// Each window: what opens it for a new player, its end as the game shows it, and what the player does in its last
// seconds, which the server takes, where it closed the window by its own clock when the command came, up to seven
// seconds before the game did, refused what the game had let him do and the game reloaded.
TEST_F(PlayersOwnWindows, WhatThePlayerDoesInAWindowsLastSecondsIsTaken) {
    // The sample episode that begins in July 2024 ends as the next begins.
    const int64_t episodeEnd = DateTime(2024, 9, 30).UnixSeconds();
    struct Case {
        const char* window;
        int64_t signUpAt;
        // Opens the window and answers its end.
        std::function<int64_t()> open;
        const char* action;
        std::function<JsonDocument()> args;
        // What the player has afterwards, beyond the command's success.
        std::function<void(const JsonDocument& result)> check = nullptr;
    };
    std::string crateUid;
    std::string offerUid;
    int64_t crystalsBefore = 0;
    const Case cases[] = {
        {"a raid's", now,
         [&] {
             BringTheRaids();
             now = Do("player.raids.update", {{"planetId", "planet1"}})["startTime"].get<int64_t>() + 10;
             return Do("player.raids.update", {{"planetId", "planet1"}})["endTime"].get<int64_t>();
         },
         "player.raids.start",
         [&] {
             return JsonDocument::object(
                 {{"planetId", "planet1"}, {"raidMissionId", LogIn()["raids"]["planet1"]["raidMissionId"]}});
         }},
        {"a prize crate's", now,
         [&] {
             now = LogIn()["prizes"]["crates"]["nextDailyCrateTime"].get<int64_t>();
             const JsonDocument crates = Do("player.crate.checkDaily")["crates"]["available"];
             crateUid = crates.begin().key();
             return crates.begin().value()["expires"].get<int64_t>();
         },
         "player.crate.open", [&] { return JsonDocument::object({{"crateUid", crateUid}}); },
         [](const JsonDocument& supplies) { EXPECT_FALSE(supplies.empty()); }},
        {"a targeted offer's", now,
         [&] {
             offerUid = Do("player.store.offers.get")["availableOffer"];
             return Do("player.store.offers.trigger", {{"offerUid", offerUid}})["triggerDate"].get<int64_t>() + DAY;
         },
         "player.store.offers.buy", [&] { return JsonDocument::object({{"offerUid", offerUid}}); },
         [&](const JsonDocument& bought) { EXPECT_EQ(bought["targetedOffer"], offerUid); }},
        {"a limited edition's", DateTime(2024, 1, 10).UnixSeconds(),
         [] { return DateTime(2024, 1, 14, 23, 59).UnixSeconds() + 1; }, "player.store.crate.buyLE",
         [] { return JsonDocument::object({{"leUid", "leiCrateEmpire_20240101"}}); },
         [](const JsonDocument& crate) { EXPECT_EQ(crate["crateId"], "crateLimited_20240101"); }},
        {"a crystal sale's", DateTime(2023, 11, 10).UnixSeconds(),
         [&] {
             crystalsBefore = Crystals();
             return DateTime(2023, 11, 15).UnixSeconds();
         },
         "player.money.receipt.sign", [] { return JsonDocument::object({{"productId", "kelvos.crystals.small"}}); },
         [&](const JsonDocument& receipt) {
             // The store hands the purchase in once it is through, after the sale's end.
             now += 10;
             const JsonDocument verified =
                 Do("player.money.receipt.verify",
                    {{"receipt",
                      JsonDocument{{"signedData", receipt["signedData"]}, {"signature", receipt["signature"]}}.dump()},
                     {"vendorKey", "googleV3"}});
             EXPECT_EQ(verified["sale"]["bonusMultiplier"], 1.5);
             EXPECT_EQ(Crystals(), crystalsBefore + 750);
         }},
        {"an episode's, for a task's skip", episodeEnd - DAY, [&] { return episodeEnd; },
         "player.episodes.tasks.progress.skip", [&] { return Amounts(Crystals() - 20); },
         [](const JsonDocument& answer) { EXPECT_TRUE(answer["episodeProgressInfo"]["currentTask"]["completed"]); }},
        {"an episode task's research", DateTime(2024, 8, 1).UnixSeconds(),
         [&] {
             Do("player.episodes.tasks.progress.skip", Amounts(Crystals() - 20));
             return Do("player.episodes.tasks.timegate.start")["currentTask"]["endTime"].get<int64_t>();
         },
         "player.episodes.tasks.timegate.skip", [] { return JsonDocument::object(); },
         [&](const JsonDocument&) {
             EXPECT_EQ(Do("player.episodes.tasks.claim")["episodeProgressInfo"]["currentTaskIndex"], 1);
         }},
        {"the shard shop's period", DateTime(2024, 3, 1, 20, 0).UnixSeconds(),
         [] { return DateTime(2024, 3, 2).UnixSeconds(); }, "player.store.shard.offers.buy",
         [] { return JsonDocument::object({{"poolSlotId", "pool_0"}, {"count", 1}}); },
         [&](const JsonDocument& offering) {
             EXPECT_EQ(offering["shardShopData"]["pool_0"].begin().value(), 1) << "booked in the period that ends";
             now += 60;
             EXPECT_TRUE(Do("player.store.shard.offers.get")["shardShopData"]["pool_0"].empty())
                 << "the next period sells all that it holds";
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.window);
        commandLag = 0;
        now = row.signUpAt;
        SignUp();
        const int64_t end = row.open();
        const JsonDocument args = row.args();
        ActBeforeTheEnd(end, 2);
        const JsonDocument entry = Post({MakeCommand(row.action, args)}).at(0);
        EXPECT_EQ(entry.at("status"), 0) << logLines.back();
        if (row.check && entry.at("status") == 0) {
            row.check(entry.at("result"));
        }
    }
}

}  // namespace
}  // namespace kelvos::server
