/*
 * Checks which buildings a player may unlock, place and construct, and the reason given when one
 * is refused. The fixture fills a Content with levels and indexes it, then tests add buildings to
 * a Holdings and pass both to the rules. A held building points at its level through the pointer
 * that Content::Building returns, so the list of levels is complete and indexed before the first
 * building is held. Placement needs no content and has a plain test with its own table.
 */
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
        // These positions follow the order of the list above: 5 and 6 are the two generators, 9
        // and 10 the two event levels. A level inserted before them shifts the numbers.
        content.buildings[5].currency = CurrencyType::Credits;
        content.buildings[6].currency = CurrencyType::Materials;
        content.buildings[9].unlockedByEvent = true;
        content.buildings[10].unlockedByEvent = true;
        content.Index();
        holdings.faction = FactionType::Empire;
    }

    static BuildingLevel Level(std::string uid, std::string group, int32_t level, BuildingType type,
                               std::string requirement = {}, std::string requirement2 = {}) {
        // Members left out here keep their defaults, which is why currency, event unlocking and
        // quantities are assigned afterwards by the code that needs them.
        return {.uid = std::move(uid),
                .group = std::move(group),
                .level = level,
                .faction = FactionType::Empire,
                .type = type,
                .requirement = std::move(requirement),
                .requirement2 = std::move(requirement2)};
    }

    void Hold(const std::string& uid, BuildingJob job = BuildingJob::None) {
        // Keys count up from bld_1 and stay distinct as long as a test removes no building.
        const std::string key = "bld_" + std::to_string(holdings.buildings.size() + 1);
        holdings.buildings.push_back({.key = key, .kind = content.Building(uid), .job = job});
    }

    // Changes the level of the first building held and keeps its key and job. At least one
    // building must be held, and tests that use this hold the headquarters first.
    void SetUid(const std::string& uid) { holdings.buildings.front().kind = content.Building(uid); }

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
    // Both generators have the type Resource and level 1, so only the currency can tell them
    // apart. In the same way the two turrets share type and level, and the group decides.
    EXPECT_FALSE(MeetsRequirement(content, holdings, "credits1"));
    EXPECT_TRUE(MeetsRequirement(content, holdings, "materials1"));
    EXPECT_FALSE(MeetsRequirement(content, holdings, "mortar1"));
    EXPECT_TRUE(MeetsRequirement(content, holdings, "turret1"));
}

TEST_F(BuildingRules, AShieldIsNeverARequirementThatIsMet) {
    // The very level asked for is held and fully built, so nothing but its type can make the
    // requirement fail.
    Hold("shield1");
    EXPECT_FALSE(MeetsRequirement(content, holdings, "shield1"));
}

TEST_F(BuildingRules, ALevelIsUnlockedOnceBothItsRequirementsStand) {
    const BuildingLevel& both = *content.Building("both1");
    Hold("hq2");
    const Verdict missing = IsUnlocked(content, holdings, both);
    EXPECT_EQ(missing.why, Why::RequirementMissing);
    // The headquarters already meets the first requirement, so the verdict names the second, the
    // one still missing.
    EXPECT_EQ(missing.uid, "credits1");
    Hold("credits1");
    EXPECT_TRUE(IsUnlocked(content, holdings, both).Ok());
}

TEST_F(BuildingRules, ALevelOfAGroupThatEventsUnlockIsUnlockedByTheRewardedLevelAlone) {
    // This meets the hq1 requirement of both event levels from the start, so the refusals below
    // come from the missing reward. Rewards are kept by group, not by uid: a 1 under "event" opens
    // event1 and leaves event2 shut.
    Hold("hq2");
    EXPECT_EQ(IsUnlocked(content, holdings, *content.Building("event1")).why, Why::NotUnlocked);
    holdings.rewardedBuildingLevels["event"] = 1;
    EXPECT_TRUE(IsUnlocked(content, holdings, *content.Building("event1")).Ok());
    EXPECT_EQ(IsUnlocked(content, holdings, *content.Building("event2")).why, Why::NotUnlocked);
}

// Where buildings may stand, as the board takes them: each case places `kind` beside a building of `other` at (0, 0).
TEST(BuildingPlaces, ABuildingStandsOnTheBoardAndClearOfOthers) {
    const auto level = [](const char* uid, BuildingType type, int32_t size) {
        return BuildingLevel{.uid = uid, .group = uid, .level = 1, .type = type, .sizeX = size, .sizeZ = size};
    };
    const BuildingLevel wall = level("wall", BuildingType::Wall, 1);
    const BuildingLevel trap = level("trap", BuildingType::Trap, 1);
    const BuildingLevel post = level("post", BuildingType::Squad, 1);
    const BuildingLevel blocker = level("blocker", BuildingType::Blocker, 1);
    const BuildingLevel turret = level("turret", BuildingType::Turret, 3);
    struct Case {
        const BuildingLevel* kind;
        int32_t x;
        int32_t z;
        const BuildingLevel* other;
        Why why;
    };
    // Walls may touch walls and traps. The squad building needs a free column between itself and a
    // wall, so x = 1 fails and x = 2 passes, yet it may touch a blocker. A turret of size 3 at 0
    // takes columns 0 to 2, which makes 3 the first free one. A wall fits at 20 but not at 21,
    // while a turret at 19 reaches 21 with its lane alone.
    const Case cases[] = {
        {&wall, 1, 0, &wall, Why::Ok},
        {&wall, 1, 0, &trap, Why::Ok},
        {&wall, 0, 0, &wall, Why::Overlapping},
        {&post, 1, 0, &wall, Why::Overlapping},
        {&post, 2, 0, &wall, Why::Ok},
        {&post, 1, 0, &blocker, Why::Ok},
        {&wall, 2, 2, &turret, Why::Overlapping},
        {&wall, 3, 0, &turret, Why::Ok},
        {&wall, 21, 0, &turret, Why::OffTheBoard},
        {&wall, 20, -21, &turret, Why::Ok},
        {&wall, -22, 5, &turret, Why::OffTheBoard},
        // A turret's last row and column are a lane, which may reach the edge.
        {&turret, 19, 19, &wall, Why::Ok},
        {&turret, 20, 19, &wall, Why::OffTheBoard},
    };
    for (const Case& test : cases) {
        // Fresh holdings for each case keep the buildings of earlier cases from causing an
        // overlap.
        Holdings holdings;
        holdings.buildings.push_back({.key = "bld_1", .kind = test.other});
        EXPECT_EQ(CanPlace(holdings, *test.kind, test.x, test.z).why, test.why)
            << test.kind->uid << " at " << test.x << "," << test.z << " beside " << test.other->uid;
    }
}

TEST_F(BuildingRules, AllKindsOfTurretShareOneAllowanceOnceSwappingOpens) {
    content.buildings.push_back(Level("turret2", "repeater", 2, BuildingType::Turret, "hq2"));
    content.buildings.push_back(Level("mortar0", "mortarB", 1, BuildingType::Turret, "hq1"));
    for (BuildingLevel& level : content.buildings) {
        // Only the second repeater level allows three, so an allowance of 3 shows that turret2 was
        // counted.
        level.maxQuantity = level.uid == "turret2" ? 3 : 2;
        level.storeTab = StoreTab::Decorations;
    }
    content.turretSwapHeadquarters = 2;
    // The constructor indexed the list before these two levels were added, so it is indexed again
    // before any lookup. Holding starts after this because adding levels later could move those
    // already pointed at.
    content.Index();
    Hold("hq1");
    Hold("turret1");
    Hold("turret1");
    const BuildingLevel& mortar = *content.Building("mortar0");
    EXPECT_TRUE(CanConstruct(content, holdings, mortar).Ok()) << "each kind counts alone below the second level";
    EXPECT_EQ(AllowanceOf(content, holdings, *content.Building("turret1")), 2);
    // The second headquarters level does two things at once: it meets the requirement of turret2,
    // raising the repeater allowance from 2 to 3, and it reaches turretSwapHeadquarters, so the
    // two repeaters now count against the mortar's own limit of 2.
    SetUid("hq2");
    EXPECT_EQ(AllowanceOf(content, holdings, *content.Building("turret1")), 3);
    EXPECT_EQ(CanConstruct(content, holdings, mortar).why, Why::AllowanceReached) << "two turrets fill a mortar's two";
    holdings.faction = FactionType::Rovuz;
    // Two repeaters of three leave room for another, so the refusal comes from the changed faction
    // alone.
    EXPECT_EQ(CanConstruct(content, holdings, *content.Building("turret1")).why, Why::OtherSide);
}

}  // namespace
}  // namespace kelvos::Rules
