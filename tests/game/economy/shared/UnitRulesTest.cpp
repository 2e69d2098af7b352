/*
 * Asks the rules for training, capturing, researching and switching on, using a small content and
 * a set of holdings built by hand. The fixture's constructor fills both, and the tests then change
 * the holdings and ask the same question again to see the verdict move. Its helpers find records
 * by uid and mostly give back the reason alone, so a test reads as a run of states and answers.
 * Holdings carry over from one expectation to the next within a test, so the order of its lines
 * matters.
 */
#include "game/economy/shared/ArmoryRules.h"
#include "game/economy/shared/UnitRules.h"

namespace kelvos::Rules {
namespace {

// A small content of one side: a barracks and a lab, a rifleman with a prestige level, a ranger that shards research
// and only events unlock, a creature, a kit of two levels that an armory of each level allows, and a rifleman of the
// other side.
class UnitRules : public ::testing::Test {
protected:
    UnitRules() {
        content.buildings = {
            Building("barracks1", "barracks", 1, BuildingType::Barracks),
            Building("barracksP", "barracksP", 1, BuildingType::Barracks),
            Building("lab1", "lab", 1, BuildingType::TroopResearch),
            Building("armory1", "armory", 1, BuildingType::Armory),
            Building("armory2", "armory", 2, BuildingType::Armory),
            Building("trap1", "trap", 1, BuildingType::Trap),
        };
        // The marks set from here on go by position in the lists above, so a record put in
        // anywhere but at the end shifts them onto the wrong one.
        content.buildings[1].isPrestige = true;
        content.units = {
            Unit("rifleman1", "rifleman", 1, "barracks1"), Unit("rifleman2", "rifleman", 2, "lab1"),
            Unit("riflemanP", "rifleman", 3, "lab1"),      Unit("ranger1", "ranger", 1, "barracks1"),
            Unit("ranger2", "ranger", 2, "lab1"),          Unit("ravager1", "ravager", 1, "trap1"),
            Unit("other1", "other", 1, "barracks1"),
        };
        content.units[2].isPrestige = true;
        // Both ranger levels draw on one kind of shard and ask ten, which is why nine and ten are
        // the amounts tried below.
        for (const size_t ranger : {3u, 4u}) {
            content.units[ranger].unlockedByEvent = true;
            content.units[ranger].shardUid = "shardRanger";
            content.units[ranger].shards = 10;
        }
        content.units[5].type = TroopType::Creature;
        content.units[6].faction = FactionType::Rovuz;
        content.equipment = {Kit("kit1", 1, "armory1"), Kit("kit2", 2, "armory2")};
        // Indexed once the lists are final and before the first Hold, which finds its building by
        // uid.
        content.Index();
        holdings.faction = FactionType::Empire;
        holdings.planet = "planet1";
        Hold("barracks1");
        // Held last on purpose: the research test takes the lab away with pop_back.
        Hold("lab1");
    }

    static BuildingLevel Building(std::string uid, std::string group, int32_t level, BuildingType type) {
        return {.uid = std::move(uid),
                .group = std::move(group),
                .level = level,
                .faction = FactionType::Empire,
                .type = type};
    }

    static UnitLevel Unit(std::string uid, std::string group, int32_t level, std::string requirement) {
        return {.uid = std::move(uid),
                .group = std::move(group),
                .level = level,
                .faction = FactionType::Empire,
                .type = TroopType::Infantry,
                .size = 1,
                .requirement = std::move(requirement)};
    }

    // The price in shards grows with the level, so kit2 asks 10 * 2 = 20. The size of five is what
    // the armory's capacity is held against.
    static EquipmentLevel Kit(std::string uid, int32_t level, std::string requirement) {
        return {.uid = std::move(uid),
                .group = "kit",
                .level = level,
                .faction = FactionType::Empire,
                .size = 5,
                .planets = {"planet1"},
                .requirement = std::move(requirement),
                .shards = 10 * level};
    }

    void Hold(const std::string& uid) { holdings.buildings.push_back({.key = uid, .kind = content.Building(uid)}); }

    // Both uids must be in the content, as the records found are dereferenced unchecked.
    Why Training(const std::string& uid, const std::string& trainer = "barracks1") const {
        return CanTrain(content, holdings, *content.Unit(uid), *content.Building(trainer)).why;
    }

    Why Researching(const std::string& uid) const { return CanResearchUnit(content, holdings, *content.Unit(uid)).why; }

    Content content;
    Holdings holdings;
};

TEST_F(UnitRules, AUnitIsTrainedAtTheLevelHeldAndOfThePlayersSide) {
    EXPECT_EQ(Training("rifleman1"), Why::Ok) << "a group never touched is held at its first level";
    EXPECT_EQ(Training("rifleman2"), Why::NotOffered);
    EXPECT_EQ(Training("other1"), Why::OtherSide);
    // Writing level 2 turns the two answers round: rifleman1 is refused from here on, since a
    // level left behind is no longer trained.
    holdings.troopLevels["rifleman"] = 2;
    EXPECT_EQ(Training("rifleman1"), Why::NotOffered);
    EXPECT_EQ(Training("rifleman2"), Why::Ok);
}

// Beside a prestige level, an ordinary trainer trains the highest ordinary level, and only a prestige one the prestige
// level.
TEST_F(UnitRules, APrestigeLevelIsTrainedAtAPrestigeTrainerAndTheHighestOrdinaryOneElsewhere) {
    // Level 3 is riflemanP itself. At barracks1 the search passes over it and stops at rifleman2,
    // the best ordinary level up to 3. The barracksP asked below is not among the holdings, so the
    // verdict goes by the trainer handed in.
    holdings.troopLevels["rifleman"] = 3;
    EXPECT_EQ(Training("riflemanP"), Why::NotOffered);
    EXPECT_EQ(Training("rifleman2"), Why::Ok);
    EXPECT_EQ(Training("riflemanP", "barracksP"), Why::Ok);
    EXPECT_EQ(Training("rifleman2", "barracksP"), Why::NotOffered);
}

TEST_F(UnitRules, AUnitThatEventsUnlockIsTrainedAndResearchedOnceHeldAndPaidForByItsShards) {
    EXPECT_EQ(Training("ranger1"), Why::NotUnlocked);
    EXPECT_EQ(Researching("ranger2"), Why::NotUnlocked);
    // Holding level 1 is what unlocks the group. Training then passes with no shards held at all;
    // they count for the research alone, where exactly ten are enough.
    holdings.troopLevels["ranger"] = 1;
    EXPECT_EQ(Training("ranger1"), Why::Ok);
    holdings.shards["shardRanger"] = 9;
    EXPECT_EQ(Researching("ranger2"), Why::ShardsMissing);
    holdings.shards["shardRanger"] = 10;
    EXPECT_EQ(Researching("ranger2"), Why::Ok);
}

TEST_F(UnitRules, AResearchGoesToTheNextLevelOfThePlayersSideWhereItsBuildingStands) {
    EXPECT_EQ(Researching("rifleman2"), Why::Ok);
    // The untouched rifleman counts as level 1, so just level 2 is next: riflemanP would skip a
    // level and rifleman1 is held already. The lab stands in all three cases, so the level alone
    // decides.
    EXPECT_EQ(Researching("riflemanP"), Why::NotNextLevel);
    EXPECT_EQ(Researching("rifleman1"), Why::NotNextLevel);
    // Removes lab1, the last building held. The verdict then also carries the uid of the building
    // that is missing.
    holdings.buildings.pop_back();
    const Verdict withoutLab = CanResearchUnit(content, holdings, *content.Unit("rifleman2"));
    EXPECT_EQ(withoutLab.why, Why::RequirementMissing);
    EXPECT_EQ(withoutLab.uid, "lab1");
}

TEST_F(UnitRules, ATrapCapturesACreatureOfThePlayersSideOnly) {
    // Both units asked are of the player's side and at level one; ravager1 is a creature that
    // names the trap as its requirement, the rifleman infantry from the barracks.
    Hold("trap1");
    EXPECT_EQ(CanCapture(content, holdings, *content.Unit("ravager1"), *content.Building("trap1")).why, Why::Ok);
    EXPECT_EQ(CanCapture(content, holdings, *content.Unit("rifleman1"), *content.Building("trap1")).why,
              Why::NotOffered);
}

TEST_F(UnitRules, EquipmentIsResearchedOneLevelOnWithItsShardsAtItsArmory) {
    const auto researching = [&] { return CanResearchEquipment(content, holdings, *content.Equipment("kit2")).why; };
    EXPECT_EQ(researching(), Why::NotOwned);
    holdings.equipmentLevels["kit"] = 1;
    // One short of the 20 that kit2 asks. No armory is held yet either, so the answer also shows
    // that shards are looked at before the building.
    holdings.shards["kit"] = 19;
    EXPECT_EQ(researching(), Why::ShardsMissing);
    holdings.shards["kit"] = 20;
    Hold("armory1");
    EXPECT_EQ(researching(), Why::RequirementMissing);
    // Swaps the kind of the armory just held and leaves its key alone, as an upgrade in place
    // would. Level 1 did not meet a requirement of level 2.
    holdings.buildings.back().kind = content.Building("armory2");
    EXPECT_EQ(researching(), Why::Ok);
    holdings.equipmentLevels["kit"] = 2;
    EXPECT_EQ(researching(), Why::NotNextLevel);
}

TEST_F(UnitRules, EquipmentIsSwitchedOnWhenHeldOnItsPlanetInTheRoomLeft) {
    const auto activating = [&] { return CanActivateEquipment(content, holdings, "kit").why; };
    EXPECT_EQ(activating(), Why::NotOwned) << "a piece never had is not read as its first level";
    holdings.equipmentLevels["kit"] = 1;
    // The kit takes up five, so four is one too few and five, with nothing else on, is an exact
    // fit.
    holdings.armoryCapacity = 4;
    EXPECT_EQ(activating(), Why::NoRoom);
    holdings.armoryCapacity = 5;
    EXPECT_EQ(activating(), Why::Ok);
    holdings.planet = "planet2";
    EXPECT_EQ(activating(), Why::WrongPlanet);
    // The planet is still planet2, which refused the kit a moment ago, so a piece that is on is
    // let through before its planet counts. The list names kit1 while the level held is 2, so the
    // match cannot rest on the uid of the held level.
    holdings.activeEquipment = {"kit1"};
    holdings.equipmentLevels["kit"] = 2;
    EXPECT_EQ(activating(), Why::Ok) << "one that is on already, at the level before, is let be";
}

}  // namespace
}  // namespace kelvos::Rules
