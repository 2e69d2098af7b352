#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

class FirstTime : public ServerFixture {
protected:
    FirstTime() {
        newPlayerFaction = "";
        StartServer();
        SignUp();
    }

    std::vector<std::string> BuildingUids() {
        std::vector<std::string> uids;
        const JsonDocument model = LogIn();
        for (const JsonDocument& building : model["map"]["buildings"]) {
            uids.push_back(building["uid"]);
        }
        return uids;
    }
};

TEST_F(FirstTime, ANewPlayerStartsInTheStoryWithoutANameOrASide) {
    const JsonDocument answer = LoginAnswer();
    EXPECT_TRUE(answer["firstTimePlayer"]);
    EXPECT_FALSE(answer.contains("name"));
    EXPECT_EQ(answer["playerModel"]["faction"], "");
    EXPECT_TRUE(answer["playerModel"]["isFueInProgress"]);
    EXPECT_TRUE(answer["playerModel"]["campaigns"].empty());
    const std::vector<std::string> uids = BuildingUids();
    EXPECT_NE(std::ranges::find(uids, "rovuzHQ1"), uids.end());
    EXPECT_EQ(std::ranges::find(uids, "rovuzMaterialsGenerator1"), uids.end());

    // The first lesson is to collect, so the generator has made something and the storage has room for it.
    const JsonDocument& model = answer["playerModel"];
    const JsonDocument& credits = model["inventory"]["storage"]["credits"];
    EXPECT_LT(credits["amount"], credits["capacity"]);
    for (const JsonDocument& building : model["map"]["buildings"]) {
        if (building["uid"] == "rovuzCreditGenerator1") {
            EXPECT_LT(building["lastCollectTime"], now);
        }
    }
}

TEST_F(FirstTime, TheStorysTriggersAreKeptWholeAndHandedBackByUid) {
    Do("player.fue.setQuest",
       {{"FueUid", "fue_step_3"}, {"triggers", {{{"uid", "fue_wait"}, {"cnt", 2}}, {{"uid", "fue_other"}}}}});
    const JsonDocument answer = LoginAnswer();
    EXPECT_EQ(answer["triggers"], (JsonDocument{"fue_wait", "fue_other"}));
    EXPECT_EQ(answer["playerModel"]["currentQuest"], "fue_step_3");
    // Once the story has a point to resume from, a restart resumes rather than begins again.
    EXPECT_FALSE(answer["firstTimePlayer"]);
    EXPECT_NE(SavedText().find(R"({"cnt":2,"uid":"fue_wait"})"), std::string::npos);

    Do("player.fue.complete");
    EXPECT_FALSE(LogIn()["isFueInProgress"]);
}

TEST_F(FirstTime, ChoosingASideConvertsEachBuildingToItsTwin) {
    const std::vector<std::string> before = BuildingUids();
    Do("player.faction.set", {{"faction", "empire"}});
    const JsonDocument model = LogIn();
    EXPECT_EQ(model["faction"], "empire");
    EXPECT_FALSE(model["campaigns"].empty());
    const std::vector<std::string> after = BuildingUids();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i]);
        const bool ofASide = before[i].starts_with("rovuz");
        EXPECT_EQ(after[i], ofASide ? "empire" + before[i].substr(5) : before[i]);
    }

    EXPECT_NE(StatusOf("player.faction.set", {{"faction", "smuggler"}}), 0);
    Do("player.faction.set", {{"faction", "rovuz"}});
    EXPECT_EQ(BuildingUids(), before);
}

// The side is chosen in the first-time story, where the game shows its choice; once the story is over it is his,
// and a choice sent again changes nothing of his base.
TEST_F(FirstTime, ASideChosenInTheStoryStaysOnceTheStoryIsOver) {
    Do("player.faction.set", {{"faction", "rovuz"}});
    Do("player.fue.complete");
    const std::vector<std::string> buildings = BuildingUids();
    EXPECT_EQ(StatusOf("player.faction.set", {{"faction", "empire"}}), 701);
    EXPECT_EQ(LogIn()["faction"], "rovuz");
    EXPECT_EQ(BuildingUids(), buildings);
}

// The objectives are drawn for a side: none before the newcomer has one, the running round once he has, at the
// refresh as at the next login, and a round once drawn without any is drawn again.
TEST_F(FirstTime, TheRunningRoundOfObjectivesIsDrawnOnceTheNewcomerHasASide) {
    const auto objectivesIn = [](const JsonDocument& groups) {
        return groups.value("planet1", JsonDocument::object()).value("progress", JsonDocument::array()).size();
    };
    EXPECT_EQ(objectivesIn(LogIn()["playerObjectives"]), 0u);
    Do("player.faction.set", {{"faction", "empire"}});
    EXPECT_GT(objectivesIn(Do("player.planet.objective")), 0u);
    EXPECT_GT(objectivesIn(LogIn()["playerObjectives"]), 0u);

    // As a world kept from before has it.
    server->WithWorld([&](World& world) {
        JsonDocument document = world.Player(player.playerId);
        document["playerModel"]["playerObjectives"]["planet1"]["progress"] = JsonDocument::array();
        world.SavePlayer(player.playerId, document);
    });
    EXPECT_GT(objectivesIn(LogIn()["playerObjectives"]), 0u);
}

TEST_F(FirstTime, ANameIsTakenOnlyUnderTheClientsRules) {
    const std::vector<std::pair<std::string, std::string>> accepted = {
        {"Ace_Pilot", "Ace_Pilot"},
        {"  Ace__Pilot--- ", "Ace_Pilot-"},
        {"Ace", "Ace"},
        // Sixteen UTF-16 units, the most that a name may have.
        {"\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680",
         "\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680"},
    };
    for (const auto& [typed, kept] : accepted) {
        SCOPED_TRACE(typed);
        Do("player.name.set", {{"playerName", typed}});
        EXPECT_EQ(LoginAnswer()["name"], kept);
    }
    const std::vector<std::string> refused = {
        "Ab",
        "  Ab  ",
        "SeventeenLetters!",
        "AbcdefghijklmnopQ",
        "Ace@Pilot",
        "Ace?",
        "DamnIt",
        "d_a-m.n pilot",
        "TheAdmin",
        "KELVOS fan",
        "\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680\U0001F680",
    };
    for (const std::string& typed : refused) {
        SCOPED_TRACE(typed);
        EXPECT_NE(StatusOf("player.name.set", {{"playerName", typed}}), 0);
    }
    EXPECT_EQ(LoginAnswer()["name"], accepted.back().second);
}

}  // namespace
}  // namespace kelvos::server
