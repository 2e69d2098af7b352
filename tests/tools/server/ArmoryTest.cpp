#include "tools/server/ServerFixture.h"

namespace kelvos::server {
namespace {

// A base with a research lab and an armory, which has the first level of the veteran kit and none of the others.
class ServerArmory : public ServerFixture {
protected:
    ServerArmory() { SignUp(); }

    void Hold(int armoryLevel, int kitShards) {
        EditModel([&](JsonDocument& model) {
            JsonDocument& buildings = model["map"]["buildings"];
            JsonDocument kept = JsonDocument::array();
            for (const JsonDocument& building : buildings) {
                if (building["key"] != "lab" && building["key"] != "armory") {
                    kept.push_back(building);
                }
            }
            buildings = kept;
            buildings.push_back({{"key", "lab"}, {"uid", "empireOffenseLab1"}, {"x", 10}, {"z", -14}});
            buildings.push_back(
                {{"key", "armory"}, {"uid", Concat("empireArmory", armoryLevel)}, {"x", 14}, {"z", -14}});
            model["upgrades"]["equipment"] = {{"empireVeteranKit", 1}};
            model["shards"] = {{"empireVeteranKit", kitShards}, {"empireSkimmerGuns", 100}};
            model["contracts"] = JsonDocument::array();
        });
    }

    int Research(const std::string& uid) {
        return StatusOf("player.equipment.upgrade.start", {{"buildingId", "lab"}, {"equipmentUid", uid}});
    }
};

// The research screen offers the level after the one that the player has, of a piece of his side that he has, once
// its shards are in hand and the armory is of the level's level; whatever else is asked for is refused and changes
// nothing. The shards are spent as the research begins.
TEST_F(ServerArmory, EquipmentIsResearchedOnlyAsTheResearchScreenOffersIt) {
    struct Case {
        const char* why;
        const char* uid;
        int armoryLevel;
        int shards;
    };
    for (const Case& refused : {
             Case{"a level skipped", "empireVeteranKit3", 3, 100},
             Case{"the level held", "empireVeteranKit1", 3, 100},
             Case{"without its shards", "empireVeteranKit2", 2, 19},
             Case{"below its armory", "empireVeteranKit2", 1, 100},
             Case{"of the other side", "rovuzVeteranKit2", 2, 100},
             Case{"never had", "empireSkimmerGuns2", 2, 100},
         }) {
        SCOPED_TRACE(refused.why);
        Hold(refused.armoryLevel, refused.shards);
        const std::string before = SavedText();
        EXPECT_EQ(Research(refused.uid), 701);
        EXPECT_EQ(SavedText(), before);
    }
    Hold(2, 25);
    EXPECT_EQ(Research("empireVeteranKit2"), 0);
    const JsonDocument model = LogIn();
    EXPECT_EQ(model["shards"]["empireVeteranKit"], 5);
    EXPECT_EQ(model["contracts"].back()["buildingId"], "lab");
}

// Equipment that the player never had is not switched on at a first level that he does not have, and attackers
// never meet it; what he has goes on.
TEST_F(ServerArmory, EquipmentNeverHadIsNotSwitchedOn) {
    Hold(1, 0);
    EXPECT_EQ(StatusOf("player.equipment.activate", {{"equipmentId", "empireSkimmerGuns"}}), 701);
    EXPECT_EQ(LogIn()["activeArmory"]["equipment"], JsonDocument::array());
    EXPECT_EQ(StatusOf("player.equipment.activate", {{"equipmentId", "empireVeteranKit"}}), 0);
    EXPECT_EQ(LogIn()["activeArmory"]["equipment"], JsonDocument::array({"empireVeteranKit1"}));
}

}  // namespace
}  // namespace kelvos::server
