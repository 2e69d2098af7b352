#include "runtime/base/DateTime.h"
#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

constexpr int64_t EVENTS_HOUR = 3600;
constexpr int64_t EVENTS_DAY = 24 * EVENTS_HOUR;
// The sample content's first conflict on planet1 runs from the first to the eleventh of January 2024.
constexpr int64_t FIRST_CONFLICT_START = 1'704'067'200;
constexpr int64_t FIRST_CONFLICT_END = FIRST_CONFLICT_START + 10 * EVENTS_DAY;
constexpr const char* FIRST_CONFLICT = "conflict_planet1_20240101";
// The sample episode begins on the first of July 2024, the day that a conflict on planet1 begins; twelve days
// later that conflict is over and the next has not begun.
constexpr int64_t EPISODE_START = 1'719'792'000;
constexpr int64_t BETWEEN_CONFLICTS = EPISODE_START + 12 * EVENTS_DAY;
// The sample content's point schedule doubles the points from the sixth of July 2024 for two days.
constexpr int64_t DOUBLE_WEEKEND = EPISODE_START + 5 * EVENTS_DAY;

// A battle's record in which the attacker called a drop ship of six riflemen at each of those times, and which ended
// at the last.
nlohmann::json DropShipsCalledAt(const std::vector<int64_t>& times, int64_t endedAt) {
    nlohmann::json actions = nlohmann::json::array();
    for (const int64_t time : times) {
        actions.push_back({{"actionId", "SpecialAttackDeployed"},
                           {"time", time},
                           {"boardX", 0},
                           {"boardZ", -21},
                           {"teamType", "Attacker"},
                           {"specialAttackId", "empireDropship1"}});
    }
    return {{"battleActions", actions}, {"battleAttributes", {{"battleEndedAt", endedAt}}}};
}

// An Empire player on planet1, among the sample world's residents, two days into its first conflict.
class ServerEvents : public ServerFixture {
protected:
    ServerEvents() {
        now = FIRST_CONFLICT_START + 2 * EVENTS_DAY;
        SignUp();
    }

    JsonDocument Fight(int stars) {
        const JsonDocument target = Search();
        Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
        return Do("player.pvp.battle.complete",
                  {{"battleId", target["battleId"]}, {"stars", stars}, {"baseDamagePercent", 60}});
    }

    JsonDocument Episode() { return LogIn()["episodeProgressInfo"]; }

    JsonDocument Task() { return Episode()["currentTask"]; }

    void Train(int quantity) {
        Do("player.deployable.train",
           {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman1"}, {"quantity", quantity}});
    }

    // Leads the player to the episode's first task of points and completes the objective of training infantry.
    void CompleteAnObjectiveOnAPointTask() {
        Train(2);
        Do("player.episodes.tasks.progress.skip", Amounts(480));
        ASSERT_EQ(Do("player.episodes.tasks.claim")["episodeProgressInfo"]["currentTask"]["type"], "EpisodePoint");
        const auto trainInfantry = [this] {
            const JsonDocument model = LogIn();
            for (const JsonDocument& objective : model["playerObjectives"]["planet1"]["progress"]) {
                if (objective["uid"] == "empireObjTrain") {
                    return objective;
                }
            }
            return JsonDocument();
        };
        ASSERT_TRUE(trainInfantry().is_object()) << "the round asks for infantry trained";
        Train(trainInfantry()["target"]);
        now += EVENTS_HOUR;
        EXPECT_EQ(trainInfantry()["state"], "complete");
    }
};

TEST_F(ServerEvents, ABattleOnAPlanetInConflictJoinsItAndEarnsItsRating) {
    EXPECT_FALSE(LogIn()["tournaments"].contains(FIRST_CONFLICT)) << "nobody joins before fighting";
    const JsonDocument battle = Fight(3);
    EXPECT_EQ(battle["attacker"]["tournamentRatingDelta"], 15);
    EXPECT_EQ(battle["attackerTournament"]["uid"], FIRST_CONFLICT);
    EXPECT_EQ(battle["attackerTournament"]["rating"], 1015);
    Fight(0);
    const JsonDocument record = LogIn()["tournaments"][FIRST_CONFLICT];
    EXPECT_EQ(record["rating"], 1010);
    EXPECT_FALSE(record["collected"]);

    // The residents take part too: the player is ranked among them, in a tier of the content.
    const JsonDocument rank = Do("player.leaderboard.tournament.getRank", {{"planetId", "planet1"}});
    const double percentile = rank["percentile"];
    EXPECT_GT(percentile, 0.0);
    EXPECT_LT(percentile, 100.0);
    EXPECT_TRUE(rank["tier"].get<std::string>().starts_with("tier")) << rank;
    EXPECT_EQ(rank["tournament"]["rating"], 1010);
    const JsonDocument ranks = Do("player.leaderboard.tournament.getRanks", {{"playerId", player.playerId}});
    EXPECT_EQ(ranks[FIRST_CONFLICT]["value"], 1010);
    EXPECT_EQ(ranks[FIRST_CONFLICT]["tier"], rank["tier"]);
    EXPECT_FALSE(Do("player.leaderboard.tournament.getLeaders", {{"planetUid", "planet1"}})["leaders"].empty());
}

// A conflict that a content patch writes without a start date runs, as the game reads it, from the epoch to its end:
// a battle there earns its rating and the conflict's leaderboard shows the player, where the server dropped it.
TEST_F(ServerEvents, AConflictWithoutAStartDateRunsUntilItsEnd) {
    UseContentPatch({{"TournamentData",
                      "uid,planetId,endDate,startingRating:int,rewardGroupId\n"
                      "conflictWithoutStart,planet1,\"00:00,01-01-2040\",1000,conflictRewards"}});
    StartServer();
    now = DateTime(2035, 1, 1).UnixSeconds();
    SignUp();
    const JsonDocument record = Fight(3).value("attackerTournament", JsonDocument::object());
    EXPECT_EQ(record.value("uid", ""), "conflictWithoutStart") << record;
    EXPECT_EQ(record.value("rating", int64_t{0}), 1015);
    const JsonDocument leaders = Do("player.leaderboard.tournament.getLeaders", {{"planetUid", "planet1"}});
    EXPECT_TRUE(Text::Contains(leaders.dump(), player.playerId)) << leaders;
}

TEST_F(ServerEvents, WinningBattlesClimbsTheTiers) {
    Fight(3);
    const int64_t firstTier = LogIn()["tournaments"][FIRST_CONFLICT]["bestTier"];
    for (int battle = 0; battle < 30; ++battle) {
        Fight(3);
    }
    const int64_t laterTier = LogIn()["tournaments"][FIRST_CONFLICT]["bestTier"];
    EXPECT_GT(firstTier, 0);
    EXPECT_LT(laterTier, firstTier) << "a smaller number is a better tier";
    EXPECT_EQ(laterTier, 1) << "nobody has won more";
}

TEST_F(ServerEvents, AnEndedConflictIsRedeemedOnceForItsTiersCrates) {
    Fight(3);
    EXPECT_TRUE(Do("player.store.tournament.redeem")["tournaments"].empty()) << "while it is live";

    now = FIRST_CONFLICT_END + EVENTS_HOUR;
    const JsonDocument answer = Do("player.store.tournament.redeem");
    ASSERT_EQ(answer["tournaments"].size(), 1u);
    const JsonDocument& record = answer["tournaments"][0];
    EXPECT_EQ(record["uid"], FIRST_CONFLICT);
    EXPECT_TRUE(record["collected"]);
    EXPECT_TRUE(record["tier"].get<std::string>().starts_with("tier"));
    EXPECT_FALSE(record["redeemedRewards"].empty());
    ASSERT_EQ(answer["newCrateUids"].size(), record["redeemedRewards"].size());
    for (const JsonDocument& uid : answer["newCrateUids"]) {
        EXPECT_TRUE(answer["crateInventory"]["available"].contains(uid.get<std::string>())) << uid;
    }

    const JsonDocument again = Do("player.store.tournament.redeem");
    EXPECT_TRUE(again["tournaments"].empty());
    EXPECT_TRUE(again["newCrateUids"].empty());
    EXPECT_EQ(Do("player.leaderboard.tournament.getRanks")[FIRST_CONFLICT]["tier"], record["tier"])
        << "the final rank stays";
}

TEST_F(ServerEvents, NoConflictRankWhereNoneRuns) {
    now = FIRST_CONFLICT_START - 30 * EVENTS_DAY;
    LogIn();
    EXPECT_NE(StatusOf("player.leaderboard.tournament.getRank", {{"planetId", "planet1"}}), 0);
    EXPECT_EQ(Fight(3)["attacker"].count("tournamentRatingDelta"), 0u);
}

TEST_F(ServerEvents, AnEpisodesTasksAreCountedSkippedCompletedResearchedAndClaimed) {
    // Between two conflicts of the planet, so that a battle pays no points for a tier.
    now = BETWEEN_CONFLICTS;
    JsonDocument task = Task();
    EXPECT_EQ(Episode()["uid"], "epFrontline_20240701");
    EXPECT_EQ(task["uid"], "epTrain1");
    EXPECT_EQ(task["actionUID"], "actTrainEmpire1");
    EXPECT_EQ(task["type"], "TrainTroop");
    ASSERT_GT(task["target"], 2);

    EXPECT_NE(StatusOf("player.episodes.tasks.progress.complete"), 0) << "not done yet";
    EXPECT_NE(StatusOf("player.episodes.tasks.claim"), 0);
    Train(2);
    EXPECT_EQ(Task()["count"], 0) << "ordered, not yet out of training";
    now += 10;
    EXPECT_EQ(Task()["count"], 2);
    EXPECT_EQ(Do("player.episodes.tasks.progress.skip", Amounts(480))["crystals"], 480);
    task = Task();
    EXPECT_TRUE(task["completed"]);
    EXPECT_EQ(task["count"], task["target"]);
    EXPECT_NE(StatusOf("player.episodes.tasks.progress.skip", Amounts(480)), 0) << "done already";

    const JsonDocument claim = Do("player.episodes.tasks.claim");
    EXPECT_EQ(claim["crateData"]["crateId"], "crateEpisode");
    EXPECT_FALSE(claim["crateData"]["resolvedSupplies"].empty());
    const JsonDocument& episode = claim["episodeProgressInfo"];
    EXPECT_EQ(episode["currentTaskIndex"], 1);
    EXPECT_EQ(episode["finishedTasks"], JsonDocument::array({"epTrain1"}));

    // The next counts points, which won battles pay, and has an hour of research after it.
    task = episode["currentTask"];
    EXPECT_EQ(task["uid"], "epPoints1");
    EXPECT_EQ(task["type"], "EpisodePoint");
    EXPECT_EQ(task["target"], 30);
    EXPECT_NE(StatusOf("player.episodes.tasks.progress.skip", Amounts(480)), 0) << "a task of points has no price";
    Fight(3);
    EXPECT_EQ(Task()["count"], 15);
    EXPECT_NE(StatusOf("player.episodes.tasks.progress.complete"), 0);
    Fight(3);
    task = Task();
    EXPECT_EQ(task["count"], 30);
    EXPECT_FALSE(task["completed"]) << "the player completes a task of points";
    EXPECT_NE(StatusOf("player.episodes.tasks.timegate.start"), 0) << "before the task is complete";
    EXPECT_TRUE(Do("player.episodes.tasks.progress.complete")["episodeProgressInfo"]["currentTask"]["completed"]);

    const JsonDocument started = Do("player.episodes.tasks.timegate.start");
    EXPECT_EQ(started["currentTask"]["endTime"], now + EVENTS_HOUR);
    EXPECT_NE(StatusOf("player.episodes.tasks.claim"), 0) << "while the research runs";
    EXPECT_NE(StatusOf("player.episodes.tasks.timegate.start"), 0) << "it runs already";
    now += 10 * 60;
    const int64_t before = LogIn()["inventory"]["storage"]["crystals"]["amount"];
    EXPECT_EQ(Do("player.episodes.tasks.timegate.skip")["crystals"], before - 50) << "fifty minutes at a crystal each";
    EXPECT_EQ(Task()["endTime"], now);
    EXPECT_NE(StatusOf("player.episodes.tasks.timegate.skip"), 0) << "it is over";
    EXPECT_EQ(Do("player.episodes.tasks.claim")["episodeProgressInfo"]["currentTaskIndex"], 2);
}

// A task skipped in the batch of a crystal pack's verification was paid from the crystals of before the pack, which its
// request carries: the skip's answer, which the client takes over, tells the crystals that the server keeps, the
// pack's among them.
TEST_F(ServerEvents, ASkipInAPurchasesBatchAnswersTheCrystalsWithThePack) {
    now = BETWEEN_CONFLICTS;
    server.reset();
    server = std::make_unique<LocalServer>(LocalServer::Options{
        .contentFolder = contentFolder,
        .dataFolder = folder.Path(),
        .accessKey = "key",
        .receiptKey = "key for receipts",
        .newPlayerFaction = newPlayerFaction,
        .clock = [this] { return now; },
        .log = [this](const std::string& line) { logLines.push_back(line); },
    });
    const int64_t crystals = LogIn()["inventory"]["storage"]["crystals"]["amount"];
    const JsonDocument signedReceipt = Do("player.money.receipt.sign", {{"productId", "kelvos.crystals.small"}});
    const JsonDocument receipt = {{"signedData", signedReceipt["signedData"]},
                                  {"signature", signedReceipt["signature"]}};
    const JsonDocument entries =
        Post({MakeCommand("player.money.receipt.verify", {{"receipt", receipt.dump()}, {"vendorKey", "googleV3"}}),
              MakeCommand("player.episodes.tasks.progress.skip", Amounts(crystals - 20))});
    ASSERT_EQ(entries.at(0).at("status"), 0);
    ASSERT_EQ(entries.at(1).at("status"), 0);
    EXPECT_EQ(entries.at(1).at("result").at("crystals"), crystals - 20 + 500);
    EXPECT_EQ(LogIn()["inventory"]["storage"]["crystals"]["amount"], crystals - 20 + 500);
}

// An objective that the server sees complete pays the episode's points for an objective to a task of points, as
// the game pays them when it completes the objective: by the episode's own scale, and on the sample content's double
// weekend by the scale that its point schedule puts in force, where the server kept the episode's own.
TEST_F(ServerEvents, AnObjectiveCompletedPaysTheEpisodesPointsForIt) {
    struct Case {
        int64_t time;
        int64_t points;
    };
    for (const Case& when : {Case{BETWEEN_CONFLICTS, 5}, Case{DOUBLE_WEEKEND + EVENTS_DAY + EVENTS_HOUR, 10}}) {
        SCOPED_TRACE(when.time);
        now = when.time;
        SignUp();
        CompleteAnObjectiveOnAPointTask();
        EXPECT_EQ(Task()["count"], when.points);
        StartServer();
        EXPECT_EQ(Task()["count"], when.points) << "after a restart";
    }
}

// A battle won in the double weekend's last seconds by the game's clock pays the weekend's points, as the game paid
// them when it sent the battle's end, where the server paid by its own clock, past the end when the report came.
TEST_F(ServerEvents, ABattleWonInTheDoubleWeekendsLastSecondsPaysItsPoints) {
    const int64_t weekendEnds = DOUBLE_WEEKEND + 2 * EVENTS_DAY;
    now = weekendEnds - EVENTS_HOUR;
    SignUp();
    Train(2);
    Do("player.episodes.tasks.progress.skip", Amounts(480));
    ASSERT_EQ(Do("player.episodes.tasks.claim")["episodeProgressInfo"]["currentTask"]["type"], "EpisodePoint");
    ActBeforeTheEnd(weekendEnds, 2);
    Fight(2);
    StartServer();
    // The conflict's tier that the battle climbed pays its ten of the episode's own scale: the game pays it once the
    // rank that it asks after the battle has come, after the end.
    EXPECT_EQ(Task()["count"], 20 + 10) << "the doubled scale pays twenty points for a battle of two stars";
}

// Point schedules of equal priority and start are taken in the sheet's order, as the game takes them: one that follows
// the double weekend in the sheet changes nothing, where the server took them in the order of their uids and paid a
// battle otherwise than the game, and a restart showed the server's count.
TEST_F(ServerEvents, PointSchedulesThatTieAreTakenInTheSheetsOrder) {
    const auto pointsForABattle = [this] {
        now = DOUBLE_WEEKEND + EVENTS_HOUR;
        SignUp();
        Train(2);
        Do("player.episodes.tasks.progress.skip", Amounts(480));
        EXPECT_EQ(Do("player.episodes.tasks.claim")["episodeProgressInfo"]["currentTask"]["type"], "EpisodePoint");
        Fight(2);
        return Task()["count"].get<int64_t>();
    };
    const int64_t paid = pointsForABattle();
    ASSERT_GT(paid, 0);
    UseSheets([](JsonDocument& sheets) {
        JsonDocument schedule = sheets.at("EpisodePointSchedule").at(0);
        ASSERT_EQ(schedule.at("uid"), "doubleWeekend");
        schedule["uid"] = "aWeekendWithoutPoints";
        schedule["scaleId"] = "scaleNothing";
        sheets["EpisodePointSchedule"].push_back(schedule);
        sheets["EpisodePointScale"].push_back(
            {{"uid", "scaleNothing"}, {"objective", {"0"}}, {"raid", {"0"}}, {"conflict", {"0"}}, {"pvp", {"0"}}});
    });
    StartServer();
    EXPECT_EQ(pointsForABattle(), paid);
}

// The game pays a task of points the episode's points for a raid's stars once the server has taken the raid's
// report; the server pays them too, and a restart keeps them.
TEST_F(ServerEvents, ARaidPaysTheEpisodesPointsForItsStars) {
    now = BETWEEN_CONFLICTS;
    Train(2);
    Do("player.episodes.tasks.progress.skip", Amounts(480));
    ASSERT_EQ(Do("player.episodes.tasks.claim")["episodeProgressInfo"]["currentTask"]["type"], "EpisodePoint");
    BringTheRaids();
    now = Do("player.raids.update", {{"planetId", "planet1"}})["startTime"].get<int64_t>() + 10;
    const JsonDocument raid = Do("player.raids.update", {{"planetId", "planet1"}});
    const JsonDocument started =
        Do("player.raids.start", {{"planetId", "planet1"}, {"raidMissionId", raid["raidMissionId"]}});
    Do("player.raids.complete", {{"battleId", started["battleId"]}, {"stars", 2}});
    StartServer();
    EXPECT_EQ(Task()["count"], 8) << "the sample scale pays eight points for a raid of two stars";
}

TEST_F(ServerEvents, AnEpisodesIntroIsSeenOnceAndItsProgressKeptAcrossLogins) {
    now = EPISODE_START + EVENTS_DAY;
    EXPECT_FALSE(Episode()["introStoryViewed"]);
    Do("player.episodes.tasks.intro.viewed");
    Train(2);
    now += EVENTS_HOUR;
    JsonDocument episode = Episode();
    EXPECT_TRUE(episode["introStoryViewed"]);
    EXPECT_EQ(episode["currentTask"]["count"], 2);
    EXPECT_EQ(Do("player.episodes.progress.get")["currentTask"]["count"], 2);
    // As many as the barracks' queue holds.
    Train(20);
    now += EVENTS_HOUR;
    episode = Episode();
    EXPECT_EQ(episode["currentTask"]["count"], episode["currentTask"]["target"]) << "capped at the target";
    EXPECT_TRUE(episode["currentTask"]["completed"]) << "an ordinary task is done when it reaches its target";
}

// The game counts a training task's troops as they come out of training: what was ordered and then cancelled
// counts for nothing, on the server too, and a restart shows the count that the game showed.
TEST_F(ServerEvents, ATrainingTaskCountsTheTroopsThatCameOutNotThoseOrdered) {
    now = BETWEEN_CONFLICTS;
    ASSERT_EQ(Task()["type"], "TrainTroop");
    ASSERT_GT(Task()["target"], 3);
    Train(4);
    Do("player.deployable.cancel", {{"constructor", "bld_7"}, {"unitTypeId", "empireRifleman1"}, {"quantity", 3}});
    now += EVENTS_HOUR;
    const JsonDocument model = LogIn();
    ASSERT_EQ(model["inventory"]["subStorage"]["troop"]["storage"]["empireRifleman1"]["amount"], 1);
    StartServer();
    EXPECT_EQ(Task()["count"], 1) << "the one rifleman that came out, as the game counted it";
}

// A task of landing troops counts a battle's landings as the game does: the player's troops by their size, his
// champion, the squad's troops and those that a drop ship put down before the battle's end too.
TEST_F(ServerEvents, ALandingTaskCountsTheSquadsTroopsTheChampionAndADropShipsTroops) {
    now = BETWEEN_CONFLICTS;
    LogIn();
    server->WithWorld([&](World& world) {
        JsonDocument document = world.Player(player.playerId);
        JsonDocument& task = document["playerModel"]["episodeProgressInfo"]["currentTask"];
        task["type"] = "DeployTroop";
        task["target"] = 100;
        task["count"] = 0;
        world.SavePlayer(player.playerId, document);
    });
    const JsonDocument target = Search();
    Do("player.pvp.battle.start", {{"targetId", target["playerId"]}});
    Do("player.deployable.spend",
       {{"battleId", target["battleId"]}, {"units", {{{"uid", "empireRifleman1"}}, {{"uid", "empireSentinel1"}}}}});
    Do("player.pvp.battle.complete", {{"battleId", target["battleId"]},
                                      {"stars", 1},
                                      {"baseDamagePercent", 60},
                                      {"attackerGuildTroopsSpent", {{"empireRifleman1", 6}}},
                                      {"replayData", DropShipsCalledAt({1000, 8000}, 10000)}});
    EXPECT_EQ(Task()["count"], 1 + 1 + 6 + 6) << "the second drop ship was due after the battle's end";
}

TEST_F(ServerEvents, NoEpisodeBeforeItsStart) {
    EXPECT_EQ(Episode(), JsonDocument()) << "a new player on the second of January 2024";
    now = EPISODE_START + EVENTS_DAY;
    EXPECT_EQ(Episode()["uid"], "epFrontline_20240701");
    now = FIRST_CONFLICT_START - 30 * EVENTS_DAY;
    const JsonDocument model = LogIn();
    EXPECT_FALSE(model.contains("episodeProgressInfo") && model["episodeProgressInfo"].value("uid", "") != "");
    EXPECT_NE(StatusOf("player.episodes.tasks.claim"), 0);
}

}  // namespace
}  // namespace kelvos::server
