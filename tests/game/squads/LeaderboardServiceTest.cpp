/*
 * Exercises LeaderboardController without a network: a test asks for a list, finds the command
 * that this put into the ServerAPI's queue, completes it by hand with JSON or a failure, and then
 * looks at the controller's lists. Answered commands stay in the queue, so the helpers work on the
 * latest one with a given description. Tests about refetching also note the server time right
 * after the request and wait from that moment. Squads and players are shared records, one for each
 * id, and several tests check that different lists and readers meet in the same record.
 */
#include "game/core/PlayerSettings.h"
#include "game/core/Service.h"
#include "game/player/CurrentPlayer.h"
#include "game/server/AbstractCommand.h"
#include "game/server/AbstractResponse.h"
#include "game/server/ServerAPI.h"
#include "game/server/commands/WorldCommands.h"
#include "game/squads/SquadServices.h"
#include "game/squads/records/PlayerLBEntity.h"
#include "game/squads/records/Squad.h"
#include "game/staticdata/StaticDataController.h"
#include "game/staticdata/json/Json.h"
#include "game/staticdata/records/world/PlanetVO.h"
#include "support/CoreFixture.h"
#include "support/SampleData.h"

namespace kelvos {
namespace {

// The leaderboard service with a server that only queues: a test answers what would have been sent.
class LeaderboardService : public CoreFixture {
protected:
    // The server time at which the session starts, and so the starting point of ServerTime() in
    // these tests.
    static constexpr uint32_t LOGIN = 50'000;

    LeaderboardService() {
        PlayerCredentials::SetPlayerId("me");
        LoadSampleData();
        auto* player = New<CurrentPlayer>();
        player->Init();
        // The same id as in the credentials, so an entry built by PlayerEntry("me", ...) is the
        // player's own.
        player->PlayerId = "me";
        New<ServerAPI>("", 0, Service::Engine, nullptr, nullptr, nullptr)->StartSession(LOGIN);
        // Disabled, the API leaves its commands in GetQueue(), where Last, Answer and Fail look
        // for them.
        Service::ServerAPI->Enabled = false;
        leaderboards = New<LeaderboardController>();
    }

    // Walks the whole queue and keeps the latest match. A test that asks for the top squads three
    // times has three commands with this description, and each answer must reach the newest one.
    // Gives null when nothing matches.
    AbstractCommand* Last(std::string_view action) const {
        AbstractCommand* last = nullptr;
        for (const auto& command : Service::ServerAPI->GetQueue()) {
            if (command->Description() == action) {
                last = dynamic_cast<AbstractCommand*>(command.Get());
            }
        }
        return last;
    }

    // Counts the queued commands with this description, those already answered included.
    size_t Sent(std::string_view action) const {
        return std::ranges::count_if(Service::ServerAPI->GetQueue(),
                                     [&](const auto& command) { return command->Description() == action; });
    }

    // Completes the latest matching command as a success, which runs the controller's handling of
    // the answer at once, with no frame in between. ASSERT_TRUE leaves only this helper: without a
    // matching command the test is marked as failed, but its next lines still run.
    void Answer(std::string_view action, const std::string& json) {
        AbstractCommand* command = Last(action);
        ASSERT_TRUE(command) << action;
        command->OnComplete(Data{.Result = Json::Parse(json)}, true);
    }

    // The counterpart of Answer: success is false and there is no result, only a status.
    void Fail(std::string_view action) {
        AbstractCommand* command = Last(action);
        ASSERT_TRUE(command) << action;
        command->OnComplete(Data{.Status = 2306}, false);
    }

    // Moves the server's clock this far past the time of the last request.
    void WaitServerSeconds(uint32_t seconds) {
        // The target counts from sentAt, not from now, so waits do not add up: after a wait of 29
        // seconds, a wait of 30 moves the clock by one more second. A target already reached moves
        // nothing.
        const uint32_t target = sentAt + seconds;
        while (Service::ServerAPI->ServerTime() < target) {
            // The clock goes on in steps of a second with a frame after each, so the loop stops at
            // the first step that reaches the target.
            clock->Advance(1.0);
            RunFrame();
        }
    }

    // Notes the time of the request for WaitServerSeconds, so it belongs right after the call that
    // asks and before any waiting. Unlike the overload with an action, it counts nothing.
    void Sent() { sentAt = Service::ServerAPI->ServerTime(); }

    // A squad as the leaderboards list it.
    static std::string SquadEntry(const std::string& id, int members, int score) {
        // The name and the member count sit deep inside the account, while the score is the outer
        // "value". The id doubles as the name. With 0 members this makes the entry that the lists
        // leave out.
        return Concat(R"({"_id":")", id, R"(","rank":1,"value":)", score, R"(,"account":{"dravane":{"data":{"name":")",
                      id, R"(","memberCount":)", members, "}}}}");
    }

    // A squad as the lists of open squads and of searches list it.
    static std::string FeaturedEntry(const std::string& id, int members, int score) {
        // This shape is flat and has other keys: the count is "members" and the score is "score",
        // where SquadEntry has "memberCount" and "value".
        return Concat(R"({"_id":")", id, R"(","name":")", id, R"(","members":)", members, R"(,"score":)", score, "}");
    }

    // The value is what ends up as the player's BattleScore.
    static std::string PlayerEntry(const std::string& id, int value) {
        return Concat(R"({"_id":")", id, R"(","value":)", value, R"(,"account":{"dravane":{"data":{"name":")", id,
                      R"(","playerModel":{"faction":"empire"}}}}})");
    }

    // Gives the ids in list order, so a comparison with the result checks the sorting as well as
    // the content.
    std::vector<std::string> Names(const std::vector<Ref<Squad>>& list) const {
        std::vector<std::string> names;
        for (const Squad* squad : list) {
            names.push_back(squad->SquadID);
        }
        return names;
    }

    std::vector<std::string> Ids(const std::vector<Ref<PlayerLBEntity>>& list) const {
        std::vector<std::string> ids;
        for (const PlayerLBEntity* player : list) {
            ids.push_back(player->PlayerID);
        }
        return ids;
    }

    LeaderboardController* leaderboards = nullptr;
    // Zero until Sent() is called. A wait before that has a target far below LOGIN and returns at
    // once.
    uint32_t sentAt = 0;
    // The success flags that the callbacks received, in the order in which the answers came.
    std::vector<bool> answers;
};

TEST_F(LeaderboardService, FetchesAListAgainOnlyOnceThirtySecondsHavePassed) {
    EXPECT_TRUE(leaderboards->ShouldRefreshData(PlayerListType::Squads, {})) << "never fetched";
    leaderboards->UpdateTopSquads({});
    // Both waits below are measured from here, so they test 29 and 30 seconds after the request.
    Sent();
    Answer("guild.leaderboard.getLeaders", Concat(R"({"leaders":[)", SquadEntry("s1", 3, 10), "]}"));
    WaitServerSeconds(29);
    // One second short of the limit; at exactly 30 seconds the list is due again.
    EXPECT_FALSE(leaderboards->ShouldRefreshData(PlayerListType::Squads, {}));
    WaitServerSeconds(30);
    EXPECT_TRUE(leaderboards->ShouldRefreshData(PlayerListType::Squads, {}));

    // Failed, a request still counts: the list is not asked for again at once.
    leaderboards->UpdateLeaders(nullptr, {});
    Sent();
    Fail("player.leaderboard.getLeaders");
    EXPECT_FALSE(leaderboards->ShouldRefreshData(PlayerListType::Leaders, {}));

    // A list that holds the player is always fetched again.
    leaderboards->UpdateFriends("", {});
    // The entry's id is the current player's, and that is what sets AlwaysRefresh on the friends
    // list, so even an answer that has just arrived does not hold off the next request.
    Answer("player.leaderboard.getForFriends", Concat(R"({"leaders":[)", PlayerEntry("me", 5), "]}"));
    EXPECT_TRUE(leaderboards->Friends->AlwaysRefresh);
    EXPECT_TRUE(leaderboards->ShouldRefreshData(PlayerListType::Friends, {}));

    // Featured squads are due while their list has no entry; the single squad answered below is
    // enough to stop that.
    EXPECT_TRUE(leaderboards->ShouldRefreshData(PlayerListType::FeaturedSquads, {})) << "while it is empty";
    leaderboards->UpdateFeaturedSquads({});
    Answer("guild.list.open", Concat("[", FeaturedEntry("open1", 2, 5), "]"));
    EXPECT_FALSE(leaderboards->ShouldRefreshData(PlayerListType::FeaturedSquads, {}));
    // Nothing has been searched for yet, and still no refresh is due: an empty search list does
    // not ask for itself. Invites, just as untouched, are due.
    EXPECT_FALSE(leaderboards->ShouldRefreshData(PlayerListType::SearchedSquads, {}));
    EXPECT_TRUE(leaderboards->ShouldRefreshData(PlayerListType::Invites, {}));
    // A uid without an entry in the maps by planet must count as never fetched instead of failing
    // the lookup.
    EXPECT_TRUE(leaderboards->ShouldRefreshData(PlayerListType::Leaders, "nowhere")) << "a planet without lists";
    EXPECT_TRUE(leaderboards->ShouldRefreshData(PlayerListType::TournamentLeaders, "nowhere"));
}

TEST_F(LeaderboardService, KeepsTheShownListWhenAnAnswerIsEmptyAndListsOnlySquadsWithMembers) {
    leaderboards->UpdateTopSquads(Bind(leaderboards, [this](bool success) { answers.push_back(success); }));
    // Of the four leaders only s1 may be listed: "empty" has no members, "junk" is not an object
    // and the last has no id. None of them may stop the reading, since "surrounding" comes after
    // them and fills SquadsNearMe.
    Answer("guild.leaderboard.getLeaders",
           Concat(R"({"leaders":[)", SquadEntry("s1", 3, 10), ",", SquadEntry("empty", 0, 99),
                  R"(,"junk",{"name":"x"}],)", R"("surrounding":[)", SquadEntry("s1", 3, 10), "]}"));
    EXPECT_EQ(Names(leaderboards->TopSquads->List), (std::vector<std::string>{"s1"}));
    EXPECT_EQ(Names(leaderboards->SquadsNearMe->List), (std::vector<std::string>{"s1"}));
    EXPECT_TRUE(leaderboards->GetCachedSquad("empty")) << "cached all the same";
    EXPECT_EQ(leaderboards->GetOrCreateSquad("s1"), leaderboards->TopSquads->List.front().Get()) << "one per id";

    leaderboards->UpdateTopSquads(Bind(leaderboards, [this](bool success) { answers.push_back(success); }));
    // An empty answer is still a success for the callback, but it must not clear what is on show.
    Answer("guild.leaderboard.getLeaders", R"({"leaders":[],"surrounding":[]})");
    EXPECT_EQ(Names(leaderboards->TopSquads->List), (std::vector<std::string>{"s1"}));
    leaderboards->UpdateTopSquads(Bind(leaderboards, [this](bool success) { answers.push_back(success); }));
    Fail("guild.leaderboard.getLeaders");
    EXPECT_EQ(Names(leaderboards->TopSquads->List), (std::vector<std::string>{"s1"}));
    // The callback runs for each of the three requests, and only the failed one reports false.
    EXPECT_EQ(answers, (std::vector<bool>{true, true, false}));

    // Featured and searched squads come highest score first, whatever the server's order.
    leaderboards->SearchSquadsByName("s", {});
    Answer("guild.search.byName", Concat("[", FeaturedEntry("low", 1, 5), ",", FeaturedEntry("high", 1, 50), "]"));
    EXPECT_EQ(Names(leaderboards->SearchedSquads->List), (std::vector<std::string>{"high", "low"}));
}

TEST_F(LeaderboardService, MakesTheListsOfAPlanetThatHasNoneWhenItsLeadersAreAsked) {
    PlanetVO* planet = Service::StaticDataController->GetAll<PlanetVO>().front();
    // Makes sure that the lists found further down were made by UpdateLeaders and not by the
    // set-up.
    ASSERT_FALSE(leaderboards->LeadersByPlanet.contains(planet->Uid()));
    leaderboards->UpdateLeaders(planet, Bind(leaderboards, [this](bool success) { answers.push_back(success); }));
    Answer("player.leaderboard.getLeaders", Concat(R"({"leaders":[)", PlayerEntry("p1", 10), ",", PlayerEntry("me", 5),
                                                   R"(],"surrounding":[)", PlayerEntry("me", 5), "]}"));
    ASSERT_TRUE(leaderboards->LeadersByPlanet.contains(planet->Uid()));
    // "leaders" goes to the planet's own list and "surrounding" to its near-me list, so the player
    // can stand in both.
    EXPECT_EQ(Ids(leaderboards->LeadersByPlanet.at(planet->Uid())->List), (std::vector<std::string>{"p1", "me"}));
    EXPECT_EQ(Ids(leaderboards->LeadersNearMeByPlanet.at(planet->Uid())->List), (std::vector<std::string>{"me"}));
    // A request for a planet must leave the global list alone.
    EXPECT_TRUE(leaderboards->GlobalLeaders->List.empty());
    EXPECT_EQ(answers, (std::vector<bool>{true}));

    leaderboards->UpdateTournamentLeaders(planet, {});
    Answer("player.leaderboard.tournament.getLeaders", Concat(R"({"leaders":[)", PlayerEntry("p1", 70), "]}"));
    EXPECT_EQ(Ids(leaderboards->TournamentLeadersByPlanet.at(planet->Uid())->List), (std::vector<std::string>{"p1"}));
    // The planet's leaderboard gave p1 a value of 10; the conflict's answer wrote 70 into the same
    // record.
    EXPECT_EQ(leaderboards->GetOrCreatePlayer("p1")->BattleScore, 70) << "one record per player, read again";

    leaderboards->UpdateTournamentLeaders(nullptr, {});
    // Without a planet the request is logged and dropped: the count below is still 1, from the
    // request above.
    EXPECT_EQ(log.Take("Tournament leaderboard requested without setting planetVO"), 1);
    EXPECT_EQ(Sent("player.leaderboard.tournament.getLeaders"), 1u);
}

TEST_F(LeaderboardService, LeavesOutAPlayerWhoseEntryCannotBeReadAndSortsTheFriends) {
    leaderboards->UpdateFriends("a,b", {});
    Answer("player.leaderboard.getForFriends",
           Concat(R"({"leaders":[)", PlayerEntry("low", 5), ",", PlayerEntry("high", 50),
                  R"(,{"_id":"broken","account":{"dravane":{"data":null}}}]})"));
    // The entry has an id but null data. It is logged once and skipped, and the two readable
    // friends are kept.
    EXPECT_EQ(log.Take("Player Leaderboard Entry Failed to parse."), 1);
    // The answer had low, with 5, before high, with 50; the list puts the higher score first.
    EXPECT_EQ(Ids(leaderboards->Friends->List), (std::vector<std::string>{"high", "low"}));
    // Neither friend is the player, so the list follows the usual refresh rule.
    EXPECT_FALSE(leaderboards->Friends->AlwaysRefresh);
}

TEST_F(LeaderboardService, GivesEachPlayersPlanetItsListsAndARunningConflictOnePairOnly) {
    // Two conflicts at once on one planet, in the summer of 2024.
    LoadSampleData({{"TournamentData",
                     "uid, planetId>PlanetData, startDate, endDate, titleString\n"
                     "conflict_twin_a, planet1, \"00:00,25-05-2024\", \"00:00,10-06-2024\", twin\n"
                     "conflict_twin_b, planet1, \"00:00,25-05-2024\", \"00:00,10-06-2024\", twin\n"}});
    // Noon UTC on 1 June 2024, inside the dates of both conflicts. It has to be set before the
    // lists are made, because which conflicts are active depends on the server's time.
    Service::ServerAPI->StartSession(1'717'243'200);
    leaderboards->InitLeaderBoardListForPlanet();
    // Two active conflicts on one planet are reported, yet the planet still gets its pair of
    // conflict lists. The message may come more than once.
    EXPECT_GE(log.Take("Multiple tournaments are active on planet planet1"), 1);
    EXPECT_TRUE(leaderboards->TournamentLeadersByPlanet.contains("planet1"));
    EXPECT_TRUE(leaderboards->TournamentLeadersNearMeByPlanet.contains("planet1"));
    for (const PlanetVO* planet : Service::StaticDataController->GetAll<PlanetVO>()) {
        if (planet->PlayerFacing()) {
            EXPECT_TRUE(leaderboards->LeadersByPlanet.contains(planet->Uid())) << planet->Uid();
        }
    }
}

TEST_F(LeaderboardService, ANeighbourWithoutAStorageCapacityIsVisitedWithAnEmptyInventory) {
    // The storage in the JSON is an empty object, so no capacity can be read from it; the
    // inventory must exist all the same.
    VisitNeighborResponse visit;
    visit.FromObject(
        Json::Parse(R"({"player":{"name":"Ann","playerModel":{"faction":"rovuz","inventory":{"storage":{}},)"
                    R"("guildInfo":{"guildId":"s9","guildName":"Far+Reach"}}}})"));
    ASSERT_TRUE(visit.InventoryData);
    EXPECT_EQ(visit.Name, "Ann");
    // Reading the visit registers the squad with the leaderboard service, so the neighbour's squad
    // and the cached one are the same object.
    EXPECT_EQ(visit.Squad.Get(), leaderboards->GetCachedSquad("s9")) << "the squad shared by id";
    // Squad names arrive URL-encoded, and the plus sign becomes a blank.
    EXPECT_EQ(visit.Squad->SquadName, "Far Reach");
    EXPECT_TRUE(visit.SquadTroops.empty());
}

}  // namespace
}  // namespace kelvos
