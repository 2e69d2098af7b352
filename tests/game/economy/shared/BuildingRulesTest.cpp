#include "game/economy/shared/BuildingRules.h"

namespace kelvos::Rules {
namespace {

// A few levels of a small content: a headquarters, a barracks that needs one, a turret group, a generator of one
// currency, and a group that only events unlock.
class BuildingRules : public ::testing::Test {
protected:
    BuildingRules() {
        content.buildings = {
            Level("hq1", "hq", 1, BuildingType::HQ),
            Level("hq2", "hq", 2, BuildingType::HQ),
            Level("barracks1", "barracks", 1, BuildingType::Barracks, "hq2"),
            Level("turret1", "repeater", 1, BuildingType::Turret, "hq1"),
            Level("mortar1", "mortar", 1, BuildingType::Turret, "repeater1Required"),
            Level("credits1", "creditGen", 1, BuildingType::Resource),
            Level("materials1", "materialGen", 1, BuildingType::Resource),
            Level("shield1", "shield", 1, BuildingType::ShieldGenerator),
            Level("both1", "both", 1, BuildingType::Squad, "hq2", "credits1"),
            Level("event1", "event", 1, BuildingType::Squad, "hq1"),
            Level("event2", "event", 2, BuildingType::Squad, "hq1"),
        };
        content.buildings[5].currency = CurrencyType::Credits;
        content.buildings[6].currency = CurrencyType::Materials;
        content.buildings[9].unlockedByEvent = true;
        content.buildings[10].unlockedByEvent = true;
        content.Index();
    }

    static BuildingLevel Level(std::string uid, std::string group, int32_t level, BuildingType type,
                               std::string requirement = {}, std::string requirement2 = {}) {
        return {.uid = std::move(uid),
                .group = std::move(group),
                .level = level,
                .faction = FactionType::Empire,
                .type = type,
                .requirement = std::move(requirement),
                .requirement2 = std::move(requirement2)};
    }

    void Hold(const std::string& uid, BuildingJob job = BuildingJob::None) {
        const std::string key = "bld_" + std::to_string(holdings.buildings.size() + 1);
        holdings.buildings.push_back({.key = key, .kind = content.Building(uid), .job = job});
    }

    Content content;
    Holdings holdings;
};

TEST_F(BuildingRules, ARequirementIsMetByItsKindAtItsLevelOnceBuilt) {
    EXPECT_TRUE(MeetsRequirement(content, holdings, ""));
    EXPECT_FALSE(MeetsRequirement(content, holdings, "hq1"));
    Hold("hq2", BuildingJob::Construction);
    EXPECT_FALSE(MeetsRequirement(content, holdings, "hq1")) << "a building still being built counts as none";
    holdings.buildings.back().job = BuildingJob::Upgrade;
    EXPECT_TRUE(MeetsRequirement(content, holdings, "hq1")) << "one being upgraded keeps the level it has";
    EXPECT_TRUE(MeetsRequirement(content, holdings, "hq2"));
    EXPECT_FALSE(MeetsRequirement(content, holdings, "nothing")) << "a uid that the content lacks is never met";
}

TEST_F(BuildingRules, GeneratorsAreToldApartByCurrencyAndTurretsByGroup) {
    Hold("materials1");
    Hold("turret1");
    EXPECT_FALSE(MeetsRequirement(content, holdings, "credits1"));
    EXPECT_TRUE(MeetsRequirement(content, holdings, "materials1"));
    EXPECT_FALSE(MeetsRequirement(content, holdings, "mortar1"));
    EXPECT_TRUE(MeetsRequirement(content, holdings, "turret1"));
}

TEST_F(BuildingRules, AShieldIsNeverARequirementThatIsMet) {
    Hold("shield1");
    EXPECT_FALSE(MeetsRequirement(content, holdings, "shield1"));
}

TEST_F(BuildingRules, ALevelIsUnlockedOnceBothItsRequirementsStand) {
    const BuildingLevel& both = *content.Building("both1");
    Hold("hq2");
    const Verdict missing = IsUnlocked(content, holdings, both);
    EXPECT_EQ(missing.why, Why::RequirementMissing);
    EXPECT_EQ(missing.uid, "credits1");
    Hold("credits1");
    EXPECT_TRUE(IsUnlocked(content, holdings, both).Ok());
}

TEST_F(BuildingRules, ALevelOfAGroupThatEventsUnlockIsUnlockedByTheRewardedLevelAlone) {
    Hold("hq2");
    EXPECT_EQ(IsUnlocked(content, holdings, *content.Building("event1")).why, Why::NotUnlocked);
    holdings.rewardedBuildingLevels["event"] = 1;
    EXPECT_TRUE(IsUnlocked(content, holdings, *content.Building("event1")).Ok());
    EXPECT_EQ(IsUnlocked(content, holdings, *content.Building("event2")).why, Why::NotUnlocked);
}

}  // namespace
}  // namespace kelvos::Rules
