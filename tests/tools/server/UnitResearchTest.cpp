#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

// A base with a research lab and the first level of the ranger, which its shards research.
class ServerUnitResearch : public ServerFixture {
protected:
    ServerUnitResearch() { SignUp(); }

    void Hold(int rangerShards) {
        EditModel([&](JsonDocument& model) {
            JsonDocument& buildings = model["map"]["buildings"];
            if (buildings.back()["key"] != "lab") {
                buildings.push_back({{"key", "lab"}, {"uid", "empireOffenseLab1"}, {"x", 10}, {"z", -14}});
            }
            model["upgrades"]["troop"] = {{"empireRanger", 1}};
            model["shards"] = {{"shardRangerEmpire", rangerShards}};
            model["contracts"] = JsonDocument::array();
        });
    }

    int Research(const std::string& uid) {
        return StatusOf("player.deployable.upgrade.start", {{"buildingId", "lab"}, {"troopUid", uid}});
    }
};

// The research screen offers a unit's next level only once the player has the shards that pay for it, and only of
// his side; the shards are spent as it begins, and never below none.
TEST_F(ServerUnitResearch, AUnitIsResearchedOfTheSideAndWithTheShardsThatTheGameOffers) {
    for (const auto& [why, uid, shards] : {std::tuple("without its shards", "empireRanger2", 14),
                                           std::tuple("of the other side", "rovuzRifleman2", 100)}) {
        SCOPED_TRACE(why);
        Hold(shards);
        const std::string before = SavedText();
        EXPECT_EQ(Research(uid), 701);
        EXPECT_EQ(SavedText(), before);
    }
    Hold(15);
    EXPECT_EQ(Research("empireRanger2"), 0);
    EXPECT_EQ(LogIn()["shards"]["shardRangerEmpire"], 0);
}

// The training screen lists the units of the player's side: the other side's are not trained, nor caught in a trap,
// and attackers never meet them; his own are.
TEST_F(ServerUnitResearch, TheOtherSidesUnitsAreNotTrained) {
    const auto train = [this](const char* uid) {
        return StatusOf("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", uid}, {"quantity", 1}});
    };
    const std::string before = SavedText();
    EXPECT_EQ(train("rovuzRifleman1"), 701);
    EXPECT_EQ(SavedText(), before);
    EXPECT_EQ(train("empireRifleman1"), 0);
}

// The game looks at its contracts once a second: in the second in which a research ends, its training card may still
// offer the level before, and the order that it sends then is taken; from the second after, only the new level.
TEST_F(ServerUnitResearch, AnOrderOfTheLevelBeforeIsTakenInTheSecondInWhichItsResearchEnds) {
    Hold(0);
    Do("player.deployable.upgrade.start", {{"buildingId", "lab"}, {"troopUid", "empireRifleman2"}});
    const int64_t end = LogIn()["contracts"].back()["endTime"];
    const auto train = [this](const char* uid) {
        return StatusOf("player.deployable.train", {{"constructor", "bld_7"}, {"unitTypeId", uid}, {"quantity", 1}});
    };
    now = end;
    EXPECT_EQ(train("empireRifleman1"), 0);
    EXPECT_EQ(train("empireRifleman2"), 0);
    now = end + 2;
    EXPECT_EQ(train("empireRifleman1"), 701);
    EXPECT_EQ(train("empireRifleman2"), 0);
}

}  // namespace
}  // namespace kelvos::server
